// StringUtil: regular-expression helpers (the PCRE2 dialect, bounded: see engine Regex).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Ostrel {

class StringUtil {
public:
    // The text of the last group (the highest-numbered one) of the first match; the
    // whole match for a pattern without groups; "" when that group took no part.
    // nullopt when nothing matches or the pattern is invalid (one error line).
    static std::optional<std::string> Match(std::string_view input, std::string_view pattern);
    // `input` with every match replaced; `replacement` refers to groups as $1 or ${name}.
    // An invalid pattern or replacement gives `input` unchanged, with one error line.
    static std::string RegReplace(std::string_view input, std::string_view pattern, std::string_view replacement);
};

}  // namespace Ostrel
