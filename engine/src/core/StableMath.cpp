#include "engine/core/StableMath.h"

#include <cmath>
#include <limits>

// Only +, -, *, /, sqrt and exact library functions (nearbyint, floor, fmod, frexp, ldexp,
// whose results are fully defined) below: the series are Taylor's, long enough for double
// precision on the reduced ranges, and each public function rounds once to float.
namespace engine::stable {

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr double Pi = 0x1.921fb54442d18p+1;
constexpr double HalfPi = 0x1.921fb54442d18p+0;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts, the first two of 33 bits: k times either is exact for |k| < 2^20.
constexpr double HalfPiHigh = 0x1.921fb544p+0;
constexpr double HalfPiMiddle = 0x1.0b4611a6p-34;
constexpr double HalfPiLow = 0x1.3198a2e037073p-69;
constexpr double Ln2 = 0x1.62e42fefa39efp-1;
constexpr double InvLn2 = 0x1.71547652b82fep+0;
// ln 2 in two parts, the first of 40 bits: k times it is exact for the k of a float's range.
constexpr double Ln2High = 0x1.62e42fefa4p-1;
constexpr double Ln2Low = -0x1.8432a1b0e2634p-43;
constexpr double Sqrt3 = 0x1.bb67ae8584caap+0;
constexpr double TanPiOver12 = 0x1.126145e9ecd56p-2;  // 2 - sqrt 3
constexpr double PiOver6 = 0x1.0c152382d7366p-1;
constexpr double SqrtHalf = 0x1.6a09e667f3bcdp-1;

// sin r and cos r for |r| <= pi/4 (a little beyond is fine): terms to r^17 and r^18.
double SinKernel(double r) {
    const double s = r * r;
    const double p =
        -1.0 / 6.0 +
        s * (1.0 / 120.0 +
             s * (-1.0 / 5040.0 +
                  s * (1.0 / 362880.0 +
                       s * (-1.0 / 39916800.0 +
                            s * (1.0 / 6227020800.0 + s * (-1.0 / 1307674368000.0 + s * (1.0 / 355687428096000.0)))))));
    return r + r * s * p;
}

double CosKernel(double r) {
    const double s = r * r;
    const double p =
        -1.0 / 2.0 +
        s * (1.0 / 24.0 +
             s * (-1.0 / 720.0 +
                  s * (1.0 / 40320.0 +
                       s * (-1.0 / 3628800.0 +
                            s * (1.0 / 479001600.0 +
                                 s * (-1.0 / 87178291200.0 +
                                      s * (1.0 / 20922789888000.0 + s * (-1.0 / 6402373705728000.0))))))));
    return 1.0 + s * p;
}

// x = k pi/2 + r, |r| <= pi/4; quadrant = k mod 4. x finite.
struct Reduced {
    double r;
    int quadrant;
};

Reduced Reduce(float x) {
    const double k = std::nearbyint(static_cast<double>(x) * TwoOverPi);
    const double r = ((static_cast<double>(x) - k * HalfPiHigh) - k * HalfPiMiddle) - k * HalfPiLow;
    int quadrant = static_cast<int>(std::fmod(k, 4.0));
    if (quadrant < 0) quadrant += 4;
    return {r, quadrant};
}

void SinCosDouble(float x, double& sine, double& cosine) {
    const Reduced reduced = Reduce(x);
    const double s = SinKernel(reduced.r);
    const double c = CosKernel(reduced.r);
    switch (reduced.quadrant) {
    case 0: sine = s, cosine = c; break;
    case 1: sine = c, cosine = -s; break;
    case 2: sine = -s, cosine = -c; break;
    default: sine = -c, cosine = s; break;
    }
}

// atan t for t >= 0 (infinity included).
double AtanOfNonNegative(double t) {
    const bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    // atan t = pi/6 + atan((t sqrt3 - 1) / (t + sqrt3)) brings t into [0, 2 - sqrt3].
    const bool shifted = t > TanPiOver12;
    if (shifted) t = (t * Sqrt3 - 1.0) / (t + Sqrt3);
    const double u = t * t;
    // t - t^3/3 + t^5/5 - ...: |t| <= 0.268, so terms to t^31 reach double precision.
    double series = 0.0;
    for (int n = 15; n >= 1; --n) series = u * ((n % 2 == 1 ? -1.0 : 1.0) / (2 * n + 1) + series);
    double a = t + t * series;
    if (shifted) a += PiOver6;
    return inverted ? HalfPi - a : a;
}

// e^r for |r| <= ln2 / 2: terms to r^13.
double ExpKernel(double r) {
    double sum = 1.0;
    for (int n = 13; n >= 1; --n) sum = 1.0 + r * sum / n;
    return sum;
}

// 2^t for finite or infinite t.
double Exp2Double(double t) {
    // Beyond these the float result is infinite or zero; within them 2^k stays a normal double.
    if (t > 200.0) return std::numeric_limits<double>::infinity();
    if (t < -200.0) return 0.0;
    const double k = std::nearbyint(t);
    return std::ldexp(ExpKernel((t - k) * Ln2), static_cast<int>(k));
}

// log2 x for finite x > 0.
double Log2Double(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // [0.5, 1)
    if (m < SqrtHalf) {
        m *= 2.0;
        --exponent;
    }
    // ln m = 2 atanh s = 2 (s + s^3/3 + s^5/5 + ...), |s| <= 0.172: terms to s^25.
    const double s = (m - 1.0) / (m + 1.0);
    const double u = s * s;
    double series = 0.0;
    for (int n = 12; n >= 1; --n) series = u * (1.0 / (2 * n + 1) + series);
    const double ln = 2.0 * (s + s * series);
    return exponent + ln * InvLn2;
}

bool IsOddInteger(float y) { return std::isfinite(y) && std::fabs(std::fmod(y, 2.0f)) == 1.0f; }

}  // namespace

void SinCos(float x, float& sine, float& cosine) {
    if (!std::isfinite(x)) {
        sine = cosine = NaN;
        return;
    }
    double s = 0.0, c = 0.0;
    SinCosDouble(x, s, c);
    sine = x == 0.0f ? x : static_cast<float>(s);  // keeps -0
    cosine = static_cast<float>(c);
}

float Sin(float x) {
    float sine = 0.0f, cosine = 0.0f;
    SinCos(x, sine, cosine);
    return sine;
}

float Cos(float x) {
    float sine = 0.0f, cosine = 0.0f;
    SinCos(x, sine, cosine);
    return cosine;
}

float Tan(float x) {
    if (!std::isfinite(x)) return NaN;
    if (x == 0.0f) return x;
    double s = 0.0, c = 0.0;
    SinCosDouble(x, s, c);
    return static_cast<float>(s / c);
}

float Atan(float x) {
    if (std::isnan(x)) return x;
    const double a = AtanOfNonNegative(std::fabs(static_cast<double>(x)));
    return x < 0.0f ? static_cast<float>(-a) : x == 0.0f ? x : static_cast<float>(a);
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return NaN;
    const bool negativeY = std::signbit(y);
    const bool negativeX = std::signbit(x);
    double a = 0.0;
    if (y == 0.0f) {
        a = negativeX ? Pi : 0.0;
    } else if (x == 0.0f) {
        a = HalfPi;
    } else if (std::isinf(x)) {
        a = std::isinf(y) ? (negativeX ? 3.0 * Pi / 4.0 : Pi / 4.0) : (negativeX ? Pi : 0.0);
    } else if (std::isinf(y)) {
        a = HalfPi;
    } else {
        a = AtanOfNonNegative(std::fabs(static_cast<double>(y)) / std::fabs(static_cast<double>(x)));
        if (negativeX) a = Pi - a;
    }
    // The sign of y, also on a zero result: atan2(-0, 1) is -0.
    const float result = static_cast<float>(a);
    return negativeY ? -result : result;
}

float Asin(float x) {
    if (std::isnan(x) || std::fabs(x) > 1.0f) return NaN;
    if (x == 0.0f) return x;
    const double d = x;
    const double a = AtanOfNonNegative(std::fabs(d) / std::sqrt((1.0 - d) * (1.0 + d)));
    return static_cast<float>(x < 0.0f ? -a : a);
}

float Acos(float x) {
    if (std::isnan(x) || std::fabs(x) > 1.0f) return NaN;
    const double d = x;
    // 2 atan sqrt((1 - x) / (1 + x)): no cancellation near 1, pi at -1 (the root is infinite).
    return static_cast<float>(2.0 * AtanOfNonNegative(std::sqrt((1.0 - d) / (1.0 + d))));
}

float Exp2(float x) {
    if (std::isnan(x)) return x;
    return static_cast<float>(Exp2Double(x));
}

float Exp(float x) {
    if (std::isnan(x)) return x;
    if (x > 100.0f) return Infinity;
    if (x < -110.0f) return 0.0f;
    const double d = x;
    const double k = std::nearbyint(d * InvLn2);
    const double r = (d - k * Ln2High) - k * Ln2Low;
    return static_cast<float>(std::ldexp(ExpKernel(r), static_cast<int>(k)));
}

float Log2(float x) {
    if (std::isnan(x) || x < 0.0f) return NaN;
    if (x == 0.0f) return -Infinity;
    if (std::isinf(x)) return x;
    return static_cast<float>(Log2Double(x));
}

float Pow(float x, float y) {
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (std::isnan(x) || std::isnan(y)) return NaN;
    float sign = 1.0f;
    if (std::signbit(x)) {
        if (x == -1.0f && std::isinf(y)) return 1.0f;
        const bool whole = std::isinf(y) || std::floor(y) == y;
        if (!whole && x != 0.0f && !std::isinf(x)) return NaN;
        if (IsOddInteger(y)) sign = -1.0f;
        x = -x;
    }
    if (x == 0.0f) return sign * (y < 0.0f ? Infinity : 0.0f);
    if (std::isinf(x)) return sign * (y < 0.0f ? 0.0f : Infinity);
    // x > 0, finite: y log2 x is infinite for an infinite y (x != 1), and 2^(+-inf) is right.
    return sign * static_cast<float>(Exp2Double(static_cast<double>(y) * Log2Double(x)));
}

}  // namespace engine::stable
