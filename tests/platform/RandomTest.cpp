/*
 * Checks the Random facade and the sources behind it: seeded sequences repeat, ranges are
 * half-open, and default sources differ from each other.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/random/Random.h"
#include "platform/random/SeededRandom.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

// The range is wide so that unrelated sequences practically never agree by chance.
std::vector<int> Draw(RandomSource& source, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(source.Range(0, 1'000'000'000));
    return out;
}

class RandomTest : public test::TestApp {};

TEST_F(RandomTest, ASeededSourceRepeatsItsSequenceThroughTheFacade) {
    SeededRandom reference(42);
    const std::vector<int> expected = Draw(reference, 20);
    // A second source with the same seed is needed, since drawing the expected values has already
    // moved the first one on.
    rt().InstallService<RandomSource>(std::make_unique<SeededRandom>(42));
    std::vector<int> drawn;
    for (int i = 0; i < 20; ++i) drawn.push_back(Random::Range(0, 1'000'000'000));
    EXPECT_EQ(drawn, expected);
}

TEST_F(RandomTest, RangesIncludeTheirMinimumAndExcludeTheirMaximum) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(1, 10));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST_F(RandomTest, ProductionSourcesAreNotPredictable) {
    auto first = RandomSource::CreateDefault(rt());
    auto second = RandomSource::CreateDefault(rt());
    EXPECT_NE(Draw(*first, 8), Draw(*second, 8));
}

}  // namespace
}  // namespace folimo
