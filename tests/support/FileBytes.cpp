/*
 * Reads and writes files whole, makes repeatable pseudo-random content and hashes it, with strings
 * holding raw bytes, so embedded zeros survive.
 */
#include "support/FileBytes.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <random>

namespace folimo::test {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    // Opening a stream makes no folders, so missing parents come first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    // One draw per byte, keeping its low eight bits: with one seed, a shorter result is a prefix
    // of a longer one.
    for (auto& b : bytes) b = static_cast<char>(random());
    return bytes;
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < length; ++i) {
        // High nibble first: byte 0xAF adds "af", so the 32-byte digest gives 64 characters.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

}  // namespace folimo::test
