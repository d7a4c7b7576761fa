// ParseNumber: a whole string as one number, nothing before or after it.
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace app {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // The browser toolchain's library has no floating-point from_chars; the program
        // never changes the C locale, so strtod reads '.' as from_chars would.
        if (text.empty() || text.front() == ' ' || text.front() == '+') return false;
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size()) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

}  // namespace app
