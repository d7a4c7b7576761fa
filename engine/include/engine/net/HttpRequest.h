// HttpRequest: what the HTTP client sends, and how long it may take.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/net/HttpHeaders.h"

namespace engine {

// Far above any answer of a web API or any image worth showing, far below what harms.
inline constexpr std::size_t DefaultMaxBodyBytes = 8 * 1024 * 1024;

struct HttpRequest {
    std::string method = "GET";       // sent as given: "GET", "POST", "PATCH"...
    std::string url;                  // absolute http:// or https:// URL, sent unchanged
    HttpHeaders headers;              // sent in this order after the client's own
    std::optional<std::string> body;  // none: no body and no Content-Length, for any method

    // Zero means no limit. A server that accepts and never answers holds a transfer
    // until the total time-out.
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{60'000};
    // The longest response body kept, in bytes: a longer one fails the transfer as it
    // arrives, and its connection is closed. Zero means no limit.
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;
    // A PEM file of certificates trusted in addition to the system's; empty: none.
    // Certificates are always verified.
    std::string extraCaFile;
};

}  // namespace engine
