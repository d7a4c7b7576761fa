// Excerpt: a short, printable quotation of text that came from outside (a command line,
// a script, a file), for messages: at most `maxBytes` of it, control bytes and bytes
// outside printable ASCII written as \xNN, and "..." when it was cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t DefaultExcerptBytes = 60;

std::string Excerpt(std::string_view text, std::size_t maxBytes = DefaultExcerptBytes);

}  // namespace engine
