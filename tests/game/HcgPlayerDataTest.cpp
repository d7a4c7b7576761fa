// The progress record over the real prefs.json: its stored text byte for byte, the
// write-through changes, one key per environment, and damaged stored text.
#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "game/HcgPlayerData.h"
#include "shell/KivConst.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Ostrel {
namespace {

using Environment = KivConst::Environment;

// Checks the progress record against a real prefs.json in a temporary directory, one directory per
// test. The record lives in memory, its changing calls write it through to Prefs as JSON text
// under a key that begins with the environment's name, and Load replaces the memory copy with the
// stored one. Tests therefore look at three places: the instance, the pending changes in Prefs and
// the file itself. Setting a field on Instance directly changes memory only.
class HcgPlayerDataTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the directory exists by now. The environment
    // is fixed because it decides the key that the tests look up.
    HcgPlayerDataTest() {
        engine::StoragePaths::SetDataDirectory(dir.Path());
        KivConst::OverrideBuildEnvironment(Environment::Production);
    }
    // Both settings are static and outlive the test, so they are put back for whatever runs next
    // in the process.
    ~HcgPlayerDataTest() override {
        KivConst::OverrideBuildEnvironment(std::nullopt);
        engine::StoragePaths::SetDataDirectory({});
    }

    // What a restarted app would read from the file.
    std::string StoredOnDisk(const std::string& key) {
        // The flush must come first; a separate store then reads the file, so the answer cannot
        // come from what Prefs holds in memory. A key that was never written gives an empty
        // string.
        engine::Prefs::FlushDurably();
        return engine::KeyValueStore(dir / "prefs.json").GetString(key);
    }

    // Declared before the engine and so destroyed after it.
    testing_support::TempDirectory dir;
    engine::Engine engine;
};

TEST_F(HcgPlayerDataTest, FirstStartIsANewRecordAndWritesNothing) {
    const HcgPlayerData& record = HcgPlayerData::Instance();
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.highScore, 0);
    EXPECT_EQ(record.coin, 0);
    // Reading the record must not create it: there is no key and nothing waiting to be written.
    EXPECT_FALSE(engine::Prefs::HasKey("Production_HcgPlayerData"));
    EXPECT_FALSE(engine::Prefs::Store().HasPendingChanges());
}

// Stands outside the fixture because it needs two engines one after the other, the first gone
// before the second begins.
TEST(HcgPlayerDataRunTest, AnUnsavedChangeEndsWithItsEngineAndTheNextLoadsTheStoredRecord) {
    testing_support::TempDirectory dir;
    engine::StoragePaths::SetDataDirectory(dir.Path());
    {
        engine::Engine first;
        // Saved at once, while the level is still 1; the 42 set after it is never saved.
        HcgPlayerData::EarnCoin(5);
        HcgPlayerData::Instance().level = 42;
    }
    engine::Engine second;
    EXPECT_EQ(HcgPlayerData::Instance().coin, 5);
    EXPECT_EQ(HcgPlayerData::Instance().level, 1) << "the first engine's record in memory is gone";
    // There is no fixture destructor here to put the directory back.
    engine::StoragePaths::SetDataDirectory({});
}

TEST_F(HcgPlayerDataTest, SaveStoresTheCompactRecordAndFlushesAtOnce) {
    HcgPlayerData::Save();
    EXPECT_EQ(StoredOnDisk("Production_HcgPlayerData"), R"({"level":1,"highScore":0,"coin":0,"hasSteered":false})");
    std::string file;
    engine::ReadWholeFile(dir / "prefs.json", file);
    // The record is kept as a string inside the outer JSON, so its quotes are escaped. Comparing
    // whole texts also fixes the member order and the absence of spaces.
    EXPECT_EQ(file, R"({"Production_HcgPlayerData":"{\"level\":1,\"highScore\":0,\"coin\":0,\"hasSteered\":false}"})");
}

TEST_F(HcgPlayerDataTest, LevelClearIsStoredAndSeenAfterARestart) {
    HcgPlayerData::LevelClear();
    HcgPlayerData::LevelClear();
    // Each clear adds one: 1, 2, 3.
    EXPECT_EQ(StoredOnDisk("Production_HcgPlayerData"), R"({"level":3,"highScore":0,"coin":0,"hasSteered":false})");
    HcgPlayerData::Instance().level = 99;  // unsaved in-memory change, dropped by Load
    HcgPlayerData::Load();
    EXPECT_EQ(HcgPlayerData::Instance().level, 3);
}

TEST_F(HcgPlayerDataTest, RegisterScoreSavesTiesAndHigherScoresOnly) {
    EXPECT_TRUE(HcgPlayerData::RegisterScore(0));  // a first 0 against a best of 0 is a record
    EXPECT_TRUE(HcgPlayerData::RegisterScore(50));
    const std::string before = StoredOnDisk("Production_HcgPlayerData");
    EXPECT_EQ(before, R"({"level":1,"highScore":50,"coin":0,"hasSteered":false})");

    // The unchanged file time shows that the lower score wrote nothing, and the check for pending
    // changes shows that no write is merely waiting.
    const auto fileTime = std::filesystem::last_write_time(dir / "prefs.json");
    EXPECT_FALSE(HcgPlayerData::RegisterScore(49));
    EXPECT_EQ(HcgPlayerData::Instance().highScore, 50);
    EXPECT_EQ(std::filesystem::last_write_time(dir / "prefs.json"), fileTime);
    EXPECT_FALSE(engine::Prefs::Store().HasPendingChanges());

    // A tie counts as a record and returns true, though the stored text stays the same.
    EXPECT_TRUE(HcgPlayerData::RegisterScore(50));
    EXPECT_EQ(StoredOnDisk("Production_HcgPlayerData"), before);
}

TEST_F(HcgPlayerDataTest, EarnCoinAddsAnyAmountAndWrapsLikeA32BitInteger) {
    HcgPlayerData::EarnCoin(30);
    // No lower bound is applied: 30 - 40 leaves -10.
    HcgPlayerData::EarnCoin(-40);
    EXPECT_EQ(StoredOnDisk("Production_HcgPlayerData"), R"({"level":1,"highScore":0,"coin":-10,"hasSteered":false})");
    HcgPlayerData::Instance().coin = INT_MAX;
    HcgPlayerData::EarnCoin(1);
    // Overflow of a signed int is undefined in C++, so this result cannot be left to a plain int
    // addition.
    EXPECT_EQ(HcgPlayerData::Instance().coin, INT_MIN);
}

// A missing hasSteered is the one gap that is accepted silently; a record without highScore or
// coin counts as damaged, as the table of damaged texts shows.
TEST_F(HcgPlayerDataTest, ARecordWrittenBeforeTheSteeringFlagLoadsWithItsThreeFieldsAndNoComplaint) {
    engine::Prefs::SetString("Production_HcgPlayerData", R"({"level":4,"highScore":17,"coin":9})");
    testing_support::LogCapture log;
    HcgPlayerData::Load();
    EXPECT_EQ(HcgPlayerData::Instance().level, 4);
    EXPECT_EQ(HcgPlayerData::Instance().highScore, 17);
    EXPECT_EQ(HcgPlayerData::Instance().coin, 9);
    EXPECT_FALSE(HcgPlayerData::Instance().hasSteered);
    EXPECT_TRUE(log.errors.empty());
    // A damaged record leaves a copy of its text in this directory, so finding only the store and
    // its lock file means that the old record was taken as sound.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename() == "prefs.json.lock") continue;  // beside the store once it has written
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "nothing is kept aside";
    }
}

TEST_F(HcgPlayerDataTest, MarkSteeredIsStoredOnceAndSeenAfterARestart) {
    HcgPlayerData::MarkSteered();
    EXPECT_EQ(StoredOnDisk("Production_HcgPlayerData"), R"({"level":1,"highScore":0,"coin":0,"hasSteered":true})");
    const auto fileTime = std::filesystem::last_write_time(dir / "prefs.json");
    HcgPlayerData::MarkSteered();
    // Even a forced flush leaves the file time alone, so the second call had nothing to store.
    engine::Prefs::FlushDurably();
    EXPECT_EQ(std::filesystem::last_write_time(dir / "prefs.json"), fileTime);
    HcgPlayerData::Load();
    EXPECT_TRUE(HcgPlayerData::Instance().hasSteered);
}

TEST_F(HcgPlayerDataTest, EachEnvironmentHasItsOwnRecord) {
    KivConst::OverrideBuildEnvironment(Environment::Develop);
    // Switching the environment changes the key, but the record in memory is still the previous
    // one until it is loaded again.
    HcgPlayerData::Load();
    HcgPlayerData::EarnCoin(5);
    KivConst::OverrideBuildEnvironment(Environment::Staging);
    HcgPlayerData::Load();
    // The 5 coins earned under Develop must not show here.
    EXPECT_EQ(HcgPlayerData::Instance().coin, 0);
    HcgPlayerData::LevelClear();

    EXPECT_EQ(StoredOnDisk("Develop_HcgPlayerData"), R"({"level":1,"highScore":0,"coin":5,"hasSteered":false})");
    EXPECT_EQ(StoredOnDisk("Staging_HcgPlayerData"), R"({"level":2,"highScore":0,"coin":0,"hasSteered":false})");
    EXPECT_EQ(StoredOnDisk("Production_HcgPlayerData"), "");
}

TEST_F(HcgPlayerDataTest, DamagedStoredTextGivesOneErrorLineAndDefaultsForTheBadFields) {
    const struct {
        const char* stored;
        int level, highScore, coin;
        // Null means that the text is accepted without an error.
        const char* problem;
    } cases[] = {
        {"not json", 1, 0, 0, "not valid JSON"},
        {"[3,4,5]", 1, 0, 0, "not a JSON object"},
        {R"({"level":7})", 7, 0, 0, "missing member \"highScore\"; missing member \"coin\""},
        {R"({"level":"7","highScore":12,"coin":3.5})", 1, 12, 0,
         "member \"level\" is not an integer in range; member \"coin\" is not an integer in range"},
        {R"({"level":4,"highScore":5,"coin":6,"extra":true})", 4, 5, 6, nullptr},
        {R"({"level":4,"highScore":5,"coin":6,"hasSteered":1})", 4, 5, 6, "member \"hasSteered\" is not a boolean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A directory for each case keeps the stored record and the kept copy of one case out of
        // the next.
        testing_support::TempDirectory caseDir;
        engine::StoragePaths::SetDataDirectory(caseDir.Path());
        engine::Prefs::SetString("Production_HcgPlayerData", c.stored);
        // Starts after the damaged text is written, so it captures only what comes from Load on.
        testing_support::LogCapture log;
        HcgPlayerData::Load();
        EXPECT_EQ(HcgPlayerData::Instance().level, c.level);
        EXPECT_EQ(HcgPlayerData::Instance().highScore, c.highScore);
        EXPECT_EQ(HcgPlayerData::Instance().coin, c.coin);
        if (!c.problem) {
            EXPECT_TRUE(log.errors.empty());
            continue;
        }
        ASSERT_EQ(log.errors.size(), 1u);
        const std::string start = std::string("HcgPlayerData: the record stored under \"Production_HcgPlayerData\" is "
                                              "damaged (") +
                                  c.problem + "); its bad fields start from their defaults; its text is kept in ";
        // Finding the text at position 0 means that the line begins with it. This has to hold
        // before the rest of the line can be cut off as the path of the kept copy.
        ASSERT_EQ(log.errors[0].rfind(start, 0), 0u) << log.errors[0];
        // The damaged text outlives the next save, which replaces it in the store.
        const std::filesystem::path kept = log.errors[0].substr(start.size());
        HcgPlayerData::Save();
        std::string text;
        ASSERT_TRUE(engine::ReadWholeFile(kept, text));
        // The copy has the form of the whole store, so the damaged text is found under its key,
        // unchanged even after the save.
        EXPECT_EQ(nlohmann::json::parse(text).at("Production_HcgPlayerData"), c.stored);
        EXPECT_EQ(kept.parent_path(), caseDir.Path());
    }
    // The last case's directory is gone by now, so the path goes back to the fixture's own.
    engine::StoragePaths::SetDataDirectory(dir.Path());
}

}  // namespace
}  // namespace Ostrel
