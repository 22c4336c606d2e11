#pragma once

#include <string>

namespace folimo {

// One impression: a book seen on a page.
struct ExhibitionData {
    std::string BookCode;
    std::string BookName;
    std::string Source;
};

}  // namespace folimo
