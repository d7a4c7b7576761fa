// The game's own math: close to the true values, the C library's answers at the edges, and
// fixed bits for fixed inputs — a change of implementation, however accurate, changes the
// game and must show here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/core/StableMath.h"

namespace engine::stable {
namespace {

using Unary = float (*)(float);
using Binary = float (*)(float, float);

// Copies the float's bytes into an integer, so that comparison is exact and tells -0 (0x80000000)
// from +0 (0), which == on floats does not.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// How many float steps `got` lies from the true value `exact`.
double UlpsOff(float got, long double exact) {
    // The error is measured in the spacing of floats around the true value: the gap from its
    // nearest float to the next one further from zero. For an exact 1.0 the gap is 2^-23, so a
    // result of 1 + 2^-23 is 1.0 off. Taking the absolute value first gives both signs the same
    // gap, and for an exact 0 the gap is the smallest subnormal, so the division is never by zero.
    const float nearest = static_cast<float>(exact);
    const float next = std::nextafter(std::fabs(nearest), std::numeric_limits<float>::infinity());
    const long double ulp = static_cast<long double>(next) - std::fabs(nearest);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

// Evenly spaced points of [lo, hi] and its ends.
std::vector<float> Sweep(float lo, float hi, int count = 20001) {
    std::vector<float> points;
    // Needs a count of at least 2, as it divides by count - 1. Sweep(-10, 10, 201) has 200 steps
    // of 0.1, and point 100 is 0.
    for (int i = 0; i < count; ++i) points.push_back(lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(count - 1));
    return points;
}

TEST(StableMathTest, IsWithinOneUlpOfTheTrueValue) {
    // The reference is the long double function, given the same float argument. The ranges stay
    // where the measure makes sense: Tan stops short of its pole near 1.5708, and Exp from -87 to
    // 88 gives results that neither overflow nor become subnormal. The narrow ranges near 0 and 1
    // are there because results close to zero have tiny float steps, so a small absolute error
    // shows up as many steps; the far one tests the reduction of large angles.
    const struct {
        const char* name;
        Unary function;
        long double (*exact)(long double);
        float lo, hi;
    } cases[] = {
        {"Sin", Sin, sinl, -100.0f, 100.0f},
        {"Sin near 0", Sin, sinl, -1e-3f, 1e-3f},
        {"Sin far out", Sin, sinl, 1e5f, 1.01e5f},
        {"Cos", Cos, cosl, -100.0f, 100.0f},
        {"Tan", Tan, tanl, -1.5f, 1.5f},
        {"Asin", Asin, asinl, -1.0f, 1.0f},
        {"Acos", Acos, acosl, -1.0f, 1.0f},
        {"Atan", Atan, atanl, -50.0f, 50.0f},
        {"Exp", Exp, expl, -87.0f, 88.0f},
        {"Exp near 0", Exp, expl, -0.01f, 0.01f},
        {"Exp2", Exp2, exp2l, -125.0f, 127.0f},
        {"Log2", Log2, log2l, 1e-30f, 1e30f},
        {"Log2 near 1", Log2, log2l, 0.5f, 2.0f},
    };
    for (const auto& c : cases) {
        double worst = 0.0;
        float worstAt = 0.0f;
        for (float x : Sweep(c.lo, c.hi)) {
            const double off = UlpsOff(c.function(x), c.exact(x));
            // Keeps the argument along with the error, so a failure names the input that gave it.
            if (off > worst) worst = off, worstAt = x;
        }
        EXPECT_LE(worst, 1.0) << c.name << " at " << worstAt;
    }
    // Functions of two arguments are tried on a grid of 201 by 201 points, which includes both
    // axes and the origin for Atan2.
    double worstAtan2 = 0.0, worstPow = 0.0;
    for (float y : Sweep(-10.0f, 10.0f, 201))
        for (float x : Sweep(-10.0f, 10.0f, 201)) {
            worstAtan2 = std::max(worstAtan2, UlpsOff(Atan2(y, x), atan2l(y, x)));
            // Makes the base run from 0.01 to 10.01. A negative base with a fractional exponent
            // has no real power, and a base of zero fails for negative exponents.
            const float base = std::fabs(x) + 0.01f;
            worstPow = std::max(worstPow, UlpsOff(Pow(base, y), powl(base, y)));
        }
    EXPECT_LE(worstAtan2, 1.0);
    EXPECT_LE(worstPow, 1.0);
}

TEST(StableMathTest, GivesTheCLibrarysAnswersAtTheEdges) {
    // Being constexpr, inf and nan can be used in the lambdas below without a capture.
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = std::numbers::pi_v<float>;
    // Some rows sit right at a limit. e^89 is about 4.5e38, above the largest float (about
    // 3.4e38), so it gives infinity. e^-104 is about 6.8e-46, just under half the smallest
    // subnormal, so it rounds to 0. 2^-140 is subnormal, yet its logarithm must be exact. The
    // float nearest 1/3 is not an integer, so a base of -8 gives NaN and not -2.
    const struct {
        const char* name;
        // Wrapping each call without arguments lets functions of one and of two arguments share
        // the table.
        std::function<float()> call;
        float expected;  // NaN: any NaN
    } cases[] = {
        {"Sin(-0)", [] { return Sin(-0.0f); }, -0.0f},
        {"Sin(inf)", [] { return Sin(inf); }, nan},
        {"Cos(nan)", [] { return Cos(nan); }, nan},
        {"Cos(0)", [] { return Cos(0.0f); }, 1.0f},
        {"Tan(-0)", [] { return Tan(-0.0f); }, -0.0f},
        {"Asin(-0)", [] { return Asin(-0.0f); }, -0.0f},
        {"Asin(1)", [] { return Asin(1.0f); }, pi / 2},
        {"Asin(1.5)", [] { return Asin(1.5f); }, nan},
        {"Acos(-1)", [] { return Acos(-1.0f); }, pi},
        {"Acos(1)", [] { return Acos(1.0f); }, 0.0f},
        {"Atan(-inf)", [] { return Atan(-inf); }, -pi / 2},
        {"Atan(-0)", [] { return Atan(-0.0f); }, -0.0f},
        {"Atan2(0, -0)", [] { return Atan2(0.0f, -0.0f); }, pi},
        {"Atan2(-0, 0)", [] { return Atan2(-0.0f, 0.0f); }, -0.0f},
        {"Atan2(-0, -1)", [] { return Atan2(-0.0f, -1.0f); }, -pi},
        {"Atan2(1, 0)", [] { return Atan2(1.0f, 0.0f); }, pi / 2},
        {"Atan2(inf, -inf)", [] { return Atan2(inf, -inf); }, 3 * pi / 4},
        {"Atan2(-inf, inf)", [] { return Atan2(-inf, inf); }, -pi / 4},
        {"Atan2(1, -inf)", [] { return Atan2(1.0f, -inf); }, pi},
        {"Atan2(nan, 1)", [] { return Atan2(nan, 1.0f); }, nan},
        {"Exp(-inf)", [] { return Exp(-inf); }, 0.0f},
        {"Exp(89)", [] { return Exp(89.0f); }, inf},
        {"Exp(-104)", [] { return Exp(-104.0f); }, static_cast<float>(expl(-104.0L))},
        {"Exp2(-149)", [] { return Exp2(-149.0f); }, std::numeric_limits<float>::denorm_min()},
        {"Exp2(128)", [] { return Exp2(128.0f); }, inf},
        {"Exp2(10)", [] { return Exp2(10.0f); }, 1024.0f},
        {"Log2(0)", [] { return Log2(0.0f); }, -inf},
        {"Log2(-1)", [] { return Log2(-1.0f); }, nan},
        {"Log2(inf)", [] { return Log2(inf); }, inf},
        {"Log2(2^-140)", [] { return Log2(std::ldexp(1.0f, -140)); }, -140.0f},
        {"Log2(1024)", [] { return Log2(1024.0f); }, 10.0f},
        {"Pow(nan, 0)", [] { return Pow(nan, 0.0f); }, 1.0f},
        {"Pow(1, nan)", [] { return Pow(1.0f, nan); }, 1.0f},
        {"Pow(-8, 1/3)", [] { return Pow(-8.0f, 1.0f / 3.0f); }, nan},
        {"Pow(-2, 3)", [] { return Pow(-2.0f, 3.0f); }, -8.0f},
        {"Pow(-2, 2)", [] { return Pow(-2.0f, 2.0f); }, 4.0f},
        {"Pow(-0, -1)", [] { return Pow(-0.0f, -1.0f); }, -inf},
        {"Pow(-0, 0.5)", [] { return Pow(-0.0f, 0.5f); }, 0.0f},
        {"Pow(-inf, 3)", [] { return Pow(-inf, 3.0f); }, -inf},
        {"Pow(-inf, -2)", [] { return Pow(-inf, -2.0f); }, 0.0f},
        {"Pow(-1, inf)", [] { return Pow(-1.0f, inf); }, 1.0f},
        {"Pow(0.5, inf)", [] { return Pow(0.5f, inf); }, 0.0f},
        {"Pow(2, -inf)", [] { return Pow(2.0f, -inf); }, 0.0f},
        {"Pow(2, 10)", [] { return Pow(2.0f, 10.0f); }, 1024.0f},
        {"Pow(10, 2)", [] { return Pow(10.0f, 2.0f); }, 100.0f},
    };
    for (const auto& c : cases) {
        const float got = c.call();
        // NaN has many bit patterns and is unequal to itself, so only its being NaN is asked for.
        // The other answers are compared by bits, so +0 fails where -0 is expected.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.name << " gave " << got;
        else
            EXPECT_EQ(Bits(got), Bits(c.expected)) << c.name << " gave " << got << ", not " << c.expected;
    }
}

// Recorded from this implementation: another reduction, other coefficients or float
// arithmetic would change some of them, and with them every recorded game.
TEST(StableMathTest, GivesTheseVeryBitsOnEveryBuild) {
    // Stricter than the one-step limit above: a result that moves to a neighbouring float could
    // still pass there but fails here. Some rows have familiar values: 0x3f000000 is 0.5, for the
    // sine of about pi/6, and 0x3f800000 is 1, for the tangent of about pi/4. Cos(1.5707964) is a
    // tiny negative number and not 0, because that float lies slightly above pi/2.
    const struct {
        const char* name;
        std::function<float()> call;
        std::uint32_t bits;
    } cases[] = {
        {"Sin(1)", [] { return Sin(1.0f); }, 0x3f576aa4},
        {"Sin(0.5235988)", [] { return Sin(0.5235988f); }, 0x3f000000},
        {"Sin(1000.25)", [] { return Sin(1000.25f); }, 0x3f70b812},
        {"Cos(1.5707964)", [] { return Cos(1.5707964f); }, 0xb33bbd2e},
        {"Cos(-3.3)", [] { return Cos(-3.3f); }, 0xbf7ccb7a},
        {"Tan(0.7853982)", [] { return Tan(0.7853982f); }, 0x3f800000},
        {"Asin(0.3)", [] { return Asin(0.3f); }, 0x3e9c00ad},
        {"Acos(0.99999)", [] { return Acos(0.99999f); }, 0x3b92a47e},
        {"Atan(3.7)", [] { return Atan(3.7f); }, 0x3fa7464a},
        {"Atan2(-2.5, -0.75)", [] { return Atan2(-2.5f, -0.75f); }, 0xbfee5e4f},
        {"Exp(-0.35)", [] { return Exp(-0.35f); }, 0x3f346670},
        {"Exp(20.5)", [] { return Exp(20.5f); }, 0x4e3eb628},
        {"Exp2(0.3)", [] { return Exp2(0.3f); }, 0x3f9d9624},
        {"Log2(3)", [] { return Log2(3.0f); }, 0x3fcae00d},
        {"Log2(0.7)", [] { return Log2(0.7f); }, 0xbf03bb12},
        {"Pow(1.7, 2.2)", [] { return Pow(1.7f, 2.2f); }, 0x404dab1e},
        {"Pow(0.98, 60)", [] { return Pow(0.98f, 60.0f); }, 0x3e9858ee},
    };
    // Streams the result in hex, so that it can be compared with the table by eye; the macro
    // itself prints both integers in decimal.
    for (const auto& c : cases) EXPECT_EQ(Bits(c.call()), c.bits) << c.name << std::hex << ": 0x" << Bits(c.call());
}

}  // namespace
}  // namespace engine::stable
