// VersionUtils: a strict reader that never fails outward.
#include "shell/VersionUtils.h"

#include <charconv>
#include <vector>

namespace Ostrel {

std::string Version::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build) text += "." + std::to_string(*build);
    if (revision) text += "." + std::to_string(*revision);
    return text;
}

Version VersionUtils::Parse(std::optional<std::string_view> version) {
    // Build is present here, so a failed parse prints "0.0.0" and orders above a default Version,
    // which has no build.
    const Version zero{0, 0, 0, std::nullopt};
    if (!version) return zero;
    std::vector<int> parts;
    std::string_view rest = *version;
    for (;;) {
        const size_t dot = rest.find('.');
        // Without a further dot the length is npos, which takes the rest of the text.
        const std::string_view part = rest.substr(0, dot);
        int value = 0;
        // Digits only: no sign, no spaces, and the whole part must be read.
        if (part.empty() || part.front() < '0' || part.front() > '9') return zero;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // "3a" stops before the end, and a number too large for int sets the error.
        if (error != std::errc() || end != part.data() + part.size()) return zero;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        // After a trailing dot, as in "1.2.", the rest is empty and the next pass rejects it.
        rest.remove_prefix(dot + 1);
    }
    // Rejects "5" and "1.2.3.4.5", whose parts are all valid.
    if (parts.size() < 2 || parts.size() > 4) return zero;
    Version parsed{parts[0], parts[1], std::nullopt, std::nullopt};
    if (parts.size() > 2) parsed.build = parts[2];
    if (parts.size() > 3) parsed.revision = parts[3];
    return parsed;
}

}  // namespace Ostrel
