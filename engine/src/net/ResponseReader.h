// ResponseReader: assembles a response from the pieces libcurl hands over.
//
// libcurl calls back once per header line (status line included, line break kept) and
// once per chunk of body. Every status line starts a new response, so the headers of a
// 100 Continue or of a redirect are dropped and the final response's remain. Lines
// continued with leading white space (obsolete folding) join the field above them.
// Malformed fields are dropped, so no name or value ever holds a line break. A body that
// grows past its limit is refused whole: nothing more is kept, and the transfer is to stop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/HttpResponse.h"

namespace engine {

class ResponseReader {
public:
    // Zero: no limit.
    void LimitBody(std::size_t maxBytes) { maxBodyBytes_ = maxBytes; }
    void HeaderLine(std::string_view line);
    // False once the body is over its limit (what came so far is dropped).
    bool BodyChunk(std::string_view chunk);
    bool BodyOverLimit() const { return bodyOverLimit_; }
    std::size_t BodyLimit() const { return maxBodyBytes_; }

    int StatusCode() const { return response_.statusCode; }
    // The response read so far; the reader is empty afterwards (its limit stays).
    HttpResponse Take();

private:
    void CommitPendingField();

    HttpResponse response_;
    std::string pendingName_;
    std::string pendingValue_;
    bool hasPending_ = false;
    std::size_t maxBodyBytes_ = 0;
    bool bodyOverLimit_ = false;
};

// The status code of a status line ("HTTP/1.1 404 Not Found", "HTTP/2 200"); 0 when the
// line is not one.
int ParseStatusLine(std::string_view line);

}  // namespace engine
