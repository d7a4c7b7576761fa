// JSON of a record's fields: declaration order, compact text, and reading text that is
// not a complete record without throwing.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/JsonRecord.h"

namespace engine {
namespace {

// Checks ToJson and ReadJson on two small records, one nested in the other. Each record lists its
// members once in JsonFields, and that list drives both directions: it gives the order of writing,
// and the names and types expected in reading. Reading fills an existing object and returns a
// report, so the tests look at the report and at what the object holds afterwards.
struct Inner {
    int x = 0;
    static constexpr auto JsonFields() { return std::tuple{JsonField{"x", &Inner::x}}; }
};

// Declared in an order that is not alphabetical, so a sorted writer would show.
struct Sample {
    int zeta = 1;
    std::string alpha = "a";
    bool mid = false;
    double ratio = 0.5;
    std::vector<int> list;
    Inner inner;
    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"zeta", &Sample::zeta},   JsonField{"alpha", &Sample::alpha},
                          JsonField{"mid", &Sample::mid},     JsonField{"ratio", &Sample::ratio},
                          JsonField{"list", &Sample::list},   JsonField{"inner", &Sample::inner}};
    }
};

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderWithoutWhiteSpace) {
    Sample sample;
    sample.list = {3, 1};
    sample.inner.x = 9;
    sample.alpha = "\"クリア\"";
    EXPECT_EQ(ToJson(sample),
              R"({"zeta":1,"alpha":"\"クリア\"","mid":false,"ratio":0.5,"list":[3,1],"inner":{"x":9}})");
}

TEST(JsonRecordTest, ReadsBackWhatItWrote) {
    Sample written;
    written.zeta = -4;
    written.alpha = "b";
    written.mid = true;
    written.list = {7};
    written.inner.x = 2;
    Sample read;
    const JsonReadReport report = ReadJson(ToJson(written), read);
    EXPECT_TRUE(report.Ok()) << report.Summary();
    // Sample has no equality operator, so the two records are compared through their JSON text.
    EXPECT_EQ(ToJson(read), ToJson(written));
}

TEST(JsonRecordTest, BadTextKeepsTheFieldsItCannotReadAndNamesThem) {
    // Each row gives a text, the whole summary expected, and the two fields that differ between
    // rows. A bad member does not stop the reading: with zeta 3000000000, above the int limit of
    // 2147483647, zeta stays 1 but inner.x is still read as 1.
    const struct {
        const char* name;
        const char* text;
        const char* summary;
        int zeta;    // the field read, or its default 1
        int innerX;  // the nested field read, or its default 0
    } cases[] = {
        {"not JSON", "{\"zeta\":", "not valid JSON", 1, 0},
        {"empty", "", "not valid JSON", 1, 0},
        {"not an object", "[1]", "not a JSON object", 1, 0},
        {"wrong type", R"({"zeta":"2","alpha":"a","mid":false,"ratio":1,"list":[],"inner":{"x":1}})",
         "member \"zeta\" is not an integer in range", 1, 1},
        {"out of range", R"({"zeta":3000000000,"alpha":"a","mid":false,"ratio":1,"list":[],"inner":{"x":1}})",
         "member \"zeta\" is not an integer in range", 1, 1},
        {"fraction for integer", R"({"zeta":2.5,"alpha":"a","mid":false,"ratio":1,"list":[],"inner":{"x":1}})",
         "member \"zeta\" is not an integer in range", 1, 1},
        {"missing members", R"({"zeta":5})",
         "missing member \"alpha\"; missing member \"mid\"; missing member \"ratio\"; missing member \"list\"; "
         "missing member \"inner\"",
         5, 0},
        {"bad element and bad nested", R"({"zeta":6,"alpha":"a","mid":0,"ratio":1,"list":[1,"2"],"inner":{}})",
         "member \"mid\" is not a boolean; member \"list\" is not an array of the right elements; "
         "member \"inner\" is not a complete object",
         6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sample sample;
        const JsonReadReport report = ReadJson(c.text, sample);
        EXPECT_FALSE(report.Ok());
        EXPECT_EQ(report.Summary(), c.summary);
        EXPECT_EQ(sample.zeta, c.zeta);
        // Rows that hold alpha give it the default value "a", so one expectation fits both the
        // rows that read it and those that do not.
        EXPECT_EQ(sample.alpha, "a");
        // In the last row the list is [1,"2"]. The good first element must not be left behind when
        // the second one fails.
        EXPECT_TRUE(sample.list.empty());
        EXPECT_EQ(sample.inner.x, c.innerX);
    }
}

TEST(JsonRecordTest, UnknownMembersAreIgnored) {
    Inner inner;
    EXPECT_TRUE(ReadJson(R"({"x":3,"extra":[1]})", inner).Ok());
    EXPECT_EQ(inner.x, 3);
}

}  // namespace
}  // namespace engine
