// Regex: regular expressions (the PCRE2 dialect, UTF-8) that cannot hang the game.
//
// Every match runs under a match limit and a backtracking depth limit, so a pattern
// with catastrophic backtracking gives up (one error line, treated as no match)
// instead of spinning. An invalid pattern logs one error line when compiled and then
// matches nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Regex {
public:
    static constexpr std::uint32_t MatchLimit = 1'000'000;  // backtracking steps per match
    static constexpr std::uint32_t DepthLimit = 10'000;     // nested backtracking frames

    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool IsValid() const { return code_ != nullptr; }
    // Why the pattern did not compile; empty when it did.
    const std::string& Error() const { return error_; }

    // The groups of the first match, group 0 being the whole match; a group that took
    // no part in the match is nullopt. nullopt when nothing matches.
    using Groups = std::vector<std::optional<std::string>>;
    std::optional<Groups> FirstMatch(std::string_view input) const;

    // `input` with every non-overlapping match, left to right, replaced. `replacement`
    // refers to groups as $1, ${1} or ${name}; $$ is a dollar. nullopt (with one error
    // line) when the pattern is invalid, the replacement is malformed or a limit is hit.
    std::optional<std::string> ReplaceAll(std::string_view input, std::string_view replacement) const;

private:
    struct Code;
    std::string pattern_;
    std::string error_;
    std::unique_ptr<Code> code_;
};

}  // namespace engine
