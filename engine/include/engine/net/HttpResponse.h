// HttpResponse: what came back, or why nothing usable did.
#pragma once

#include <string>

#include "engine/net/HttpHeaders.h"

namespace engine {

struct HttpResponse {
    // A complete response arrived. False for a refused or failed connection, a TLS
    // failure, a time-out, a response cut off part-way or a body over the request's limit
    // (its status is kept, its body is not).
    bool completed = false;
    // Status of the final response (after any 1xx); 0 when no status line arrived.
    int statusCode = 0;
    // The transport's description of the failure; empty when completed.
    std::string error;
    HttpHeaders headers;  // of the final response
    std::string body;     // the whole body, as received
};

}  // namespace engine
