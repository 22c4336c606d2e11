#pragma once

#include <filesystem>
#include <string>

namespace folimo {

// The platform's unique device identifier on the desktop: 32 random hex digits made at the
// first run and kept in the file "install_id" of the data folder, apart from the stored
// settings, so clearing those keeps it. Never derived from the machine.
std::string LoadOrCreateInstallId(const std::filesystem::path& dataFolder);

}  // namespace folimo
