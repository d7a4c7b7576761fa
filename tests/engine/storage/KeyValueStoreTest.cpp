// The key-value store over a real prefs.json: file format, pending writes, flushing,
// and what happens to a file that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::TempDirectory;

std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    ReadWholeFile(file, text);
    return text;
}

void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with("prefs.json.damaged-")) found.push_back(entry.path());
    }
    return found;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempDirectory dir;
    std::filesystem::path file = dir / "prefs.json";
    LogCapture log;
};

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStore) {
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a"), "");
    EXPECT_EQ(store.GetString("a", "none"), "none");
    EXPECT_EQ(store.GetInt("a", 7), 7);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(KeyValueStoreTest, FlushWritesOneJsonObjectOfStringsAndIntegers) {
    {
        KeyValueStore store(file);
        store.SetString("Production_HcgPlayerData", R"({"level":2})");
        store.SetInt("Production-AudioVolume", 3);
        store.SetString("japanese", "クリア");
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadText(file),
              R"({"Production-AudioVolume":3,"Production_HcgPlayerData":"{\"level\":2}","japanese":"クリア"})");
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetString("Production_HcgPlayerData"), R"({"level":2})");
    EXPECT_EQ(reopened.GetInt("Production-AudioVolume"), 3);
    EXPECT_EQ(reopened.GetString("japanese"), "クリア");
}

TEST_F(KeyValueStoreTest, WritesStayInMemoryUntilFlush) {
    KeyValueStore store(file);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(store.Flush());
    store.SetInt("a", 2);
    EXPECT_EQ(ReadText(file), R"({"a":1})");
    EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, DestroyingTheStoreFlushes) {
    KeyValueStore(file).SetInt("a", 5);
    EXPECT_EQ(KeyValueStore(file).GetInt("a"), 5);
}

TEST_F(KeyValueStoreTest, ValuesOfTheOtherKindReadAsTheFallback) {
    KeyValueStore store(file);
    store.SetString("text", "12");
    store.SetInt("number", 12);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("number", "-"), "-");
    store.SetInt("text", 3);  // a set replaces the kind too
    EXPECT_EQ(store.GetInt("text"), 3);
}

TEST_F(KeyValueStoreTest, DeleteRemovesKeysFromTheFileAtTheNextFlush) {
    KeyValueStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Flush();
    store.DeleteKey("a");
    store.Flush();
    EXPECT_EQ(ReadText(file), R"({"b":2})");
    store.DeleteAll();
    store.Flush();
    EXPECT_EQ(ReadText(file), "{}");
}

TEST_F(KeyValueStoreTest, UnusableFileIsKeptAsideWithOneErrorLineAndTheStoreStartsEmpty) {
    const struct {
        const char* name;
        const char* content;
        const char* problem;
    } cases[] = {
        {"torn", R"({"a":1,"b":"x)", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array", "[1,2]", "not a JSON object"},
        {"nested value", R"({"a":{"b":1}})", "neither text nor a 32-bit integer"},
        {"too large", R"({"a":4294967296})", "neither text nor a 32-bit integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory caseDir;
        const auto caseFile = caseDir / "prefs.json";
        WriteText(caseFile, c.content);
        LogCapture caseLog;
        {
            KeyValueStore store(caseFile);
            EXPECT_FALSE(store.HasKey("a"));
            ASSERT_EQ(caseLog.errors.size(), 1u);
            EXPECT_NE(caseLog.errors[0].find(caseFile.string()), std::string::npos);
            EXPECT_NE(caseLog.errors[0].find(c.problem), std::string::npos) << caseLog.errors[0];
            store.SetInt("fresh", 1);
        }
        const auto aside = SetAsideFiles(caseDir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), c.content);
        EXPECT_NE(caseLog.errors[0].find(aside[0].string()), std::string::npos);
        EXPECT_EQ(ReadText(caseFile), R"({"fresh":1})");
    }
}

TEST_F(KeyValueStoreTest, FailedFlushKeepsTheChangesPending) {
    std::filesystem::create_directory(dir / "blocked");
    const auto blockedFile = dir / "blocked" / "prefs.json";
    KeyValueStore store(blockedFile);
    store.SetInt("a", 1);
    std::filesystem::create_directory(dir / "blocked" / "prefs.json.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(log.errors.size(), 1u);
    std::filesystem::remove(dir / "blocked" / "prefs.json.tmp");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadText(blockedFile), R"({"a":1})");
}

TEST_F(KeyValueStoreTest, PrefsFollowTheDataDirectory) {
    TempDirectory other;
    StoragePaths::SetDataDirectory(dir.Path());
    Prefs::SetInt("a", 1);
    StoragePaths::SetDataDirectory(other.Path());
    EXPECT_FALSE(Prefs::HasKey("a"));  // switching flushed the first store
    Prefs::SetInt("a", 2);
    Prefs::Flush();
    StoragePaths::SetDataDirectory(dir.Path());
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(ReadText(other / "prefs.json"), R"({"a":2})");
    StoragePaths::SetDataDirectory({});
}

TEST(StoragePathsTest, DataDirectoryOverrideAlsoHoldsTheCache) {
    StoragePaths::SetDataDirectory("/tmp/somewhere");
    EXPECT_EQ(StoragePaths::DataDirectory(), std::filesystem::path("/tmp/somewhere"));
    EXPECT_EQ(StoragePaths::CacheDirectory(), std::filesystem::path("/tmp/somewhere/cache"));
    StoragePaths::SetDataDirectory({});
    EXPECT_EQ(StoragePaths::DataDirectory().filename(), "phase-runner");
}

}  // namespace
}  // namespace engine
