// One prefs.json shared by several stores, as two copies of the game share it: each
// flush keeps what the others saved, and leftovers of a killed write go at the next start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

using testing_support::TempDirectory;

nlohmann::json ReadObject(const std::filesystem::path& file) {
    std::string text;
    ReadWholeFile(file, text);
    return nlohmann::json::parse(text, nullptr, false);
}

TEST(SharedStoreTest, AFlushWritesOnlyItsOwnChangesOverWhatOthersSavedSince) {
    const struct {
        const char* name;
        std::function<void(KeyValueStore&)> older;  // opened first, flushed last
        const char* expected;
    } cases[] = {
        {"a change of another key", [](KeyValueStore& s) { s.SetInt("volume", 0); },
         R"({"coins":45,"kept":1,"level":4,"volume":0})"},
        {"a removal of another key", [](KeyValueStore& s) { s.DeleteKey("kept"); },
         R"({"coins":45,"level":4})"},
        {"a change of the same key", [](KeyValueStore& s) { s.SetInt("level", 9); },
         R"({"coins":45,"kept":1,"level":9})"},
        {"everything removed, then one value", [](KeyValueStore& s) { s.DeleteAll(); s.SetInt("volume", 2); },
         R"({"volume":2})"},
        {"nothing changed", [](KeyValueStore&) {}, R"({"coins":45,"kept":1,"level":4})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const auto file = dir / "prefs.json";
        ASSERT_TRUE(WriteFileAtomically(file, R"({"kept":1,"level":1})"));
        KeyValueStore older(file);
        {
            KeyValueStore newer(file);
            newer.SetInt("level", 4);
            newer.SetInt("coins", 45);
            ASSERT_TRUE(newer.Flush());
        }
        c.older(older);
        ASSERT_TRUE(older.Flush());
        EXPECT_EQ(ReadObject(file), nlohmann::json::parse(c.expected));
        // Written once, a change is not written again over a later save of another.
        KeyValueStore(file).SetInt("level", 5);
        older.SetInt("other", 1);
        ASSERT_TRUE(older.Flush());
        EXPECT_EQ(ReadObject(file).value("level", 0), 5);
    }
}

// Processes that save their own keys at the same time as each other: none is lost.
TEST(SharedStoreTest, ConcurrentInstancesKeepEachOthersLastValues) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    constexpr int Writers = 4;
    constexpr int Saves = 60;
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(60);
            KeyValueStore store(file);
            bool ok = true;
            for (int n = 1; n <= Saves; ++n) {
                store.SetInt("writer" + std::to_string(writer), n);
                ok = store.Flush() && ok;
            }
            std::_Exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    const auto stored = ReadObject(file);
    for (int writer = 0; writer < Writers; ++writer)
        EXPECT_EQ(stored.value("writer" + std::to_string(writer), 0), Saves) << stored.dump();
}

TEST(SharedStoreTest, LeftoverTemporaryFilesGoAtOpenUnlessAnotherInstanceIsWriting) {
    const char* const ours = "prefs.json.tmp-a1B2c3";
    const char* const others[] = {"prefs.json.tmp-a1B2c3d", "other.json.tmp-a1B2c3", "prefs.json.damaged-x"};
    for (const bool anotherWriting : {false, true}) {
        SCOPED_TRACE(anotherWriting ? "another instance is writing" : "nobody is writing");
        TempDirectory dir;
        const auto file = dir / "prefs.json";
        for (const char* name : others) std::ofstream(dir / name) << "x";
        std::ofstream(dir / ours) << R"({"level":)";
        const int lock = ::open((dir / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(lock, 0);
        // Held through another open file, as another process holds it.
        if (anotherWriting) {
            ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        }
        KeyValueStore store(file);
        ::close(lock);
        EXPECT_EQ(std::filesystem::exists(dir / ours), anotherWriting);
        for (const char* name : others) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
}

}  // namespace
}  // namespace engine
