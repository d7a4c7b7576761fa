// ResponseReader: status lines, fields as libcurl delivers them, interim responses.
#include "net/ResponseReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Feeds a ResponseReader by hand with the header lines and body chunks of a transfer, then checks
// the HttpResponse that Take hands over. ParseStatusLine, tested first and on its own, gives 0 for
// a line that is not a status line. A new status line starts the response over, which is how the
// headers of an interim answer vanish. BodyChunk returns false once the body passes its limit, and
// Take leaves the reader empty for the next response while that limit stays.
TEST(ResponseReaderTest, ParsesStatusLines) {
    // The code must have exactly three digits, so "20" and "2000" both give 0. So does "099",
    // which has three digits but lies below 100. The reason text may be missing, as in "HTTP/1.1
    // 503".
    const std::pair<std::string_view, int> cases[] = {
        {"HTTP/1.1 200 OK\r\n", 200},
        {"HTTP/1.0 404 Not Found\r\n", 404},
        {"HTTP/2 204\r\n", 204},
        {"HTTP/1.1 503\r\n", 503},
        {"HTTP/1.1 20 OK\r\n", 0},
        {"HTTP/1.1 2000 OK\r\n", 0},
        {"HTTP/1.1 abc\r\n", 0},
        {"Content-Type: text/plain\r\n", 0},
        {"", 0},
        {"HTTP/1.1\r\n", 0},
        {"HTTP/ 200 OK\r\n", 0},
        {"HTTP/1.1 099 Low\r\n", 0},
        {"HTTPS/1.1 200 OK\r\n", 0},
        {"HTTP/x 200 OK\r\n", 0},
    };
    for (const auto& [line, status] : cases) EXPECT_EQ(ParseStatusLine(line), status) << line;
}

TEST(ResponseReaderTest, ReadsFieldsTrimmedAndFindsThemInAnyCase) {
    ResponseReader reader;
    for (const char* line : {"HTTP/1.1 200 OK\r\n", "access-token:  abc123 \r\n", "Client:x\r\n", "uid: \r\n",
                             "X-Folded: first\r\n", "   second\r\n", "no colon here\r\n", "\r\n"}) {
        reader.HeaderLine(line);
    }
    reader.BodyChunk("hel");
    reader.BodyChunk("lo");
    HttpResponse response = reader.Take();
    EXPECT_EQ(response.statusCode, 200);
    ASSERT_TRUE(response.headers.Find("Access-Token"));
    EXPECT_EQ(*response.headers.Find("Access-Token"), "abc123");
    EXPECT_EQ(*response.headers.Find("CLIENT"), "x");
    EXPECT_EQ(*response.headers.Find("uid"), "");
    EXPECT_EQ(*response.headers.Find("x-folded"), "first second");
    // Four fields remain from the eight lines: the status line, the line without a colon and the
    // blank line add none, and "   second" joins the field before it with a single space.
    EXPECT_EQ(response.headers.Size(), 4u);
    EXPECT_EQ(response.body, "hello");
}

TEST(ResponseReaderTest, DropsMalformedFields) {
    ResponseReader reader;
    // A bad continuation spoils the field it belongs to: "X-Folded: a" is fine alone, but the
    // control byte in the line after it removes the whole field.
    for (const char* line :
         {"HTTP/1.1 200 OK\r\n", "\rX-Cr: 1\r\n", "Bad Name: 1\r\n", "Spaced : 1\r\n", ": no name\r\n",
          "X-Value: a\rb\r\n", "X-Folded: a\r\n", " b\x01\r\n", "X-Good: yes\r\n"}) {
        reader.HeaderLine(line);
    }
    const HttpResponse response = reader.Take();
    ASSERT_EQ(response.headers.Size(), 1u);
    EXPECT_EQ(*response.headers.Find("X-Good"), "yes");
}

TEST(ResponseReaderTest, KeepsOnlyTheFinalResponsesHeaders) {
    ResponseReader reader;
    // Both responses go through the same reader without a Take between them, so the second status
    // line alone has to clear what the first one left.
    for (const char* line : {"HTTP/1.1 100 Continue\r\n", "X-Interim: yes\r\n", "\r\n",
                             "HTTP/1.1 201 Created\r\n", "Location: /items/1\r\n", "\r\n"}) {
        reader.HeaderLine(line);
    }
    const HttpResponse response = reader.Take();
    EXPECT_EQ(response.statusCode, 201);
    EXPECT_FALSE(response.headers.Contains("X-Interim"));
    EXPECT_TRUE(response.headers.Contains("location"));
}

TEST(ResponseReaderTest, ABodyPastItsLimitIsDroppedWholeAndTheRestRefused) {
    const struct {
        const char* name;
        std::size_t limit;
        std::vector<std::string_view> chunks;
        size_t chunksTaken;  // before the first refusal
        const char* body;    // when none was refused
    } cases[] = {
        {"no limit", 0, {"abc", "def"}, 2, "abcdef"},
        {"exactly the limit", 6, {"abc", "def"}, 2, "abcdef"},
        {"one byte over", 5, {"abc", "def", "g"}, 1, ""},
        {"the first chunk over", 2, {"abc", "d"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResponseReader reader;
        reader.LimitBody(c.limit);
        reader.HeaderLine("HTTP/1.1 200 OK\r\n");
        size_t taken = 0;
        while (taken < c.chunks.size() && reader.BodyChunk(c.chunks[taken])) ++taken;
        EXPECT_EQ(taken, c.chunksTaken);
        // A refusal lasts. In "one byte over" the limit is 5: "abc" is taken, "def" would make 6
        // and is refused, and "g" is refused too, although 3 + 1 would fit.
        for (size_t i = taken + 1; i < c.chunks.size(); ++i) EXPECT_FALSE(reader.BodyChunk(c.chunks[i]));
        EXPECT_EQ(reader.BodyOverLimit(), taken < c.chunks.size());
        const HttpResponse response = reader.Take();
        // Chunks taken before the refusal are dropped as well, so "abc" does not survive as half a
        // body.
        EXPECT_EQ(response.body, taken < c.chunks.size() ? "" : c.body);
        // The next response starts afresh, under the same limit.
        EXPECT_FALSE(reader.BodyOverLimit());
        EXPECT_EQ(reader.BodyLimit(), c.limit);
    }
}

TEST(ResponseReaderTest, TakeLeavesTheReaderEmpty) {
    ResponseReader reader;
    reader.HeaderLine("HTTP/1.1 200 OK\r\n");
    reader.HeaderLine("A: b\r\n");
    reader.BodyChunk("x");
    (void)reader.Take();
    const HttpResponse again = reader.Take();
    EXPECT_EQ(again.statusCode, 0);
    EXPECT_TRUE(again.headers.Empty());
    EXPECT_TRUE(again.body.empty());
}

}  // namespace
}  // namespace engine
