#pragma once

#include <cstdint>

namespace folimo {

// The My books lists; the numbers are also the list types of the views and their tiles.
enum class MyBooksDataCtrType : std::int32_t { like = 0, download = 1, reading = 2, readEnd = 3, none = 4 };

}  // namespace folimo
