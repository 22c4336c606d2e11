/*
 * Checks which byte patterns around a function's entry are accepted for patching. Each case is
 * laid out in a local buffer as eight bytes before the entry and eight at it; the bytes are
 * inspected as data and never run. A refusal gives no entry and is reported with the reason text.
 */
#include "platform/hotpatch/FunctionEntry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace folimo;

TEST(FunctionEntry, OnlyAFreeNopPaddingOnBothSidesOfAnAlignedEntryIsPatchable) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> before, at;
        bool patchable;
    };
    // Parentheses make this eight copies of 0x90; braces would make a two-element list.
    const std::vector<std::uint8_t> nops(8, 0x90);
    const Case cases[] = {
        {"single-byte NOPs (g++)", nops, nops, true},
        {"one long NOP at the entry (clang)", nops, {0x0F, 0x1F, 0x84, 0x00, 0x00, 0x02, 0x00, 0x00}, true},
        {"mixed forms", {0x66, 0x90, 0x0F, 0x1F, 0x40, 0x00, 0x90, 0x90}, {0x0F, 0x1F, 0x44, 0x00, 0x00, 0x0F, 0x1F, 0x00}, true},
        {"patched already", nops, {0xFF, 0x25, 0xF2, 0xFF, 0xFF, 0xFF, 0x66, 0x90}, false},
        {"no padding: code at the entry", nops, {0x55, 0x48, 0x89, 0xE5, 0x90, 0x90, 0x90, 0x90}, false},
        {"no padding: code before", {0xC3, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90}, nops, false},
        {"a NOP across the entry", {0x90, 0x90, 0x90, 0x90, 0x90, 0x0F, 0x1F, 0x40}, {0x00, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90}, false},
        {"a NOP that runs past the padding", nops, {0x90, 0x90, 0x90, 0x90, 0x0F, 0x1F, 0x80, 0x00}, false},
    };
    for (const auto& c : cases) {
        // The buffer starts on a 16-byte boundary, so code + 8 is a properly aligned entry and a
        // refusal here comes from the bytes alone. The last eight bytes stand for the body.
        alignas(16) std::uint8_t code[24] = {};
        std::memcpy(code, c.before.data(), 8);
        std::memcpy(code + 8, c.at.data(), 8);
        std::string why;
        const auto entry = FunctionEntry::Inspect(code + 8, why);
        EXPECT_EQ(entry.has_value(), c.patchable) << c.name << ": " << why;
        if (entry) {
            // The original body starts after the eight padding bytes at the entry: code + 8 + 8.
            EXPECT_EQ(entry->original(), code + 16) << c.name << ": the body follows the entry";
        }
    }
    // Padding fills both sides, so alignment is the one thing wrong: 12 is not a multiple of 8.
    alignas(16) std::uint8_t padded[32];
    std::memset(padded, 0x90, sizeof padded);
    std::string why;
    EXPECT_FALSE(FunctionEntry::Inspect(padded + 12, why)) << "an entry that is not 8-byte aligned";
}
