/*
 * Searches one vector from the front, so with repeated names Find returns the first, and Set
 * overwrites that same one and leaves the later ones as they are.
 */
#include "platform/http/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace folimo {

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, so bytes above 0x7f must
        // go through unsigned char.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
    for (auto& h : items_)
        if (NamesEqual(h.name, name)) {
            h.value = value;
            return;
        }
    Add(name, value);
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
    items_.push_back({std::string(name), std::string(value)});
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    for (const auto& h : items_)
        if (NamesEqual(h.name, name)) return h.value;
    return std::nullopt;
}

}  // namespace folimo
