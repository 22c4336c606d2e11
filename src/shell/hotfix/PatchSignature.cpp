/*
 * Checks a detached Ed25519 signature with libsodium. The key and then the signature are decoded
 * into fixed-size arrays before the file's bytes are verified, and the first step that fails sets
 * why.
 */
#include "shell/hotfix/PatchSignature.h"

#include <sodium.h>

#include <array>

namespace folimo {

namespace {
// Exactly size bytes from standard base64 text.
template <std::size_t N>
bool DecodeBase64(std::string_view text, std::array<unsigned char, N>& out) {
    std::size_t length = 0;
    // Fails on text too long for the array, on stray characters such as line breaks, and on
    // missing padding. The length test catches text that is too short: a 32-byte key takes 44
    // characters, a 64-byte signature 88.
    return sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                             sodium_base64_VARIANT_ORIGINAL) == 0 &&
           length == N;
}
}  // namespace

bool VerifyPatchSignature(std::span<const std::uint8_t> bytes, std::string_view signature,
                          std::string_view publicKey, std::string& why) {
    // Repeated calls are harmless: libsodium returns 1 when already initialised and a negative
    // value only on failure.
    if (sodium_init() < 0) {
        why = "the signature library cannot start";
        return false;
    }
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
    if (publicKey.empty() || !DecodeBase64(publicKey, key)) {
        why = "no valid public key is configured";
        return false;
    }
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    if (signature.empty() || !DecodeBase64(signature, sig)) {
        why = "the patch information carries no valid signature";
        return false;
    }
    if (crypto_sign_verify_detached(sig.data(), bytes.data(), bytes.size(), key.data()) != 0) {
        why = "the signature does not match the file";
        return false;
    }
    return true;
}

}  // namespace folimo
