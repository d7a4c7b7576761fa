// NetworkErrorInfo: why a web-API request did not succeed.
#pragma once

#include <cstdint>
#include <string>

namespace Ostrel {

struct NetworkErrorInfo {
    // The response's status; for a failed connection the code recorded for the
    // request, 0 when no response arrived.
    std::int32_t statusCode = 0;
    // The response body; for a failed connection the transport's description.
    std::string errorMessage;
};

}  // namespace Ostrel
