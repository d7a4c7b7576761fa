/*
 * Checks that a restored random state replays its draws, that ranges keep to their bounds, and
 * that a new UUID has the version 4 form.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(RandomTest, RestoredStateRepeatsTheSameSequence) {
    Random::InitState(42);
    const RandomState saved = Random::GetState();
    const int a = Random::Range(0, 1000);
    const float b = Random::Value();
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::Value(), b);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBoundAndCoversTheRest) {
    Xoshiro128 generator(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = generator.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The five are -2 to 2. An empty range, 4 to 4, gives its lower bound.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(generator.Range(4, 4), 4);
}

TEST(RandomTest, FloatRangeStaysWithinItsBounds) {
    Xoshiro128 generator(7);
    for (int i = 0; i < 1000; ++i) {
        const float v = generator.Range(3.0f, 3.9f);
        ASSERT_GE(v, 3.0f);
        // Unlike the integer range, this one may return its upper bound.
        ASSERT_LE(v, 3.9f);
    }
}

TEST(UuidTest, IsVersionFourAndFormattedAsThirtySixCharacters) {
    const Uuid id = Uuid::NewV4();
    const std::string text = id.ToString();
    ASSERT_EQ(text.size(), 36u);
    // Groups of 8 and 4 digits with their dashes come first, so the version digit is at 8 + 1 + 4
    // + 1 = 14.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(Uuid::NewV4(), id);
}

}  // namespace
}  // namespace engine
