#pragma once

#include <string>

namespace folimo {

// The "new" badge of a downloaded book, one small file per book code under "book_is_new":
// "1" once the book is installed, "0" once its badge was seen. Stored here because the
// installers and the book controller write it and the My books tiles read it.
class NewBookMarker {
public:
    // False, with a log line, when the code is not a safe file name or the file cannot be written.
    static bool Write(const std::string& bookCode, const std::string& data);
    // "" when there is none or the code is not a safe file name.
    static std::string Read(const std::string& bookCode);
};

}  // namespace folimo
