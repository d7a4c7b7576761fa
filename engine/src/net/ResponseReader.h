// ResponseReader: assembles a response from the pieces libcurl hands over.
//
// libcurl calls back once per header line (status line included, line break kept) and
// once per chunk of body. Every status line starts a new response, so the headers of a
// 100 Continue or of a redirect are dropped and the final response's remain. Lines
// continued with leading white space (obsolete folding) join the field above them.
// Malformed fields are dropped, so no name or value ever holds a line break.
#pragma once

#include <string>
#include <string_view>

#include "engine/net/HttpResponse.h"

namespace engine {

class ResponseReader {
public:
    void HeaderLine(std::string_view line);
    void BodyChunk(std::string_view chunk) { response_.body.append(chunk); }

    int StatusCode() const { return response_.statusCode; }
    // The response read so far; the reader is empty afterwards.
    HttpResponse Take();

private:
    void CommitPendingField();

    HttpResponse response_;
    std::string pendingName_;
    std::string pendingValue_;
    bool hasPending_ = false;
};

// The status code of a status line ("HTTP/1.1 404 Not Found", "HTTP/2 200"); 0 when the
// line is not one.
int ParseStatusLine(std::string_view line);

}  // namespace engine
