// Math helpers whose results must match, bit for bit, the computation they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MathMemo.h"
#include "engine/core/Random.h"
#include "engine/core/StableMath.h"

namespace engine::math {
namespace {

int reciprocalCalls = 0;
float CountedReciprocal(float x) {
    ++reciprocalCalls;
    return 1.0f / x;
}

TEST(MemoTest, RepeatsAResultOnlyForArgumentsOfTheSameBits) {
    Memo<&CountedReciprocal> reciprocal;
    reciprocalCalls = 0;
    struct Call {
        float argument;
        float expected;
        int callsAfter;
    };
    // +0 and -0 are equal values with different results.
    const std::vector<Call> calls{{2.0f, 0.5f, 1},   {2.0f, 0.5f, 1},    {4.0f, 0.25f, 2},
                                  {0.0f, INFINITY, 3}, {-0.0f, -INFINITY, 4}, {-0.0f, -INFINITY, 4},
                                  {2.0f, 0.5f, 5}};
    for (const Call& call : calls) {
        EXPECT_EQ(reciprocal(call.argument), call.expected) << "of " << call.argument;
        EXPECT_EQ(reciprocalCalls, call.callsAfter) << "of " << call.argument;
    }
}

bool SameQuat(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }

Quat RandomRotation(Xoshiro128& random) {
    const Quat q(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                 random.Range(-1.0f, 1.0f));
    return glm::normalize(q);
}

// Slerp is glm's, the shorter way round, renormalised, with StableMath's sines (so the same on
// every build); a full step may take a cheaper road but must arrive at the very same bits.
Quat GlmSlerpWithStableSines(const Quat& from, const Quat& to, float t) {
    const Quat target = glm::dot(from, to) < 0.0f ? -to : to;
    const float cosTheta = glm::dot(from, target);
    if (cosTheta > 1.0f - glm::epsilon<float>()) return glm::normalize(from * (1.0f - t) + target * t);
    const float angle = stable::Acos(cosTheta);
    return glm::normalize((stable::Sin((1.0f - t) * angle) * from + stable::Sin(t * angle) * target) /
                          stable::Sin(angle));
}

TEST(SlerpTest, AFullStepGivesTheGeneralStepsBitsForRotationsFarApartAndClose) {
    Xoshiro128 random(11);
    const float closeness[] = {1.0f, 1e-2f, 1e-3f, 1e-4f, 1e-5f, 0.0f};
    for (int i = 0; i < 20000; ++i) {
        const Quat from = RandomRotation(random);
        for (const float close : closeness) {
            // A target near `from` (close 0: `from` itself), sometimes on the far hemisphere.
            const Quat near = glm::normalize(from + close * RandomRotation(random));
            const Quat to = i % 2 ? -near : near;
            ASSERT_TRUE(SameQuat(Slerp(from, to, 1.0f), GlmSlerpWithStableSines(from, to, 1.0f)))
                << "case " << i << ", closeness " << close;
        }
    }
    // Axis-aligned ones, whose zero components carry signs.
    const Quat axes[] = {Identity, Quat(0, 1, 0, 0), Quat(0, 0, 1, 0), Quat(0, 0, 0, 1),
                         glm::angleAxis(1.0f, Vec3(0, 1, 0)), glm::angleAxis(-2.0f, Vec3(1, 0, 0))};
    for (const Quat& from : axes)
        for (const Quat& to : axes) EXPECT_TRUE(SameQuat(Slerp(from, to, 1.0f), GlmSlerpWithStableSines(from, to, 1.0f)));
}

}  // namespace
}  // namespace engine::math
