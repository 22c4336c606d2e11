#pragma once

#include <string>

namespace folimo {

// The app's persistent data folder, fixed when first asked in this Runtime.
struct Platform {
    static const std::string& PERSISTENT_DATA_PATH();
};

}  // namespace folimo
