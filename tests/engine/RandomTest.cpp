/*
 * Pins down the engine's random draws: the same seed repeats the same sequence, and both bounds of
 * a range belong to it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/Random.h"

using engine::Random;

namespace {

TEST(RandomDraws, RepeatForTheSameSeed) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) values.push_back(Random::Range(0, 1000));
        return values;
    };
    Random::Seed(42);
    const auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    // With 20 draws out of 1001 values, two seeds agreeing by chance is practically impossible.
    EXPECT_NE(draw(), first);
}

TEST(RandomDraws, IntegerRangesIncludeBothBounds) {
    Random::Seed(1);
    std::set<int> seen;
    // With 2000 draws for 8 values each should turn up, and the fixed seed keeps the result
    // repeatable.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 7));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5) << "an empty range gives its lower bound";
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
}

}  // namespace
