#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace folimo {

// Which addresses the app's web views may load: "https://" and "http://" ones as they stand,
// a bare host ("example.org/p", "localhost:8080") with "https://" in front. Any other scheme
// (file:, javascript:, data:, an app's own) gives null, as does an empty text.
std::optional<std::string> LoadableWebAddress(std::string_view url);

}  // namespace folimo
