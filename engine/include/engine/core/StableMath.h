// StableMath: sine, cosine, tangent, arc functions, exponentials, logarithms and powers
// whose results are the same bits on every build and platform.
//
// The C library's float functions are not: glibc's and musl's (the browser's) round their
// last bits differently, and a game whose rules read them plays differently on each. These
// are made of IEEE basic operations and square roots alone, which every build rounds alike
// (with floating-point contraction off): each works in double precision — reduction,
// polynomial — and rounds once to float, within one float ulp of the true value.
//
// Everything that decides the game's state uses them: the actor, steering, the cameras and
// tweens that move colliders, Euler angles and rotations. Presentation that no rule reads
// (particles' looks, UI animation) may use the fast ones.
#pragma once

namespace engine::stable {

// Radians. Accurate for |x| below 2^20 (far beyond any angle of the game); larger ones
// still give the same bits everywhere.
float Sin(float x);
float Cos(float x);
float Tan(float x);
// Both at once, from one reduction.
void SinCos(float x, float& sine, float& cosine);

// Into [-pi/2, pi/2], [0, pi] and [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float x);
float Acos(float x);
float Atan(float x);
// The angle of the point (x, y), in [-pi, pi], with the C library's signed zeros and infinities.
float Atan2(float y, float x);

float Exp(float x);
float Exp2(float x);
// NaN below 0, -inf at 0.
float Log2(float x);
// x to the power y, with the C library's special cases (a negative x takes whole y only).
float Pow(float x, float y);

}  // namespace engine::stable
