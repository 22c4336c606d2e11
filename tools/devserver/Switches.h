#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

namespace folimo::devserver {

// Query parameters that change how any answer is sent, for slow, stalled and cut
// transfers in tests. They are never part of a fixture's name.
struct Switches {
    std::uint64_t delayMs = 0;                // wait before answering
    std::uint64_t bytesPerSecond = 0;         // 0: as fast as the socket takes it
    std::optional<std::uint64_t> stallAfter;  // send this many body bytes, then nothing more
    std::optional<std::uint64_t> cutAfter;    // send this many body bytes, then close
    bool noLength = false;                    // chunked, without Content-Length

    static Switches FromRequest(const httplib::Request& request);
    static bool IsSwitch(std::string_view name);
};

}  // namespace folimo::devserver
