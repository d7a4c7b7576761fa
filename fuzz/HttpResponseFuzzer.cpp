// Fuzzes the HTTP client's reading of a response: the input is cut into header lines
// up to the first empty line (as libcurl hands them over, status lines included) and
// the rest is body, delivered in two chunks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/ResponseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::ResponseReader reader;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end == std::string_view::npos ? input.size() : end + 1);
        input.remove_prefix(line.size());
        reader.HeaderLine(line);
        if (line == "\r\n" || line == "\n") break;
    }
    reader.BodyChunk(input.substr(0, input.size() / 2));
    reader.BodyChunk(input.substr(input.size() / 2));
    const int status = reader.StatusCode();
    if (status != 0 && (status < 100 || status > 999)) std::abort();
    const engine::HttpResponse response = reader.Take();
    for (const auto& [name, value] : response.headers) {
        // A field never carries a line break or a colon in its name.
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos) std::abort();
        if (value.find_first_of("\r\n") != std::string::npos) std::abort();
        if (response.headers.Find(name) == nullptr) std::abort();
    }
    (void)response.headers.Find("access-token");
    return 0;
}
