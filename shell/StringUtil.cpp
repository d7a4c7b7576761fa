// StringUtil: thin over engine::Regex.
#include "shell/StringUtil.h"

#include "engine/core/Regex.h"

namespace Ostrel {

std::optional<std::string> StringUtil::Match(std::string_view input, std::string_view pattern) {
    const auto groups = engine::Regex(pattern).FirstMatch(input);
    if (!groups) return std::nullopt;
    // With "(a)|(b)" on "a" the last group took no part, so the result is "".
    return groups->back().value_or(std::string());
}

std::string StringUtil::RegReplace(std::string_view input, std::string_view pattern, std::string_view replacement) {
    // The fallback copy of the input is built even when the replacement succeeds.
    return engine::Regex(pattern).ReplaceAll(input, replacement).value_or(std::string(input));
}

}  // namespace Ostrel
