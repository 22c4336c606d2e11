#pragma once

#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// One record of the download list file "DownloadBook.json".
struct DownLoadBook {
    std::optional<std::string> url;
    std::optional<std::string> bookCode;
    std::optional<std::string> bookName;
    std::optional<std::string> quarnName;  // null for a Mirel book
    bool isfree = false;
};
FOLIMO_ENTITY(DownLoadBook, url, bookCode, bookName, quarnName, isfree)

}  // namespace folimo
