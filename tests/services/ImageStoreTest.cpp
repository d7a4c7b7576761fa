// ImageStore against a local server and the real cache directory: shared and separate
// files, hostile names, immediate and later deliveries, Delete, and what is not kept.
#include "services/ImageStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Digest.h"
#include "engine/image/ImageCodec.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoragePaths.h"
#include "services/ApiManager.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Ostrel {
namespace {

namespace fs = std::filesystem;
using testing_support::CannedResponse;
using testing_support::LocalHttpServer;

// A 200 answer with a PNG of one colour, so that a single pixel is enough to tell which image a
// sprite came from.
CannedResponse Png(int width, int height, engine::Rgba32 colour) {
    return {200, engine::TextOf(engine::ImageCodec::EncodePng(engine::Texture(width, height, colour))), {}};
}

// Gives an empty set for a directory that does not exist: with an error code passed in, the
// iterator reports the problem there and does not throw.
std::set<std::string> NamesIn(const fs::path& directory) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(directory, ignored))
        names.insert(entry.path().filename().string());
    return names;
}

// Gives each test an empty cache. The cache is a real folder that outlives the process, so it is
// removed before a test as well as after it, in case an earlier run ended halfway.
class ImageStoreTest : public ::testing::Test {
protected:
    ImageStoreTest() {
        // ImageStore downloads through ApiManager, which needs a component in the scene.
        engine.GetScene().CreateObject("ApiManager").AddComponent<ApiManager>();
        RemoveCache();
    }
    ~ImageStoreTest() override { RemoveCache(); }

    // Only ever a cache under the test's temporary folders, never the user's own.
    static void RemoveCache() {
        const fs::path cache = Cache();
        const std::string temporary = fs::temp_directory_path().string();
        // Compares the start of the path as text. With /tmp as the temporary folder, /tmp/x/cache
        // passes and /home/me/.cache is reported and left alone. A path shorter than the prefix
        // does not match either.
        if (cache.string().compare(0, temporary.size(), temporary) != 0) {
            ADD_FAILURE() << "the image cache " << cache << " is not a test's folder; left alone";
            return;
        }
        // Removing a folder that is not there is no error, so the call from the constructor works
        // on a fresh system.
        fs::remove_all(cache);
    }

    static fs::path Cache() { return engine::StoragePaths::CacheDirectory(); }

    // The sprite for `url`, waiting for the download when there is one.
    engine::SpriteRef Fetch(const std::string& url) {
        // The callback writes to these locals by reference. That holds because Settle has ended
        // any download before the function returns.
        engine::SpriteRef delivered;
        bool called = false;
        ImageStore::GetSpriteFromCacheOrServer(url, [&](engine::SpriteRef sprite) {
            delivered = std::move(sprite);
            called = true;
        });
        // For a cached image the callback has already run and this ends quickly; for a download it
        // runs in here.
        Settle();
        EXPECT_TRUE(called) << url;
        return delivered;
    }
    void Settle() {
        // The request queue is not looked at, since image downloads run as routines outside it.
        testing_support::PumpUntil(
            engine, [this] { return engine.Service<engine::RoutineScheduler>().RunningCount() == 0; });
    }
    // The colour a sprite shows.
    static engine::Rgba32 ColourOf(const engine::SpriteRef& sprite) {
        // A missing sprite or missing pixels give a default colour, so a comparison can report the
        // failure without a null pointer being read.
        return sprite && sprite->pixels ? sprite->pixels->GetPixel(0, 0) : engine::Rgba32{};
    }

    LocalHttpServer server;
    engine::Engine engine;
};

// PNG is lossless, so the colours can be compared exactly after encoding and decoding.
constexpr engine::Rgba32 Red{255, 0, 0, 255};
constexpr engine::Rgba32 Blue{0, 0, 255, 255};

TEST_F(ImageStoreTest, TheFirstDeliveryComesLaterAndTheNextBeforeTheCallReturns) {
    server.Route("/img/icon.png", Png(4, 2, Red));
    const std::string url = server.Url("/img/icon.png");
    bool called = false;
    ImageStore::GetSpriteFromCacheOrServer(url, [&](engine::SpriteRef) { called = true; });
    // No frame has run yet, so a download cannot have delivered.
    EXPECT_FALSE(called);
    Settle();
    EXPECT_TRUE(called);
    EXPECT_TRUE(ImageStore::ExistsByURL(url));
    EXPECT_TRUE(ImageStore::Exists("icon.png"));

    engine::SpriteRef cached;
    ImageStore::GetSpriteFromCacheOrServer(url,
                                           [&](engine::SpriteRef sprite) { cached = std::move(sprite); });
    // No frame runs between the call and this check, so the sprite must come from the file during
    // the call itself.
    ASSERT_TRUE(cached) << "served from the file at once";
    // Still the one request of the first delivery.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(cached->regionOrigin, engine::Vec2(0.0f));
    EXPECT_EQ(cached->regionSize, engine::Vec2(4.0f, 2.0f));
    EXPECT_EQ(cached->pivot, engine::Vec2(0.0f)) << "pivot at the bottom-left corner";
    EXPECT_EQ(fs::path(cached->texture), Cache() / "icon.png");
}

TEST_F(ImageStoreTest, EveryDeliveryIsANewTextureThatLaterFilesNeverChange) {
    engine::Rgba32 served = Red;
    // The answer is built at each request from the current value of `served`, so changing that
    // variable changes what the server sends next.
    server.Route("/icon.png", [&](const testing_support::RecordedRequest&) { return Png(2, 2, served); });
    const std::string url = server.Url("/icon.png");
    const engine::SpriteRef first = Fetch(url);
    const engine::SpriteRef again = Fetch(url);
    ASSERT_TRUE(first && again);
    // Compares the pointers, not the colours: both sprites are red but hold separate pixels.
    EXPECT_NE(first->pixels, again->pixels) << "each delivery decodes anew";
    // Needed before the colour changes, because the cached file would otherwise still give red for
    // this URL.
    ImageStore::Delete();
    served = Blue;
    const engine::SpriteRef fresh = Fetch(url);
    EXPECT_EQ(ColourOf(fresh), Blue);
    EXPECT_EQ(ColourOf(first), Red) << "a sprite handed out keeps its own pixels";
    EXPECT_EQ(fresh->regionSize, engine::Vec2(2.0f));
}

TEST_F(ImageStoreTest, TwoHostsWithTheSameLastSegmentShareOneFile) {
    LocalHttpServer other;
    // Both URLs end in icon.png and that segment alone names the file. The second host's blue
    // image is therefore not requested, and its URL gives the red one.
    server.Route("/a/icon.png", Png(1, 1, Red));
    other.Route("/b/icon.png", Png(1, 1, Blue));
    ASSERT_TRUE(Fetch(server.Url("/a/icon.png")));
    const engine::SpriteRef second = Fetch(other.Url("/b/icon.png"));
    ASSERT_TRUE(second);
    EXPECT_EQ(ColourOf(second), Red);
    EXPECT_TRUE(other.Requests().empty());
    EXPECT_EQ(NamesIn(Cache()), (std::set<std::string>{"icon.png"}));
}

TEST_F(ImageStoreTest, QueryStringsMakeDifferentFiles) {
    // The answer depends on the query, so a file shared by the two URLs would show up as red where
    // blue is expected.
    server.Route("/icon.png", [](const testing_support::RecordedRequest& request) {
        return Png(1, 1, request.target.ends_with("v=1") ? Red : Blue);
    });
    EXPECT_EQ(ColourOf(Fetch(server.Url("/icon.png?v=1"))), Red);
    EXPECT_EQ(ColourOf(Fetch(server.Url("/icon.png?v=2"))), Blue);
    EXPECT_EQ(NamesIn(Cache()), (std::set<std::string>{"icon.png?v=1", "icon.png?v=2"}));
}

TEST_F(ImageStoreTest, HostileNamesStayInsideTheCacheDirectory) {
    server.Route("*", Png(1, 1, Red));
    const fs::path outside = Cache().parent_path();
    // Taken while the cache folder does not exist yet, so anything new beside it shows up in the
    // comparison at the end.
    const std::set<std::string> before = NamesIn(outside);
    const std::string longName(300, 'n');
    // Last segments that cannot serve as file names: an empty one, the two directory names, one
    // with backslashes and one of 300 characters.
    for (const std::string& path : {std::string("/img/"), std::string("/img/.."), std::string("/img/."),
                                    std::string("/img/..\\..\\evil.png"), "/img/" + longName}) {
        const std::string url = server.Url(path);
        const engine::SpriteRef sprite = Fetch(url);
        ASSERT_TRUE(sprite) << path;
        // In these cases the file is named by the SHA-256 of the whole URL, 64 hex digits without
        // separators, so it stays inside the folder and within the length limit.
        EXPECT_EQ(fs::path(sprite->texture), Cache() / engine::Digest::Sha256Hex(url)) << path;
        EXPECT_TRUE(ImageStore::ExistsByURL(url));
    }
    // The digest covers the whole URL, so the five paths give five files and do not overwrite each
    // other.
    EXPECT_EQ(NamesIn(Cache()).size(), 5u);
    std::set<std::string> after = NamesIn(outside);
    // The cache folder itself is the one expected newcomer.
    after.erase(Cache().filename().string());
    EXPECT_EQ(after, before);
}

TEST_F(ImageStoreTest, NamesUpToTheFileSystemLimitAreCachedOnce) {
    server.Route("*", Png(1, 1, Red));
    // Lengths of the whole file name, ending included: 255 is 251 letters plus ".png". Common file
    // systems allow 255 bytes, so 256 must be stored under another name and still be found again.
    for (const std::size_t length : {200u, 251u, 252u, 255u, 256u}) {
        const std::string url = server.Url("/img/" + std::string(length - 4, 'n') + ".png");
        // The server's count grows over the rounds, so each length is measured from its own start.
        const std::size_t sent = server.Requests().size();
        ASSERT_TRUE(Fetch(url)) << length;
        EXPECT_TRUE(ImageStore::ExistsByURL(url)) << length;
        ASSERT_TRUE(Fetch(url)) << length;
        EXPECT_EQ(server.Requests().size(), sent + 1) << length << " bytes: downloaded once";
    }
}

TEST_F(ImageStoreTest, ADownloadThatIsNotAnImageDeliversAndWritesNothing) {
    server.Route("/missing.png", CannedResponse{404, "<html>not found</html>", {}});
    bool called = false;
    ImageStore::GetSpriteFromCacheOrServer(server.Url("/missing.png"),
                                           [&](engine::SpriteRef) { called = true; });
    Settle();
    // ApiManager passes on a null texture for such a body; here the caller's callback is not
    // called at all, and no file is left that would be tried next time.
    EXPECT_FALSE(called);
    EXPECT_FALSE(ImageStore::Exists("missing.png"));
}

TEST_F(ImageStoreTest, AnImageOverTheSettingIsNeitherDeliveredNorKept) {
    // One row above the limit of 64, next to an image of exactly 64 × 64 that must still be
    // accepted.
    server.Route("/tall.png", Png(1, 65, Red));
    server.Route("/edge.png", Png(64, 64, Red));
    testing_support::LogCapture log;
    bool called = false;
    ImageStore::GetSpriteFromCacheOrServer(server.Url("/tall.png"), [&](engine::SpriteRef) { called = true; });
    Settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(ImageStore::Exists("tall.png"));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(Fetch(server.Url("/edge.png")));
    // A cached file over the limit (put there by something else) is not decoded either:
    // the server is asked again.
    server.Route("/planted.png", Png(1, 1, Blue));
    // The planted file is red and the server's image is blue, so the colour tells which of the two
    // was delivered.
    engine::WriteFileAtomically(Cache() / "planted.png",
                                engine::TextOf(engine::ImageCodec::EncodePng(engine::Texture(65, 65, Red))));
    EXPECT_EQ(ColourOf(Fetch(server.Url("/planted.png"))), Blue);
}

TEST_F(ImageStoreTest, AFailedConnectionDeliversAndWritesNothing) {
    bool called = false;
    const std::string url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/i.png";
    ImageStore::GetSpriteFromCacheOrServer(url, [&](engine::SpriteRef) { called = true; });
    Settle();
    EXPECT_FALSE(called);
    // Nothing is recorded for a failed download, so a later call would ask the server again.
    EXPECT_FALSE(ImageStore::ExistsByURL(url));
}

TEST_F(ImageStoreTest, ACachedFileThatNoLongerDecodesIsFetchedAgain) {
    server.Route("/icon.png", Png(1, 1, Blue));
    fs::create_directories(Cache());
    // Starts like a PNG but holds no image, as a damaged file would.
    engine::WriteFileAtomically(Cache() / "icon.png", "\x89PNG cut short");
    EXPECT_EQ(ColourOf(Fetch(server.Url("/icon.png"))), Blue);
    // A cached file that does not decode costs a single request.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ImageStoreTest, DeleteRemovesEveryFileAndLeavesSubdirectories) {
    server.Route("/icon.png", Png(1, 1, Red));
    ASSERT_TRUE(Fetch(server.Url("/icon.png")));
    // ImageStore did not write this file, yet Delete removes it: it goes by what is in the folder,
    // not by a list of its own.
    engine::WriteFileAtomically(Cache() / "foreign.bin", "not ours");
    // A subdirectory stays, together with its contents, so Delete does not descend into it.
    fs::create_directories(Cache() / "sub");
    engine::WriteFileAtomically(Cache() / "sub" / "kept.png", "kept");
    ImageStore::Delete();
    EXPECT_EQ(NamesIn(Cache()), (std::set<std::string>{"sub"}));
    EXPECT_TRUE(fs::exists(Cache() / "sub" / "kept.png"));
    EXPECT_FALSE(ImageStore::Exists("icon.png"));
}

TEST_F(ImageStoreTest, AFileThatCannotBeWrittenIsLoggedWithoutTheQuery) {
    server.Route("/icon.png", Png(1, 1, Red));
    // A directory of that name makes the write fail whatever rights the test runs with.
    fs::create_directories(Cache() / "icon.png?token=s3cret#k=s3cret");  // a folder where the file goes
    testing_support::LogCapture log;
    bool called = false;
    ImageStore::GetSpriteFromCacheOrServer(server.Url("/icon.png?token=s3cret#k=s3cret"),
                                           [&](engine::SpriteRef) { called = true; });
    Settle();
    // The image itself was good, but it is delivered only after its file has been written.
    EXPECT_FALSE(called);
    ASSERT_EQ(log.errors.size(), 1u);
    // The logged path stops before the question mark, which leaves out the fragment as well as the
    // query.
    EXPECT_TRUE(log.errors[0].starts_with("ImageStore: cannot write " + (Cache() / "icon.png").string()))
        << log.errors[0];
    EXPECT_EQ(log.errors[0].find("s3cret"), std::string::npos) << log.errors[0];
}

TEST_F(ImageStoreTest, AnAbsentCallbackStillCachesTheImage) {
    server.Route("/icon.png", Png(1, 1, Red));
    // An empty callback is allowed, which lets a caller fill the cache ahead of use.
    ImageStore::GetSpriteFromCacheOrServer(server.Url("/icon.png"), {});
    Settle();
    EXPECT_TRUE(ImageStore::Exists("icon.png"));
}

// With no HOME the data folder falls back to a private folder; the cache must still be a
// folder of its own, or Delete would erase the progress and a download named prefs.json
// would replace it.
TEST_F(ImageStoreTest, ANewFileBeyondTheCapRemovesTheOldestFilesFirst) {
    fs::create_directories(Cache());
    // Three files that fill most of the cache, each written an hour after the one before.
    const auto now = fs::file_time_type::clock::now();
    const char* const names[] = {"oldest.png", "older.png", "newest.png"};
    for (int i = 0; i < 3; ++i) {
        const fs::path file = Cache() / names[i];
        std::ofstream(file).close();
        // Sets the length without writing any content. Three thirds, each rounded down, leave at
        // most 2 bytes below the cap, so any further image goes over it.
        fs::resize_file(file, ImageStore::MaxCacheBytes / 3);
        // Comes after the resize, which would itself renew the time. The files end up 3, 2 and 1
        // hours old.
        fs::last_write_time(file, now - std::chrono::hours(3 - i));
    }
    server.Route("/fresh.png", Png(2, 2, Red));
    ASSERT_TRUE(Fetch(server.Url("/fresh.png")));
    // Removing the oldest file frees a third of the cap, which is enough, so the two younger ones
    // stay.
    EXPECT_EQ(NamesIn(Cache()), (std::set<std::string>{"older.png", "newest.png", "fresh.png"}));

    server.Route("/small.png", Png(1, 1, Blue));
    ASSERT_TRUE(Fetch(server.Url("/small.png")));
    // Two thirds of the cap and two tiny images fit, so nothing more is removed.
    EXPECT_EQ(NamesIn(Cache()).size(), 4u) << "a cache under its cap keeps every file";
}

TEST_F(ImageStoreTest, TheCacheNeverHoldsTheStoredProgress) {
    testing_support::TempDirectory temp;
    // Puts the environment and the data folder back however the test ends: the next
    // test's cache must not be the user's own.
    struct Restore {
        // An empty optional marks a variable that was not set and has to be unset again, which
        // differs from one set to an empty text.
        std::vector<std::pair<std::string, std::optional<std::string>>> variables;
        // Read when `restore` is created, before the environment changes below.
        fs::path dataDirectory = engine::StoragePaths::DataDirectory();
        // Runs on an early return from an ASSERT too. `restore` is declared after `temp`, so it is
        // destroyed first, and the settings are put back before the temporary folder goes.
        ~Restore() {
            for (const auto& [name, value] : variables) {
                if (value) ::setenv(name.c_str(), value->c_str(), 1);
                else ::unsetenv(name.c_str());
            }
            engine::StoragePaths::SetDataDirectory(dataDirectory);
        }
    } restore;
    // A null value means the variable is unset. Any other value only marks it to be pointed at the
    // temporary folder; the text itself is not used.
    const struct Variable {
        const char* name;
        const char* value;
    } cleared[] = {{"HOME", nullptr}, {"XDG_DATA_HOME", nullptr}, {"XDG_CACHE_HOME", nullptr}, {"TMPDIR", ""}};
    for (const Variable& v : cleared) {
        const char* old = std::getenv(v.name);
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // that follows.
        restore.variables.emplace_back(v.name, old ? std::optional<std::string>(old) : std::nullopt);
        if (v.value) ::setenv(v.name, temp.Path().c_str(), 1);
        else ::unsetenv(v.name);
    }
    // An empty path drops the folder set so far, and the next call works one out from the changed
    // environment.
    engine::StoragePaths::SetDataDirectory({});
    const fs::path data = engine::StoragePaths::DataDirectory();
    // Must stop the test: with an empty folder the next line would write prefs.json into the
    // current directory.
    ASSERT_FALSE(data.empty()) << engine::StoragePaths::Problem();
    engine::WriteFileAtomically(data / "prefs.json", R"({"level":50})");

    // The download has the same last segment as the progress file, so a cache in the data folder
    // itself would overwrite it.
    server.Route("/prefs.json", Png(1, 1, Red));
    EXPECT_TRUE(Fetch(server.Url("/prefs.json")));
    ImageStore::Delete();
    std::string stored;
    EXPECT_TRUE(engine::ReadWholeFile(data / "prefs.json", stored));
    // Covers both ways to lose the progress, the download and the Delete after it.
    EXPECT_EQ(stored, R"({"level":50})");
    // Has to happen while the changed environment still holds. Once `restore` has run, the
    // fixture's destructor looks at a different cache folder.
    RemoveCache();
}

}  // namespace
}  // namespace Ostrel
