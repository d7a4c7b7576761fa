// SendParams: what a web-API request carries as its body.
//
// None (no body), a record whose public fields become a JSON object, or a text. A
// text is sent as it stands when the request says the parameters are JSON already;
// otherwise it is sent as a JSON string. The body is taken when the call is made, so
// a request that waits in the queue sends what the caller passed at that moment.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/storage/JsonRecord.h"

namespace Ostrel {

class SendParams {
public:
    SendParams() = default;
    SendParams(std::nullptr_t) {}
    SendParams(std::string text) : text_(std::move(text)), isText_(true) {}
    SendParams(const char* text) : SendParams(std::string(text)) {}
    template <engine::JsonRecord T>
    SendParams(const T& record) : text_(engine::ToJson(record)) {}

    bool HasValue() const { return text_.has_value(); }
    // The body text; only for parameters that have a value.
    std::string BodyText(bool paramsIsJson) const;

private:
    std::optional<std::string> text_;
    bool isText_ = false;
};

}  // namespace Ostrel
