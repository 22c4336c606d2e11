/*
 * Builds the unpack limits from two integer settings, passing the built-in values along to GetInt.
 */
#include "platform/zip/ZipLimits.h"

#include <algorithm>

#include "platform/runtime/Settings.h"

namespace folimo {

ZipLimits ZipLimits::FromSettings(const Settings& settings) {
    ZipLimits limits;
    const auto bytes = settings.GetInt("zip_max_total_bytes", static_cast<long long>(limits.maxTotalBytes));
    const auto entries = settings.GetInt("zip_max_entries", static_cast<long long>(limits.maxEntries));
    // Negative settings become 0; cast directly, -1 would turn into the largest 64-bit number and
    // lift the cap.
    limits.maxTotalBytes = static_cast<std::uint64_t>(std::max(0LL, bytes));
    limits.maxEntries = static_cast<std::uint64_t>(std::max(0LL, entries));
    return limits;
}

}  // namespace folimo
