#include "shell/update/AppVersion.h"

#include <algorithm>

namespace folimo {

namespace {
std::string_view WithoutPrefix(std::string_view v) { return v.starts_with('V') ? v.substr(1) : v; }

// The next dotted part of rest ("0" once rest is used up); rest moves past it.
std::string_view NextPart(std::string_view& rest) {
    if (rest.empty()) return "0";
    const auto dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    return part;
}

bool IsNumber(std::string_view part) {
    return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
}

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareParts(std::string_view a, std::string_view b) {
    if (!IsNumber(a) || !IsNumber(b)) return Sign(a.compare(b));
    // By value without converting, so no length of digits overflows.
    const auto trim = [](std::string_view p) {
        const auto first = p.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : p.substr(first);
    };
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}
}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
    a = WithoutPrefix(a);
    b = WithoutPrefix(b);
    while (!a.empty() || !b.empty()) {
        if (const int c = CompareParts(NextPart(a), NextPart(b)); c != 0) return c;
    }
    return 0;
}

}  // namespace folimo
