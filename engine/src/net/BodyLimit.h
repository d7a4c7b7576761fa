// BodyLimit: how both transports say that a response body was longer than it may be.
#pragma once

#include <cstddef>
#include <string>

#include <fmt/format.h>

namespace engine {

inline std::string BodyOverLimitError(std::size_t maxBytes) {
    return fmt::format("the response body is longer than the limit of {} bytes: the transfer was stopped and its "
                       "connection closed",
                       maxBytes);
}

}  // namespace engine
