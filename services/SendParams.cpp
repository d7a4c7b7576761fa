// SendParams: body texts.
#include "services/SendParams.h"

#include <cassert>

#include <nlohmann/json.hpp>

namespace Ostrel {

std::string SendParams::BodyText(bool paramsIsJson) const {
    assert(text_ && "the body of parameters that are none");
    if (!isText_ || paramsIsJson) return *text_;
    // Dumping a string value adds the quotes and escapes; the replace handler turns ill-formed
    // UTF-8 into U+FFFD instead of throwing.
    return nlohmann::json(*text_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Ostrel
