#pragma once

#include <map>
#include <string>
#include <string_view>

namespace folimo {

// What passes between the app and the player page's scripts.

// text as a JavaScript string literal in double quotes. Quotes, backslashes, control
// characters and the two line separators a script may not hold in a literal are escaped.
std::string JsString(std::string_view text);

// A page or time the page sent, as a whole number: anything else counts as 0.
int WholeNumber(std::string_view text);

// An argument of a page's message, or "" when the page sent none.
std::string ArgumentOf(const std::map<std::string, std::string>& args, const std::string& key);

}  // namespace folimo
