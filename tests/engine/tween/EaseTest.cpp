// Easing curves: ends, known midpoints and the back overshoot.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Compares ease::Evaluate with fixed numbers. A table holds each listed curve's value at a quarter
// and at half of the way, and every curve in it must also give 0 and 1 at the ends. The second
// test samples the back curves, whose values leave the range 0 to 1, for their peak and their
// symmetry.
TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPassTheirKnownMidpoints) {
    struct Case {
        Ease ease;
        float atQuarter;
        float atHalf;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InBack, -0.0641366f, -0.0876975f},
        {Ease::OutBack, 0.8174033f, 1.0876975f},
        {Ease::InOutBack, -0.0996818f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(ease::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ease::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(ease::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(ease::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(EaseTest, BackOutOvershootsByTheStandardAmountAndInOutIsSymmetric) {
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, ease::Evaluate(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 0.001f);  // the 1.70158 overshoot gives 10 %
    // Each early t is held against its mirror 1 - t: the curve gives -0.0996818 at 0.25, so it has
    // to give 1.0996818 at 0.75.
    for (float t : {0.1f, 0.3f, 0.45f})
        EXPECT_NEAR(ease::Evaluate(Ease::InOutBack, t), 1.0f - ease::Evaluate(Ease::InOutBack, 1.0f - t), 1e-5f);
}

}  // namespace
}  // namespace engine
