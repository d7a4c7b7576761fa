// The key-value store over a real prefs.json: file format, pending writes, flushing,
// and what happens to a file that cannot be used.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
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

// Does not report a failed read; it shows up in the caller's comparison of the text.
std::string ReadText(const std::filesystem::path& file) {
    std::string text;
    ReadWholeFile(file, text);
    return text;
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line runs. Existing content is replaced.
void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Matches by prefix, since the rest of the name differs from file to file. Directory order is
// unspecified, so callers rely on the count or on a set and not on positions among several.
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
    // Initialised from dir, so it has to stay declared after it.
    std::filesystem::path file = dir / "prefs.json";
    LogCapture log;
};

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStore) {
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a"), "");
    EXPECT_EQ(store.GetString("a", "none"), "none");
    EXPECT_EQ(store.GetInt("a", 7), 7);
    // A missing file is a normal first start and is not logged, unlike an existing file with
    // nothing in it, which counts as damaged.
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
    // The keys come out sorted by byte and not in the order they were set: "Production-" stands
    // before "Production_" because '-' is 0x2D and '_' is 0x5F. Text outside ASCII is written as
    // plain UTF-8, and a record that is itself JSON stays a string with its quotes escaped.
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
    // A second store on the same file sees the flushed 1, while the first one still holds 2 in
    // memory.
    EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, DestroyingTheStoreFlushes) {
    // The temporary store dies at the end of this statement, so its destructor has written the
    // file before the next line opens it.
    KeyValueStore(file).SetInt("a", 5);
    EXPECT_EQ(KeyValueStore(file).GetInt("a"), 5);
}

TEST_F(KeyValueStoreTest, ValuesOfTheOtherKindReadAsTheFallback) {
    KeyValueStore store(file);
    store.SetString("text", "12");
    store.SetInt("number", 12);
    // The text "12" is not converted, although it reads as a number; the fallback is used just as
    // for a missing key.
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
    // Clearing the store is a pending change like any other: the flush writes an empty object and
    // leaves the file in place.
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory caseDir;
        const auto caseFile = caseDir / "prefs.json";
        WriteText(caseFile, c.content);
        // A capture for each case, so the count of one error line is not mixed up with the cases
        // before it.
        LogCapture caseLog;
        {
            KeyValueStore store(caseFile);
            EXPECT_FALSE(store.HasKey("a"));
            // An ASSERT, because the lines below index the first error.
            ASSERT_EQ(caseLog.errors.size(), 1u);
            EXPECT_NE(caseLog.errors[0].find(caseFile.string()), std::string::npos);
            EXPECT_NE(caseLog.errors[0].find(c.problem), std::string::npos) << caseLog.errors[0];
            // Never flushed by hand: the end of this scope writes it to the original path, which
            // is free again once the damaged file has been set aside.
            store.SetInt("fresh", 1);
        }
        const auto aside = SetAsideFiles(caseDir.Path());
        ASSERT_EQ(aside.size(), 1u);
        // The content is kept byte for byte, so nothing is lost to the fresh file that takes its
        // place.
        EXPECT_EQ(ReadText(aside[0]), c.content);
        // The one error line has to name both paths, the file that was refused and the place where
        // it is kept.
        EXPECT_NE(caseLog.errors[0].find(aside[0].string()), std::string::npos);
        EXPECT_EQ(ReadText(caseFile), R"({"fresh":1})");
    }
}

TEST_F(KeyValueStoreTest, BadValuesAreDroppedOneByOneAndTheGoodOnesKept) {
    // Rules for a new case: the content must hold the player record at level 50, and the good
    // values must all be strings, since they are read back with GetString. Among the bad values,
    // 2.5 is dropped and not rounded, and 4294967296 is 2 to the power of 32, one more than 32
    // bits can hold.
    const struct {
        const char* name;
        const char* content;
        const char* badKeys;
        const char* good;  // every value that stays
    } cases[] = {
        {"a float", R"({"Production-AudioVolume":2.5,"Production_HcgPlayerData":"{\"level\":50}"})",
         R"("Production-AudioVolume")", R"({"Production_HcgPlayerData":"{\"level\":50}"})"},
        {"a key nobody wrote", R"({"Production_HcgPlayerData":"{\"level\":50}","x":{"b":1},"y":[1],"z":"t"})",
         R"("x", "y")", R"({"Production_HcgPlayerData":"{\"level\":50}","z":"t"})"},
        {"too large", R"({"Production_HcgPlayerData":"{\"level\":50}","big":4294967296,"a":"b"})", R"("big")",
         R"({"Production_HcgPlayerData":"{\"level\":50}","a":"b"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory caseDir;
        const auto caseFile = caseDir / "prefs.json";
        WriteText(caseFile, c.content);
        LogCapture caseLog;
        KeyValueStore store(caseFile);
        EXPECT_EQ(store.GetString("Production_HcgPlayerData"), R"({"level":50})");
        ASSERT_EQ(caseLog.errors.size(), 1u);
        EXPECT_NE(caseLog.errors[0].find(caseFile.string()), std::string::npos);
        // The keys are looked for as one quoted list, so two bad values such as "x" and "y" must
        // share a single error line.
        EXPECT_NE(caseLog.errors[0].find(c.badKeys), std::string::npos) << caseLog.errors[0];
        const auto aside = SetAsideFiles(caseDir.Path());
        ASSERT_EQ(aside.size(), 1u);
        // The copy set aside is the whole file as it was, good values included, while the store
        // goes on with the good ones.
        EXPECT_EQ(ReadText(aside[0]), c.content);
        EXPECT_NE(caseLog.errors[0].find(aside[0].string()), std::string::npos);

        // Read back after the report: the bad values are gone, the good ones all there.
        const nlohmann::json good = nlohmann::json::parse(c.good);
        // Gives the flush something to write. In the first case it also fills the very key whose
        // value was dropped.
        store.SetInt("Production-AudioVolume", 1);
        ASSERT_TRUE(store.Flush());
        nlohmann::json expected = good;
        expected["Production-AudioVolume"] = 1;
        // Compares parsed JSON, so neither key order nor spacing matters.
        EXPECT_EQ(nlohmann::json::parse(ReadText(caseFile)), expected);
        KeyValueStore reopened(caseFile);
        for (const auto& [key, value] : good.items()) EXPECT_EQ(reopened.GetString(key), value) << key;
        // Opening the rewritten file must add no error: the bad values have left the file and not
        // just the first store's memory.
        EXPECT_EQ(caseLog.errors.size(), 1u) << "said again: " << caseLog.errors.back();
    }
}

TEST_F(KeyValueStoreTest, DamagedFilesSetAsideInTheSameSecondKeepUniqueNames) {
    // None of the three texts is JSON, so each store sets its file aside. The texts differ so that
    // the set below shows a lost one: if a name were used twice, one content would have been
    // overwritten and the set would hold fewer than three.
    for (const char* content : {"first", "second", "third"}) {
        WriteText(file, content);
        KeyValueStore store(file);
    }
    std::set<std::string> kept;
    for (const auto& aside : SetAsideFiles(dir.Path())) kept.insert(ReadText(aside));
    EXPECT_EQ(kept, (std::set<std::string>{"first", "second", "third"}));
}

TEST_F(KeyValueStoreTest, KeepAsideCopiesOneValueToAFileOfItsOwn) {
    KeyValueStore store(file);
    // Half a JSON text on purpose: KeepAside does not need a readable value, and stores it as a
    // string inside a valid object.
    store.SetString("record", "{\"level\":");
    const auto first = store.KeepAside("record");
    const auto second = store.KeepAside("record");
    ASSERT_FALSE(first.empty());
    // A second call for the same key must not overwrite the first copy.
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadText(first), R"({"record":"{\"level\":"})");
    // An unknown key makes no file and gives an empty path.
    EXPECT_TRUE(store.KeepAside("absent").empty());
}

// What is not a regular file, or is too large, is never read: a FIFO would block the start
// for ever and a device or a huge file would fill the memory. It is set aside instead.
TEST_F(KeyValueStoreTest, OnlyARegularFileOfBoundedSizeIsRead) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    } cases[] = {
        {"fifo", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"device", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"huge", [](const std::filesystem::path& f) {
             WriteText(f, "{}");
             // One byte over the limit, so the test finds the boundary itself and not merely some
             // very large size.
             std::filesystem::resize_file(f, MaxReadBytes + 1);  // sparse: costs no disk
         },
         "larger than the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory caseDir;
        const auto caseFile = caseDir / "prefs.json";
        c.make(caseFile);
        // A child, so that a store that blocks or eats memory fails the test in seconds.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
#ifndef __SANITIZE_ADDRESS__  // its shadow memory needs more address space than any cap
            // Caps the child's address space at 1 GiB, so reading without end from the device
            // fails quickly and does not drain the machine.
            struct rlimit memory {1u << 30, 1u << 30};
            ::setrlimit(RLIMIT_AS, &memory);
#endif
            LogCapture childLog;
            KeyValueStore store(caseFile);
            const bool said = childLog.errors.size() == 1 && childLog.errors[0].find(c.problem) != std::string::npos;
            // _Exit skips destructors and exit handlers, so the child neither runs the rest of the
            // test program nor cleans up the folder the parent still needs. Code 0 means exactly
            // one error with the expected reason and an empty store; 3 means anything else.
            std::_Exit(said && !store.HasKey("a") ? 0 : 3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Covers both ways to fail: a wrong exit code, and a child ended by a signal such as the
        // alarm's, for which WIFEXITED is false.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        // Checked in the parent: the child's memory is gone, but what it did to the folder
        // remains.
        EXPECT_EQ(SetAsideFiles(caseDir.Path()).size(), 1u);
    }
}

TEST_F(KeyValueStoreTest, AFailingFlushIsSaidOnceAndRetriedUntilItWorks) {
    const auto folder = dir / "data";
    KeyValueStore store(folder / "prefs.json");
    store.SetInt("a", 1);
    // The store was opened while the folder did not exist, which is no error; the trouble begins
    // with the first flush.
    WriteText(folder, "");  // a file in the folder's place: nothing can be made inside it
    EXPECT_FALSE(store.Flush());
    // A new change between the failures shows that the later flush writes the newest value and not
    // the one that failed first.
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasPendingChanges());
    // Two failed flushes, one line: repeated attempts must not fill the log.
    EXPECT_EQ(log.errors.size(), 1u);
    std::filesystem::remove(folder);
    // With the obstacle gone, the flush makes the missing folder itself and writes what was still
    // pending.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadText(folder / "prefs.json"), R"({"a":2})");
}

TEST_F(KeyValueStoreTest, ALinkPlantedAtTheOldTemporaryNameIsNeverFollowed) {
    const auto target = dir / "target";
    WriteText(target, "precious");
    // A writer that opened this fixed name would write through the link and destroy the target's
    // text.
    std::filesystem::create_symlink(target, dir / "prefs.json.tmp");
    KeyValueStore store(file);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadText(target), "precious");
    // The link must not have been renamed into place either; the saved file has to be a file of
    // its own.
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadText(file), R"({"a":1})");
}

TEST_F(KeyValueStoreTest, PrefsFollowTheDataDirectory) {
    Engine engine;
    TempDirectory other;
    StoragePaths::SetDataDirectory(dir.Path());
    Prefs::SetInt("a", 1);
    StoragePaths::SetDataDirectory(other.Path());
    EXPECT_FALSE(Prefs::HasKey("a"));  // switching flushed the first store
    Prefs::SetInt("a", 2);
    Prefs::FlushDurably();
    StoragePaths::SetDataDirectory(dir.Path());
    // Going back opens the first folder's file again and finds the value flushed at the switch,
    // untouched by the 2 written to the other folder.
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_EQ(ReadText(other / "prefs.json"), R"({"a":2})");
    // The directory is set for the whole process, so it is reset here; otherwise later tests would
    // go on using a temporary folder of this one.
    StoragePaths::SetDataDirectory({});
}

TEST(StoragePathsTest, DataDirectoryOverrideAlsoHoldsTheCache) {
    StoragePaths::SetDataDirectory("/tmp/somewhere");
    EXPECT_EQ(StoragePaths::DataDirectory(), std::filesystem::path("/tmp/somewhere"));
    EXPECT_EQ(StoragePaths::CacheDirectory(), std::filesystem::path("/tmp/somewhere/cache"));
    StoragePaths::SetDataDirectory({});
    // Only the last part is compared, because the folders above it depend on the environment the
    // test runs in.
    EXPECT_EQ(StoragePaths::DataDirectory().filename(), "phase-runner");
}

// Sets (or, with nullopt, unsets) environment variables for a test and restores them.
class ScopedEnvironment {
public:
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        // Copied into a string before Apply runs, since setenv may invalidate the pointer from
        // getenv. A variable that was not set is saved as nullopt, which is not the same as an
        // empty one.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~ScopedEnvironment() {
        // Undone in reverse, so a name set twice ends at its first value: HOME going from /a to /b
        // to /c saves /a and /b, and the way back is /b, then /a.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first.c_str(), it->second);
    }

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class StoragePathsFallbackTest : public ::testing::Test {
protected:
    StoragePathsFallbackTest() {
        env.Set("HOME", std::nullopt);
        env.Set("XDG_DATA_HOME", std::nullopt);
        env.Set("XDG_CACHE_HOME", std::nullopt);
        // Puts the shared temporary directory inside the test's own folder, so planting and
        // removing things there does not touch the real one.
        env.Set("TMPDIR", temp.Path().string());
    }
    // The effective user id is part of the name, so user 1000 gets phase-runner-1000 and two users
    // do not meet in one folder.
    std::filesystem::path Expected() const { return temp / ("phase-runner-" + std::to_string(::geteuid())); }

    // Declared before env, so it is destroyed after it: TMPDIR has its old value back before this
    // folder goes.
    TempDirectory temp;
    ScopedEnvironment env;
};

TEST_F(StoragePathsFallbackTest, WithoutAHomeTheDataLivesInAPrivateFolderApartFromTheCache) {
    // Must come before the lstat below, because asking for the directory is what creates it.
    const auto data = StoragePaths::DataDirectory();
    ASSERT_EQ(data, Expected());
    struct stat status {};
    // lstat does not follow links, so a link to a folder would fail the directory check.
    ASSERT_EQ(::lstat(data.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask keeps the nine permission bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    EXPECT_NE(StoragePaths::CacheDirectory(), data);
    EXPECT_EQ(StoragePaths::Problem(), "");
}

// Anyone may create folders in the shared temporary directory: one planted there for us
// is refused, and the store then keeps nothing and says so.
TEST_F(StoragePathsFallbackTest, AFolderThatIsNotPrivateIsRefused) {
    const struct {
        const char* name;
        // Where a planted folder needs exact permissions, they are set with chmod after mkdir,
        // because the umask cuts down the mode given to mkdir.
        std::function<void(const std::filesystem::path&)> plant;
    } cases[] = {
        {"open to all", [](const std::filesystem::path& p) {
             ::mkdir(p.c_str(), 0700);
             ::chmod(p.c_str(), 0777);
         }},
        {"a link to a private folder", [this](const std::filesystem::path& p) {
             // The target is itself private, so being a link is the one thing left to refuse.
             std::filesystem::create_directory(temp / "elsewhere");
             ::chmod((temp / "elsewhere").c_str(), 0700);
             std::filesystem::create_directory_symlink(temp / "elsewhere", p);
         }},
        {"a file", [](const std::filesystem::path& p) { WriteText(p, "x"); }},
        {"owned by another user", [](const std::filesystem::path& p) {
             ::mkdir(p.c_str(), 0700);
             // Giving a folder away needs privileges. Without them chown fails and the folder is
             // opened to 0755 instead, which is refused as well, so the case works for ordinary
             // users too. The group argument of -1 leaves the group unchanged.
             if (::chown(p.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0) ::chmod(p.c_str(), 0755);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before planted; for a link this removes the link and not its
        // target.
        std::filesystem::remove_all(Expected());
        c.plant(Expected());
        // A refusal gives an empty path and no substitute folder, and Problem() then holds the
        // reason.
        EXPECT_EQ(StoragePaths::DataDirectory(), std::filesystem::path());
        EXPECT_NE(StoragePaths::Problem().find("not a private folder"), std::string::npos) << StoragePaths::Problem();
        EXPECT_NE(StoragePaths::Problem().find("no home for the game's data"), std::string::npos);
    }
    // The last planted folder is still in place, so this engine runs without a data folder.
    Engine engine;
    LogCapture log;
    Prefs::SetInt("a", 1);
    EXPECT_FALSE(Prefs::FlushDurably());
    // The second failure is there for the count below: the line is logged once and not at each
    // attempt.
    EXPECT_FALSE(Prefs::FlushDurably());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "storage: not saved, there is no data folder");
    std::filesystem::remove_all(Expected());
}

// SDL's folder for the app is the XDG folder earlier builds kept the progress in, so none
// of it is lost; SDL makes the folder when asked.
TEST(StoragePathsTest, TheDataFolderIsWhereEarlierBuildsKeptIt) {
    TempDirectory temp;
    const struct {
        const char* name;
        // nullopt leaves a variable unset, while an empty string sets it to nothing. The last case
        // needs the difference: an empty XDG_DATA_HOME must count as unset and fall back to HOME.
        std::optional<std::string> home, xdg;
        std::filesystem::path expected;
    } cases[] = {
        {"home only", (temp / "home").string(), std::nullopt, temp / "home/.local/share/phase-runner"},
        {"XDG data home", (temp / "home").string(), (temp / "xdg").string(), temp / "xdg/phase-runner"},
        {"XDG data home with a slash", std::nullopt, (temp / "xdg2/").string(), temp / "xdg2/phase-runner"},
        {"empty XDG data home", (temp / "home3").string(), "", temp / "home3/.local/share/phase-runner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the variables are restored before the next one sets its own.
        ScopedEnvironment env;
        env.Set("HOME", c.home);
        env.Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(StoragePaths::DataDirectory(), c.expected);
        EXPECT_TRUE(StoragePaths::Problem().empty()) << StoragePaths::Problem();
    }
}

TEST_F(StoragePathsFallbackTest, TheCacheIsNeverTheDataFolder) {
    env.Set("XDG_DATA_HOME", (temp / "shared").string());
    // Names the same folder as the data variable but with a slash at the end, so comparing the two
    // as plain text would miss the match. With the app's name added to both, cache and data would
    // share one folder; the cache has to move to a subfolder instead.
    env.Set("XDG_CACHE_HOME", (temp / "shared/").string());
    EXPECT_EQ(StoragePaths::DataDirectory(), temp / "shared" / "phase-runner");
    EXPECT_EQ(StoragePaths::CacheDirectory(), temp / "shared" / "phase-runner" / "cache");
}

}  // namespace
}  // namespace engine
