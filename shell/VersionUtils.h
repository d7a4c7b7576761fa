// VersionUtils: version texts "major.minor[.build[.revision]]" as comparable values.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrel {

struct Version {
    int major = 0;
    int minor = 0;
    std::optional<int> build;     // absent in "1.2"
    std::optional<int> revision;  // absent in "1.2" and "1.2.3"

    friend bool operator==(const Version&, const Version&) = default;
    // Absent parts order before present ones, so 1.2 < 1.2.0. Spelled out: libc++ 14
    // (the browser build's) gives std::optional no <=>.
    friend std::strong_ordering operator<=>(const Version& a, const Version& b) {
        if (const auto c = a.major <=> b.major; c != 0) return c;
        if (const auto c = a.minor <=> b.minor; c != 0) return c;
        if (const auto c = Compare(a.build, b.build); c != 0) return c;
        return Compare(a.revision, b.revision);
    }
    std::string ToString() const;

private:
    static std::strong_ordering Compare(const std::optional<int>& a, const std::optional<int>& b) {
        if (a.has_value() != b.has_value()) return a ? std::strong_ordering::greater : std::strong_ordering::less;
        return a ? *a <=> *b : std::strong_ordering::equal;
    }
};

class VersionUtils {
public:
    // Two to four non-negative integers separated by dots; anything else, an absent
    // text included, gives 0.0.0 (build 0, revision absent).
    static Version Parse(std::optional<std::string_view> version);
};

}  // namespace Ostrel
