// BlankText: whether a caption or a name is empty or white space only (the full-width
// space of Japanese input counts as white space too).
#pragma once

#include <string_view>

namespace Ostrel {

inline bool IsBlankText(std::string_view text) {
    constexpr std::string_view ideographicSpace = "\u3000";
    while (!text.empty()) {
        if (text.starts_with(ideographicSpace)) {
            text.remove_prefix(ideographicSpace.size());
        } else if (std::string_view(" \t\n\r\f\v").find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace Ostrel
