/*
 * Gathers the texts that name methods of the Android host, as compile-time string views over
 * literals that need no allocation. The text on the right is what the host knows a method by, so
 * an identifier can be renamed freely while its text has to stay in step with the host.
 */
#pragma once

#include <string_view>

namespace folimo {

// The Android host's method names.
struct AndroidResponseName {
    static constexpr std::string_view startReader = "startReader";  // readers open with startReaderTo
    static constexpr std::string_view checkIsDownloaded = "checkIsDownloaded";
    static constexpr std::string_view getAvailableMemorySize = "getAvailableMemorySize";
    static constexpr std::string_view getTotalMemorySize = "getTotalMemorySize";
    static constexpr std::string_view getDeviceUUID = "getDeviceUUID";
    static constexpr std::string_view decompress = "decompressionMirelBook";
    static constexpr std::string_view startDownload = "startDownload";
    static constexpr std::string_view deleteBook = "deleteBook";
    static constexpr std::string_view startReaderTo = "startReaderTo";
    static constexpr std::string_view initExperiment = "initExperiment";
    static constexpr std::string_view getExperimentVariant = "getExperimentVariant";
    static constexpr std::string_view share = "share";
    // As with decompress, the identifier and the text differ here: the host's name is setLogger.
    static constexpr std::string_view OpenLog = "setLogger";
};

}  // namespace folimo
