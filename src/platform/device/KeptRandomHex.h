#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace folimo {

// Random lowercase hex digits made once and kept in file: the stored ones while they read as
// `digits` hex digits, else new ones from the system's entropy, written with `mode`. `what`
// names the value in log lines; the value itself never reaches the log.
std::string LoadOrCreateKeptHex(const std::filesystem::path& file, std::size_t digits, unsigned mode,
                                std::string_view what);

}  // namespace folimo
