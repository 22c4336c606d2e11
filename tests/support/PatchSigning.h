#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace folimo::test {

// A key pair made for one test, signing as the patch server does (base64 Ed25519).
class PatchSigner {
public:
    PatchSigner();
    const std::string& publicKey() const { return publicKey_; }
    std::string Sign(std::span<const std::uint8_t> bytes) const;

private:
    std::vector<unsigned char> secret_;
    std::string publicKey_;
};

// A fixture patch library of tests/fixtures/hotpatch, as built, by target name.
std::vector<std::uint8_t> TestPatchBytes(const std::string& name);

}  // namespace folimo::test
