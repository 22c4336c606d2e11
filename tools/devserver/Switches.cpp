/*
 * Reads the transfer switches from a request's query, treating a malformed number like an absent
 * one.
 */
#include "Switches.h"

#include <charconv>

namespace folimo::devserver {

namespace {
std::optional<std::uint64_t> Number(const httplib::Request& request, const char* name) {
    if (!request.has_param(name)) return std::nullopt;
    const std::string text = request.get_param_value(name);
    std::uint64_t value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "10k" stops at the k and gives none, as do "-1"
    // and an empty value.
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

bool Switches::IsSwitch(std::string_view name) {
    return name == "delay_ms" || name == "rate" || name == "stall_after" || name == "cut_after" || name == "no_length";
}

Switches Switches::FromRequest(const httplib::Request& request) {
    Switches s;
    s.delayMs = Number(request, "delay_ms").value_or(0);
    s.bytesPerSecond = Number(request, "rate").value_or(0);
    // Kept optional because 0 has a meaning of its own here: stall before the first body byte,
    // unlike no stall at all.
    s.stallAfter = Number(request, "stall_after");
    s.cutAfter = Number(request, "cut_after");
    s.noLength = Number(request, "no_length").value_or(0) != 0;
    return s;
}

}  // namespace folimo::devserver
