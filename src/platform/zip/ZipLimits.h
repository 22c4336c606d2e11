#pragma once

#include <cstdint>

namespace folimo {

class Settings;

// What an unpack may produce at most; an archive beyond either cap is refused whole.
struct ZipLimits {
    std::uint64_t maxTotalBytes = 4ull << 30;  // uncompressed
    std::uint64_t maxEntries = 20000;

    static ZipLimits FromSettings(const Settings& settings);
};

}  // namespace folimo
