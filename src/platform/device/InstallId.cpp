/*
 * Fixes the form of the install id: 32 hex digits in the file "install_id".
 */
#include "platform/device/InstallId.h"

#include "platform/device/KeptRandomHex.h"

namespace folimo {

std::string LoadOrCreateInstallId(const std::filesystem::path& dataFolder) {
    return LoadOrCreateKeptHex(dataFolder / "install_id", 32, 0644, "install id");
}

}  // namespace folimo
