// AntiTamperParams: the app-integrity value "X-check-app" of a request body.
//
// The value is the lower-case hex HMAC-SHA256 of the body, keyed with
// HMAC-SHA256(key = appKey, message = appSecret). Keying through an HMAC of both
// parameters keeps ("ab", "c") and ("a", "bc") apart, and a server that knows the two
// parameters recomputes it in two standard calls. The parameters are secrets: they are
// never logged.
#pragma once

#include <string>
#include <string_view>

namespace Ostrel {

class AntiTamperParams {
public:
    static constexpr std::string_view CheckAppKey = "X-check-app";

    AntiTamperParams() = default;
    AntiTamperParams(std::string appKey, std::string appSecret)
        : appKey_(std::move(appKey)), appSecret_(std::move(appSecret)) {}

    // Both parameters are set (neither is empty).
    bool IsSet() const { return !appKey_.empty() && !appSecret_.empty(); }
    std::string CheckAppValue(std::string_view body) const;

private:
    std::string appKey_;
    std::string appSecret_;
};

}  // namespace Ostrel
