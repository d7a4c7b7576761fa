// HttpMethod: verb texts.
#include "services/HttpMethod.h"

namespace Ostrel {

std::string HttpMethod::ToString() const {
    switch (type) {
        case Type::Get:
            return "GET";
        case Type::Post:
            return "POST";
        case Type::Put:
            return "PUT";
        case Type::Patch:
            return "PATCH";
        case Type::Delete:
            return "DELETE";
    }
    // Reached only by a value cast into the enumeration. Without a default case, compilers can
    // warn when a new verb is not handled above.
    return {};
}

}  // namespace Ostrel
