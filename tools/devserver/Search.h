#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace folimo::devserver {

// The search (POST search/list, {"bookName": text}): every book of the sample library, the
// books of the home reply library, whose name holds the text, once each in the order first
// met; an empty list for an empty or missing text.
nlohmann::json SearchBooks(std::string_view library, std::string_view body);

}  // namespace folimo::devserver
