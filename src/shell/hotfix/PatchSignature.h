#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace folimo {

// Whether signature (base64) is a valid Ed25519 signature of bytes by the key publicKey
// (base64). False, with why, for a missing or malformed key or signature too.
bool VerifyPatchSignature(std::span<const std::uint8_t> bytes, std::string_view signature,
                          std::string_view publicKey, std::string& why);

}  // namespace folimo
