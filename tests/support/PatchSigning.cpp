/*
 * Makes an Ed25519 key pair with libsodium, signs patch bytes with its secret half, and loads
 * built patch libraries to sign; key and signatures leave as base64 text.
 */
#include "support/PatchSigning.h"

#include <sodium.h>

#include "folimo/BuildPaths.h"
#include "platform/files/Files.h"

namespace folimo::test {

namespace {
std::string Base64(const unsigned char* data, std::size_t size) {
    // The encoded length counts the closing NUL: 32 bytes need 45, and cutting at the NUL leaves
    // 44 characters.
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.find('\0'));
    return out;
}
}  // namespace

PatchSigner::PatchSigner() : secret_(crypto_sign_SECRETKEYBYTES) {
    // A repeated initialisation returns 1, so only a negative result stops here, leaving the
    // public key empty.
    if (sodium_init() < 0) return;
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_keypair(key, secret_.data());
    publicKey_ = Base64(key, sizeof key);
}

std::string PatchSigner::Sign(std::span<const std::uint8_t> bytes) const {
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, bytes.data(), bytes.size(), secret_.data());
    return Base64(signature, sizeof signature);
}

std::vector<std::uint8_t> TestPatchBytes(const std::string& name) {
    // An unreadable library gives an empty vector.
    return Files::ReadBytes(std::string(FOLIMO_BINARY_DIR) + "/tests/fixtures/hotpatch/" + name + ".so").value_or(std::vector<std::uint8_t>{});
}

}  // namespace folimo::test
