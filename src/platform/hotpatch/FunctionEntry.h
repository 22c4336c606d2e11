#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace folimo {

// The patchable entry of one operation: 8 bytes of padding before the symbol and 8 at
// its start, all NOPs while unpatched. Redirecting stores the replacement's address in
// the padding and turns the entry into an indirect jump through it; the target's own
// body stays callable right after the entry.
class FunctionEntry {
public:
    static constexpr std::size_t kPadding = 8;

    // The entry of the function at symbol, or why it cannot be patched (not 8-byte
    // aligned, padding that is not NOPs: no such padding, or patched already).
    static std::optional<FunctionEntry> Inspect(void* symbol, std::string& why);

    // Points the entry at replacement. False, with nothing changed, when the code
    // pages cannot be made writable.
    bool Redirect(void* replacement, std::string& why);
    // Puts the NOPs back.
    bool Restore();

    // Where the target's own body begins.
    void* original() const { return entry_ + kPadding; }

private:
    explicit FunctionEntry(std::uint8_t* entry);
    template <class Write>
    bool WithWritableCode(Write&& write, std::string& why);

    std::uint8_t* entry_;
    std::array<std::uint8_t, 2 * kPadding> saved_{};
};

}  // namespace folimo
