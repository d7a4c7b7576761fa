// HttpHeaders: ordered fields with case-insensitive names.
#include "engine/net/HttpHeaders.h"

#include <algorithm>

namespace engine {

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// Passing both ends of b makes names of different length unequal, rather than reading past the
// shorter one.
bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Overwrites the first match in place, keeping its position and stored spelling; later duplicates
// made by Add stay as they are.
void HttpHeaders::Set(std::string_view name, std::string_view value) {
    for (Field& field : fields_) {
        if (NamesEqual(field.first, name)) {
            field.second = value;
            return;
        }
    }
    Add(name, value);
}

void HttpHeaders::Add(std::string_view name, std::string_view value) { fields_.emplace_back(name, value); }

// With duplicates the earliest added value is found; null means absent, while a present but empty
// value gives a non-null pointer.
const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const Field& field : fields_) {
        if (NamesEqual(field.first, name)) return &field.second;
    }
    return nullptr;
}

}  // namespace engine
