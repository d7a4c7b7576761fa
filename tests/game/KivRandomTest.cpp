// KivRandom: a seeded sequence of its own that leaves the shared generator alone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/course/KivRandom.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Compares sequences of numbers drawn from KivRandom and from the shared engine generator to show
// that neither disturbs the other. Draw takes a run of values from one KivRandom and advances it,
// so a comparison from the start needs a new object with the same seed.
std::vector<int> Draw(KivRandom& random, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(random.Range(0, 1000));
    return out;
}

TEST(KivRandomTest, DrawsBetweenSharedDrawsLeaveTheSharedSequenceUnchanged) {
    engine::Random::InitState(42);
    std::vector<int> undisturbed;
    for (int i = 0; i < 6; ++i) undisturbed.push_back(engine::Random::Range(0, 1000));

    engine::Random::InitState(42);
    std::vector<int> interleaved;
    for (int i = 0; i < 3; ++i) interleaved.push_back(engine::Random::Range(0, 1000));
    // Constructing, drawing and reseeding all happen between the third and fourth shared draws.
    // Had one of them touched the shared state, the last three values would differ from the
    // undisturbed six.
    KivRandom course(7);
    Draw(course, 10);
    course.SetSeed(8);
    for (int i = 0; i < 3; ++i) interleaved.push_back(engine::Random::Range(0, 1000));
    EXPECT_EQ(interleaved, undisturbed);
}

TEST(KivRandomTest, TheSameSeedGivesTheSameSequenceWhateverTheSharedGeneratorDoes) {
    KivRandom first(3);
    const std::vector<int> expected = Draw(first, 8);
    engine::Random::InitState(999);
    KivRandom again(3);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) {
        // Advances the shared generator before each draw, so a hidden dependence on it would break
        // the match.
        engine::Random::Value();
        drawn.push_back(again.Range(0, 1000));
    }
    EXPECT_EQ(drawn, expected);
    // Seed still reports the starting value after eight draws.
    EXPECT_EQ(again.Seed(), 3);

    KivRandom other(4);
    EXPECT_NE(Draw(other, 8), expected);
}

TEST(KivRandomTest, RangeExcludesItsUpperBound) {
    KivRandom random(1);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) {
        const int v = random.Range(0, 3);
        // These are ASSERTs because v is used as an index next, and a value outside 0 to 2 must
        // end the test first.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[static_cast<size_t>(v)];
    }
    // With 300 draws over three values, each should turn up about 100 times, so a zero means a
    // value cannot be reached.
    for (int count : seen) EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
