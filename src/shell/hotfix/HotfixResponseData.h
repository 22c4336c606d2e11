#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The patch information for this app version.
struct HotfixResponseData {
    std::string version;
    std::string sourceId;  // a different value is a different patch
    std::string fileUrl;
    std::string fileName;
    std::int64_t size = 0;
    std::string signature;  // base64 Ed25519 signature of the patch file
};
FOLIMO_ENTITY(HotfixResponseData, version, sourceId, fileUrl, fileName, size, signature)

}  // namespace folimo
