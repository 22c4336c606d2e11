#pragma once

#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The host's answer once its reader has opened a book.
struct OpenAndMirelReaderReport {
    std::string status;  // "1": the reader opened
    std::string bookCode;
};
FOLIMO_ENTITY(OpenAndMirelReaderReport, status, bookCode)

}  // namespace folimo
