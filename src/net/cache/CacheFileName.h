#pragma once

#include <string>
#include <string_view>

namespace folimo {

// The cache name of a server address: the SHA-256 of the whole address in lower-case hex,
// so addresses that share a file name never share a cache file and no server text becomes a path.
std::string CacheFileName(std::string_view url);

}  // namespace folimo
