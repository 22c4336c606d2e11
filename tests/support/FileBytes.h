#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace folimo::test {

std::string ReadBytes(const std::filesystem::path& file);  // empty when missing
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// n bytes of a seeded generator: the same seed gives the same bytes.
std::string RandomBytes(std::size_t n, std::uint32_t seed);
std::string Sha256Hex(std::string_view bytes);

}  // namespace folimo::test
