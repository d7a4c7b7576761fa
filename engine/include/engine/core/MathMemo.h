// Memo: a pure function's latest arguments and result, for a caller that often asks the
// same question again (a spin at a steady frame time, a camera aiming at a target at
// rest). A repeat gives back the very bits the call would, without the work.
//
// Arguments (plain values without padding: floats, glm vectors) match by their bits, not
// by value: +0 and -0, which some results tell apart, are different arguments.
#pragma once

#include <cstring>
#include <tuple>
#include <type_traits>

namespace engine::math {

// Whether two values are the very same bits (see above for why not ==).
template <class T>
    requires std::is_trivially_copyable_v<T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <auto Function>
class Memo;

template <class Result, class... Args, Result (*Function)(Args...)>
class Memo<Function> {
public:
    Result operator()(const std::remove_cvref_t<Args>&... args) {
        if (!known_ || !std::apply([&](const auto&... kept) { return (SameBits(kept, args) && ...); }, args_)) {
            args_ = {args...};
            result_ = Function(args...);
            known_ = true;
        }
        return result_;
    }

private:
    std::tuple<std::remove_cvref_t<Args>...> args_{};
    Result result_{};
    bool known_ = false;
};

}  // namespace engine::math
