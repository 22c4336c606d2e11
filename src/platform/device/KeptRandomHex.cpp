/*
 * Returns the value kept in a file, or makes and stores a new one when the file is missing or its
 * text does not match. A failed write is logged and the new value is still returned, so the caller
 * gets the full number of digits either way.
 */
#include "platform/device/KeptRandomHex.h"

#include <algorithm>
#include <random>

#include "platform/files/Files.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace {
// The match is exact: uppercase digits or a trailing line break make the stored value count as
// unreadable, and it is replaced.
bool IsHex(const std::string& text, std::size_t digits) {
    return text.size() == digits &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewHex(std::size_t digits) {
    std::random_device source;  // the system's entropy, not a seeded sequence
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    while (out.size() < digits) {
        const unsigned bits = source();
        // Each draw gives up to eight digits, lowest four bits first: 32 digits take four draws,
        // and bits ending in 0x2a add "a2".
        for (int shift = 0; shift < 32 && out.size() < digits; shift += 4) out += kHex[(bits >> shift) & 0xf];
    }
    return out;
}
}  // namespace

std::string LoadOrCreateKeptHex(const std::filesystem::path& file, std::size_t digits, unsigned mode,
                                std::string_view what) {
    if (Files::Exists(file)) {
        if (auto stored = Files::ReadText(file); stored && IsHex(*stored, digits)) return *stored;
        PlatformLog::Warning(std::string(what) + " in " + file.string() + " is not readable; making a new one");
    }
    std::string value = NewHex(digits);
    if (!Files::ReplaceAtomically(file, std::string_view(value), mode))
        PlatformLog::Error(std::string(what) + " not kept; it lasts for this run only");
    return value;
}

}  // namespace folimo
