#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace folimo {

class FunctionEntry;
class PatchLibrary;

// Loads a patch library (HotPatchAbi.h) and redirects the entries of the app operations
// it replaces. The caller verifies the bytes first; they are loaded as they are, never
// read again from anywhere. A patch applies whole or not at all. Ending the Runtime puts
// every entry back and closes the libraries, so the next Runtime starts unpatched.
//
// Only on x86-64 Linux, for operations compiled with 16 bytes of patchable entry (8 of
// them before the symbol) in the program itself; a call the compiler inlined is not
// redirected.
class HotPatchRuntime : public RuntimeService {
public:
    static std::unique_ptr<HotPatchRuntime> CreateDefault(Runtime& runtime);

    explicit HotPatchRuntime(std::string appVersion);
    ~HotPatchRuntime() override;

    // False, with why and nothing replaced, when the patch is refused.
    bool Load(std::span<const std::uint8_t> bytes, std::string& why);

private:
    std::string appVersion_;
    std::vector<std::unique_ptr<PatchLibrary>> libraries_;
    std::vector<FunctionEntry> patched_;  // in the order written
};

}  // namespace folimo
