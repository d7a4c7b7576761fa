// ResponseReader: status lines, header fields and body of a response.
#include "ResponseReader.h"

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLineBreak(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field name is a token: letters, digits and a few marks, nothing else.
bool IsTokenName(std::string_view name) {
    constexpr std::string_view Marks = "!#$%&'*+-.^_`|~";
    if (name.empty()) return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !IsDigit(c) && Marks.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// Field values hold visible characters, spaces, tabs and bytes above ASCII; a control
// character (a stray CR, a NUL) makes the field unusable.
bool IsFieldValue(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace

int ParseStatusLine(std::string_view line) {
    line = TrimLineBreak(line);
    constexpr std::string_view Prefix = "HTTP/";
    if (!line.starts_with(Prefix)) return 0;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    const std::string_view version = line.substr(Prefix.size(), space - Prefix.size());
    if (version.empty() || !IsDigit(version.front()) ||
        version.find_first_not_of("0123456789.") != std::string_view::npos) {
        return 0;
    }
    // Three digits, the first from 1 to 9: the classes of status start at 100.
    const std::string_view code = line.substr(space + 1, 3);
    if (code.size() != 3 || code[0] < '1' || code[0] > '9' || !IsDigit(code[1]) || !IsDigit(code[2]))
        return 0;
    if (line.size() > space + 4 && line[space + 4] != ' ') return 0;  // "HTTP/1.1 2000"
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

void ResponseReader::HeaderLine(std::string_view line) {
    line = TrimLineBreak(line);
    if (const int status = ParseStatusLine(line); status != 0) {
        hasPending_ = false;
        response_.headers.Clear();
        response_.statusCode = status;
        return;
    }
    if (line.empty()) {  // end of this response's header block
        CommitPendingField();
        return;
    }
    if (IsSpace(line.front())) {
        if (hasPending_) {
            const std::string_view more = Trim(line);
            if (!IsFieldValue(more)) {
                hasPending_ = false;  // the whole field is dropped
            } else if (!more.empty()) {
                if (!pendingValue_.empty()) pendingValue_ += ' ';
                pendingValue_.append(more);
            }
        }
        return;
    }
    CommitPendingField();
    // Lines that are not a well-formed field ("Name : value", a control character in
    // the name or the value) are ignored.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = Trim(line.substr(colon + 1));
    if (!IsTokenName(name) || !IsFieldValue(value)) return;
    pendingName_.assign(name);
    pendingValue_.assign(value);
    hasPending_ = true;
}

bool ResponseReader::BodyChunk(std::string_view chunk) {
    if (bodyOverLimit_) return false;
    if (maxBodyBytes_ > 0 && chunk.size() > maxBodyBytes_ - response_.body.size()) {
        bodyOverLimit_ = true;
        response_.body.clear();
        response_.body.shrink_to_fit();
        return false;
    }
    response_.body.append(chunk);
    return true;
}

void ResponseReader::CommitPendingField() {
    if (!hasPending_) return;
    response_.headers.Add(pendingName_, pendingValue_);
    hasPending_ = false;
}

HttpResponse ResponseReader::Take() {
    CommitPendingField();
    HttpResponse out = std::move(response_);
    response_ = HttpResponse{};
    bodyOverLimit_ = false;
    return out;
}

}  // namespace engine
