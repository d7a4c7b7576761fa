// HostServices: a set's installs go newest first on close, each seam back to what it held;
// sets nest, and only the newest open one installs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/WebViewSystem.h"
#include "support/LogCapture.h"
#include "support/RecordingWebViews.h"

namespace engine {
namespace {

// Checks that HostServiceSet installs services into shared seams and puts back what each seam held
// before. The fixture first gives the four global seams owners of its own, called "before"; using
// a seam writes its owner's name into one string, which Installed collects into a sentence to
// compare. The web view backend belongs to the engine instead and is compared by pointer. The
// tests then install, nest and close sets in different orders. The vibrators do nothing, as only
// their addresses count.
struct NoVibrator final : Vibrator {
    void Vibrate(std::int64_t) override {}
};

class HostServicesTest : public ::testing::Test {
protected:
    // The seams as they were before any set: each names its owner when it is used.
    HostServicesTest() {
        // Each setter returns what was installed before it. The fixture keeps that for its
        // destructor, so other tests in the same process find the seams unchanged.
        previousOpener = SetUrlOpener(Opener("before"));
        previousMoments = SetPlayMomentListener([this](PlayMoment) { heard = "before"; });
        previousStorage = SetStorageChangeListener([this] { heard = "before"; });
        previousVibrator = Vibrator::Install(&vibratorBefore);
    }
    // The callbacks capture this fixture and one vibrator is its member, so they must leave the
    // global seams before the fixture is gone.
    ~HostServicesTest() override {
        SetUrlOpener(std::move(previousOpener));
        SetPlayMomentListener(std::move(previousMoments));
        SetStorageChangeListener(std::move(previousStorage));
        Vibrator::Install(previousVibrator);
    }

    UrlOpener Opener(std::string owner) {
        // The owner's name is captured by value, because the opener is called long after this
        // method has returned.
        return [this, owner](std::string_view) { heard = owner; };
    }
    // Who answers each seam now: "opener X, moments X, storage X, vibrator X".
    std::string Installed() {
        OpenUrl("https://example.com");
        // All the callbacks write to the same string, so it has to be read after each call, before
        // the next seam overwrites it.
        std::string seams = "opener " + heard;
        ReportPlayMoment(PlayMoment::RunStarted);
        seams += ", moments " + heard;
        NotifyStorageChanged();
        seams += ", storage " + heard;
        const Vibrator* vibrator = Vibrator::Current();
        // Both vibrators have the same type and make no sound of their own, so the address is the
        // only way to tell them apart.
        seams += vibrator == &vibratorBefore ? ", vibrator before" : vibrator == &hostVibrator ? ", vibrator host" : ", vibrator other";
        return seams;
    }
    // Installs every kind of service; the web views, the newest, note what is still
    // installed when they go.
    void InstallAll(HostServiceSet& set) {
        struct WitnessWebViews final : WebViewBackend {
            explicit WitnessWebViews(HostServicesTest& owner) : test(owner) {}
            // Destruction is the moment under test. At that point the four services installed
            // earlier must still answer as "host", and the journal keeps the sentence that proves
            // it.
            ~WitnessWebViews() override { test.journal.push_back("web views gone: " + test.Installed()); }
            std::unique_ptr<NativeWebView> Create(const WebViewOptions&, WebPageLoaded) override { return nullptr; }
            void Pump() override {}
            HostServicesTest& test;
        };
        EXPECT_TRUE(set.InstallUrlOpener(Opener("host")));
        EXPECT_TRUE(set.InstallPlayMomentListener([this](PlayMoment) { heard = "host"; }));
        EXPECT_TRUE(set.InstallStorageChangeListener([this] { heard = "host"; }));
        EXPECT_TRUE(set.InstallVibrator(hostVibrator));
        // Installed last, so it has to go first. The test keeps no pointer of its own, so nothing
        // here holds the backend alive once it is taken down.
        EXPECT_TRUE(set.InstallWebViews(std::make_shared<WitnessWebViews>(*this)));
    }

    Engine engine;
    std::string heard;
    std::vector<std::string> journal;
    // Members and not locals of a test, because the seam holds a plain pointer and the vibrator
    // must outlive its time there.
    NoVibrator vibratorBefore, hostVibrator;
    UrlOpener previousOpener;
    PlayMomentListener previousMoments;
    StorageChangeListener previousStorage;
    Vibrator* previousVibrator = nullptr;
};

TEST_F(HostServicesTest, ClosingTakesTheServicesDownNewestFirstAndPutsBackWhatWasThere) {
    const auto webViewsBefore = std::make_shared<testing_support::RecordingWebViews>();
    // Gives the engine a known backend first, so there is a definite pointer to find again after
    // the close.
    engine.Service<WebViewSystem>().SetBackend(webViewsBefore);
    HostServiceSet set(engine);
    InstallAll(set);
    EXPECT_EQ(Installed(), "opener host, moments host, storage host, vibrator host");
    EXPECT_NE(engine.Service<WebViewSystem>().Backend(), webViewsBefore.get());

    set.Close();
    // A single entry, so the backend was destroyed once, and while the other four services were
    // still in place.
    EXPECT_EQ(journal, std::vector<std::string>{"web views gone: opener host, moments host, storage host, vibrator host"});
    EXPECT_EQ(Installed(), "opener before, moments before, storage before, vibrator before");
    EXPECT_EQ(engine.Service<WebViewSystem>().Backend(), webViewsBefore.get());
    EXPECT_FALSE(set.IsOpen());

    // Starts after the close, so the one error it holds belongs to the refused install.
    testing_support::LogCapture log;
    EXPECT_FALSE(set.InstallUrlOpener(Opener("late")));
    EXPECT_EQ(Installed(), "opener before, moments before, storage before, vibrator before");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("the URL opener not installed: its set is closed"), std::string::npos)
        << log.errors[0];
}

TEST_F(HostServicesTest, TheSameSeamInstalledTwiceInOneSetComesBackToWhatWasBeforeBoth) {
    {
        HostServiceSet set(engine);
        set.InstallUrlOpener(Opener("first"));
        // This install saves "first" as what it replaces. Undone newest first, the seam goes from
        // "second" to "first" to "before"; in the other order it would end at "first".
        set.InstallUrlOpener(Opener("second"));
        OpenUrl("https://example.com");
        EXPECT_EQ(heard, "second");
    }
    OpenUrl("https://example.com");
    EXPECT_EQ(heard, "before");
}

TEST_F(HostServicesTest, ATestsSetNestsOverItsHostsAndOnlyTheNewestOpenSetInstalls) {
    HostServiceSet host(engine);
    host.InstallUrlOpener(Opener("host"));
    {
        HostServiceSet test(engine);
        test.InstallUrlOpener(Opener("test"));
        testing_support::LogCapture log;
        // The host's install would come back after the test's on close, in the wrong order.
        EXPECT_FALSE(host.InstallVibrator(hostVibrator));
        // A refused install leaves the seam untouched.
        EXPECT_EQ(Vibrator::Current(), &vibratorBefore);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("a newer set of host services is open over this one"), std::string::npos)
            << log.errors[0];
        OpenUrl("https://example.com");
        EXPECT_EQ(heard, "test");
    }
    OpenUrl("https://example.com");
    EXPECT_EQ(heard, "host");
    // With the test's set closed the host's is the newest open one again, so the install refused
    // above now succeeds.
    EXPECT_TRUE(host.InstallVibrator(hostVibrator));
    host.Close();
    EXPECT_EQ(Installed(), "opener before, moments before, storage before, vibrator before");
}

TEST_F(HostServicesTest, ClosingAnOlderSetClosesTheNewerOnesFirstAndTheirCloseLaterDoesNothing) {
    // Held by pointer so that it can be destroyed before the newer set, which the order of locals
    // in a scope would not allow.
    auto host = std::make_unique<HostServiceSet>(engine);
    host->InstallUrlOpener(Opener("host"));
    host->InstallVibrator(hostVibrator);
    HostServiceSet test(engine);
    InstallAll(test);
    // The newer set saved the host's opener as its previous one. If the host went first, the newer
    // set's close would later put that opener back, although its owner is gone.
    host.reset();
    EXPECT_EQ(journal, std::vector<std::string>{"web views gone: opener host, moments host, storage host, vibrator host"});
    EXPECT_EQ(Installed(), "opener before, moments before, storage before, vibrator before");
    EXPECT_FALSE(test.IsOpen());

    // A set opened since is not the closed one's to take down.
    HostServiceSet later(engine);
    later.InstallUrlOpener(Opener("later"));
    // Closing it again must not restore anything: a second restore would take the seam away from
    // the set opened since.
    test.Close();
    OpenUrl("https://example.com");
    EXPECT_EQ(heard, "later");
}

}  // namespace
}  // namespace engine
