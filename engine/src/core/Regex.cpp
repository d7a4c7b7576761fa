// Regex: PCRE2 (8-bit code units, UTF mode) with a match context that bounds the work.
#include "engine/core/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8  // the library is built for several widths; we use UTF-8
#include <pcre2.h>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Describe(int errorCode) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    // A negative length means PCRE2 does not know the code or the text did not fit, so the number
    // is reported instead.
    return length < 0 ? fmt::format("error {}", errorCode) : std::string(reinterpret_cast<char*>(buffer), length);
}

PCRE2_SPTR Bytes(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

}  // namespace

struct Regex::Code {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    ~Code() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

// A pattern that fails to compile does not throw: code_ stays null, error_ holds the reason, and
// FirstMatch and ReplaceAll then return nullopt at once.
Regex::Regex(std::string_view pattern) : pattern_(pattern) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // PCRE2_MATCH_INVALID_UTF lets input with broken UTF-8 be searched instead of failing the
    // match with an error.
    pcre2_code* code = pcre2_compile(Bytes(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF,
                                     &errorCode, &errorOffset, nullptr);
    if (!code) {
        error_ = fmt::format("{} at offset {}", Describe(errorCode), errorOffset);
        Log::Error(fmt::format("regex: invalid pattern \"{}\": {}", pattern_, error_));
        return;
    }
    code_ = std::make_unique<Code>();
    code_->code = code;
    code_->context = pcre2_match_context_create(nullptr);
    // Both limits turn runaway backtracking into an error code, which the methods below log before
    // returning nullopt.
    pcre2_set_match_limit(code_->context, MatchLimit);
    pcre2_set_depth_limit(code_->context, DepthLimit);
}

// These are defaulted after Code is defined, because deleting it through code_ needs the complete
// type.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<Regex::Groups> Regex::FirstMatch(std::string_view input) const {
    if (!code_) return std::nullopt;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    const int result = pcre2_match(code_->code, Bytes(input), input.size(), 0, 0, data, code_->context);
    std::optional<Groups> groups;
    if (result >= 0) {
        std::uint32_t count = 0;
        pcre2_pattern_info(code_->code, PCRE2_INFO_CAPTURECOUNT, &count);
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data);
        groups.emplace();
        for (std::uint32_t i = 0; i <= count; ++i) {
            const PCRE2_SIZE start = offsets[2 * i];
            const PCRE2_SIZE end = offsets[2 * i + 1];
            // result is one more than the highest group that took part. Later groups, and earlier
            // ones marked PCRE2_UNSET, become nullopt so that indexes still match the pattern:
            // with (a)|(b), "a" gives 2 and group 2 falls to the first test, while "b" gives 3 and
            // group 1 is unset.
            if (i >= static_cast<std::uint32_t>(result) || start == PCRE2_UNSET) {
                groups->emplace_back(std::nullopt);
            } else {
                groups->emplace_back(std::string(input.substr(start, end - start)));
            }
        }
    } else if (result != PCRE2_ERROR_NOMATCH) {
        Log::Error(fmt::format("regex: \"{}\" gave up: {}", pattern_, Describe(result)));
    }
    pcre2_match_data_free(data);
    return groups;
}

// Input without a match comes back unchanged; nullopt means an invalid pattern or a failure.
std::optional<std::string> Regex::ReplaceAll(std::string_view input, std::string_view replacement) const {
    if (!code_) return std::nullopt;
    const std::uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string output(input.size() + replacement.size() + 16, '\0');
    // The first guess at the size can be too small; the second try uses the length PCRE2 asked
    // for. Replacing each a of "aaa" by 20 plain characters starts with 3 + 20 + 16 = 39, fails,
    // and repeats with 61.
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = output.size();
        const int result = pcre2_substitute(code_->code, Bytes(input), input.size(), 0, options, nullptr,
                                            code_->context, Bytes(replacement), replacement.size(),
                                            reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
        if (result >= 0) {
            output.resize(length);
            return output;
        }
        if (result != PCRE2_ERROR_NOMEMORY) {
            Log::Error(fmt::format("regex: replacing \"{}\" with \"{}\" failed: {}", pattern_, replacement, Describe(result)));
            return std::nullopt;
        }
        output.resize(length);  // the length needed, the terminating zero included
    }
    return std::nullopt;
}

}  // namespace engine
