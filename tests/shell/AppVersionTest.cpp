/*
 * Checks CompareVersions against a table of pairs with a leading V, missing parts, leading zeros,
 * text parts and numbers too large for 64 bits.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "shell/update/AppVersion.h"

using namespace folimo;

namespace {

struct VersionCase {
    std::string_view a, b;
    int order;
};
constexpr VersionCase kVersions[] = {
    {"2.3.0", "V2.3.0", 0},   {"2.9.0", "V2.10.0", -1}, {"V2.10.0", "2.9.0", 1}, {"2.3", "2.3.0", 0},
    {"2.3.1", "2.3", 1},      {"2.03", "2.3", 0},       {"2.3.0-beta", "2.3.0", 1}, {"2.x", "2.3", 1},
    {"", "V1.0.0", -1},       {"1.99999999999999999999", "1.100000000000000000000", -1},
};

TEST(AppVersion, DottedPartsCompareByValueAndOtherPartsAsText) {
    for (const auto& c : kVersions) {
        const int got = CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, so the size of a non-zero result does not matter.
        EXPECT_EQ((got > 0) - (got < 0), c.order) << c.a << " vs " << c.b;
    }
}

}  // namespace
