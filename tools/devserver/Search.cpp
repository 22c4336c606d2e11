/*
 * Finds books by name by walking the parsed library depth first and copying each matching book
 * object to the result.
 */
#include "Search.h"

#include <set>
#include <string>

namespace folimo::devserver {

namespace {
void Collect(const nlohmann::json& value, const std::string& text, std::set<std::string>& seen, nlohmann::json& out) {
    if (value.is_array()) {
        for (const auto& item : value) Collect(item, text, seen, out);
        return;
    }
    if (!value.is_object()) return;
    const auto code = value.find("bookCode");
    const auto name = value.find("bookName");
    if (code != value.end() && code->is_string() && name != value.end() && name->is_string()) {
        // The match is case-sensitive. A code is marked as seen only after its name matched, so a
        // later entry with the same code and a matching name can still be found.
        if (name->get<std::string>().find(text) != std::string::npos && seen.insert(code->get<std::string>()).second)
            out.push_back(value);
        return;
    }
    // This JSON type keeps object keys sorted, so members are visited in key order, not in the
    // order of the text.
    for (const auto& [key, item] : value.items()) Collect(item, text, seen, out);
}
}  // namespace

nlohmann::json SearchBooks(std::string_view library, std::string_view body) {
    nlohmann::json found = nlohmann::json::array();
    const auto asked = nlohmann::json::parse(body, nullptr, false);
    if (!asked.is_object() || !asked.contains("bookName") || !asked["bookName"].is_string()) return found;
    const std::string text = asked["bookName"].get<std::string>();
    if (text.empty()) return found;
    std::set<std::string> seen;
    // A library that does not parse is neither array nor object, so nothing is collected.
    Collect(nlohmann::json::parse(library, nullptr, false), text, seen, found);
    return found;
}

}  // namespace folimo::devserver
