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

    // Absent parts order before present ones, so 1.2 < 1.2.0.
    friend auto operator<=>(const Version&, const Version&) = default;
    std::string ToString() const;
};

class VersionUtils {
public:
    // Two to four non-negative integers separated by dots; anything else, an absent
    // text included, gives 0.0.0 (build 0, revision absent).
    static Version Parse(std::optional<std::string_view> version);
};

}  // namespace Ostrel
