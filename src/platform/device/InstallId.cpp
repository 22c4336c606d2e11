#include "platform/device/InstallId.h"

#include <algorithm>
#include <random>

#include "platform/files/Files.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace {
constexpr std::size_t kDigits = 32;

bool IsInstallId(const std::string& text) {
    return text.size() == kDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewInstallId() {
    std::random_device source;  // the system's entropy, not a seeded sequence
    constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kDigits) {
        const unsigned bits = source();
        for (int shift = 0; shift < 32 && id.size() < kDigits; shift += 4) id += kHex[(bits >> shift) & 0xf];
    }
    return id;
}
}  // namespace

std::string LoadOrCreateInstallId(const std::filesystem::path& dataFolder) {
    const auto file = dataFolder / "install_id";
    if (Files::Exists(file)) {
        if (auto stored = Files::ReadText(file); stored && IsInstallId(*stored)) return *stored;
        PlatformLog::Warning("install id in " + file.string() + " is not readable; making a new one");
    }
    std::string id = NewInstallId();
    if (!Files::ReplaceAtomically(file, std::string_view(id)))
        PlatformLog::Error("install id not kept; it lasts for this run only");
    return id;
}

}  // namespace folimo
