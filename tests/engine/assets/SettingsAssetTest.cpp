// Settings assets by name: found under the asset roots, one clear error line otherwise.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::TempDirectory;

// Loads settings assets by name from two temporary asset roots and checks the values and the
// logged error lines. The fixture installs both roots before a test and removes them afterwards. A
// test writes JSON files under a root's settings folder and loads them through Assets, either as
// plain JSON or as a record whose members JsonFields lists. The member initialisers of that record
// are the values expected back where a member cannot be read.
struct Sample {
    std::string title = "none";
    int count = 0;
    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"title", &Sample::title}, JsonField{"count", &Sample::count}};
    }
};

class SettingsAssetTest : public ::testing::Test {
protected:
    // The order given here is the search order, first before second. The roots are static state
    // shared by the whole process, so the destructor clears them.
    SettingsAssetTest() { AssetRoots::Set({first.Path(), second.Path()}); }
    ~SettingsAssetTest() override { AssetRoots::Set({}); }

    static void Write(const TempDirectory& root, const std::string& name, std::string_view text) {
        std::filesystem::create_directories(root / "settings");
        // The stream is a temporary, so the file is flushed and closed before a test loads it.
        std::ofstream(root / "settings" / (name + ".json")) << text;
    }

    TempDirectory first;
    TempDirectory second;
    LogCapture log;
};

TEST_F(SettingsAssetTest, EarlierRootWins) {
    Write(first, "Sample", R"({"title":"first","count":1})");
    Write(second, "Sample", R"({"title":"second","count":2})");
    Write(second, "Other", R"({"title":"other","count":3})");
    EXPECT_EQ(Assets::LoadSettings<Sample>("Sample")->title, "first");
    // The first root has no such file, so the search must go on to the second.
    EXPECT_EQ(Assets::LoadSettings<Sample>("Other")->count, 3);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SettingsAssetTest, MissingOrInvalidAssetIsOneLineNamingFileAndProblem) {
    Write(first, "Torn", "{\n  \"title\": \"a\",\n  \"count\": \n");
    Write(first, "List", "[1, 2]");
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"Absent", "assets: settings asset \"Absent\" not found: no settings/Absent.json under the asset roots"},
        {"Torn", "assets: settings asset " + (first / "settings" / "Torn.json").string() +
                     " is not valid JSON (at line 4, column 1)"},
        {"List", "assets: settings asset " + (first / "settings" / "List.json").string() + " is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture caseLog;
        EXPECT_FALSE(Assets::LoadSettings(c.name));
        EXPECT_FALSE(Assets::LoadSettings<Sample>(c.name));
        // Looked for again at each access, it is said the first time only.
        EXPECT_EQ(caseLog.errors, (std::vector<std::string>{c.line}));
    }
}

TEST_F(SettingsAssetTest, IncompleteRecordKeepsDefaultsAndNamesTheMembers) {
    // One member is absent and the other has the wrong type: both problems share one line, and the
    // record still comes back.
    Write(first, "Sample", R"({"count":"three"})");
    const auto sample = Assets::LoadSettings<Sample>("Sample");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->title, "none");
    EXPECT_EQ(sample->count, 0);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"assets: settings asset " +
                                                    (first / "settings" / "Sample.json").string() +
                                                    ": missing member \"title\"; member \"count\" is not an "
                                                    "integer in range"}));
}

}  // namespace
}  // namespace engine
