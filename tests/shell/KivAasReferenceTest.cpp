// Loading the three labels one after another from a real catalogue on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/routine/RoutineScheduler.h"
#include "shell/KivAasReference.h"
#include "support/TempDirectory.h"

namespace Ostrel {
namespace {

// Writes a small catalogue and its sound files to a temporary directory, then runs the three-label
// load against them through a real engine. The fixture creates the files and registers a template,
// UseCatalogue installs a catalogue that logs lookups and can fail one label, and StartRoutine
// begins the load on a host object. Loading needs both engine frames and real time, so the tests
// step until a condition holds. The results are read from static functions of KivAasReference, so
// a catalogue must be installed before a load is started.
void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Dialog : engine::Component {};

// A catalogue whose lookups of one label fail, as a remote catalogue can.
class CatalogueFailingOneLabel : public engine::AssetCatalogue {
public:
    CatalogueFailingOneLabel(engine::Engine& engine, std::string failing)
        : AssetCatalogue(engine), failing_(std::move(failing)) {}
    std::shared_ptr<engine::AsyncOperation<engine::AssetLookup>> LocateAssets(std::string_view label,
                                                                             std::string_view type) override {
        // Recorded before the failure check, so a failing label appears in the list too.
        lookups.emplace_back(label);
        if (label != failing_) return AssetCatalogue::LocateAssets(label, type);
        auto failed = std::make_shared<engine::AsyncOperation<engine::AssetLookup>>();
        // The operation is already complete when it is returned, so the loader meets the failure
        // without waiting for a frame.
        failed->Complete({});
        return failed;
    }
    std::vector<std::string> lookups;

private:
    std::string failing_;
};

class KivAasReferenceTest : public ::testing::Test {
protected:
    KivAasReferenceTest() {
        const std::int16_t samples[] = {0, 500, -500, 0};
        const auto wav = engine::EncodeWav(8000, 1, samples);
        // A view into wav, not a copy; both files are written while wav is still alive.
        const std::string_view bytes(reinterpret_cast<const char*>(wav.data()), wav.size());
        WriteFile(dir / "bgm.wav", bytes);
        WriteFile(dir / "tap.wav", bytes);
        // clip_modal carries the ModalPrefab label but is an audio clip, so the loader must select
        // by type as well as by label. The last row names the template registered below.
        WriteFile(dir / "catalogue.txt",
                  "bgm_title    AudioClip  BGM          bgm.wav\n"
                  "se_tap       AudioClip  SE           tap.wav\n"
                  "clip_modal   AudioClip  ModalPrefab  tap.wav\n"
                  "ResultModal  Template   ModalPrefab  template:KivAasTestModal\n");
        engine::TemplateRegistry::Register(engine::ObjectTemplate("KivAasTestModal", [](engine::Transform* parent) -> engine::SceneObject& {
            engine::SceneObject& object = engine::Engine::Current().GetScene().CreateObject("ResultModal", parent);
            object.AddComponent<Dialog>();
            return object;
        }));
    }

    CatalogueFailingOneLabel& UseCatalogue(std::string failing) {
        auto catalogue = std::make_unique<CatalogueFailingOneLabel>(engine, std::move(failing));
        EXPECT_TRUE(catalogue->LoadManifest(dir / "catalogue.txt"));
        // Taken before the unique_ptr is moved away. The move hands over ownership but leaves the
        // object where it is, so the reference stays valid while the catalogue is installed.
        CatalogueFailingOneLabel& used = *catalogue;
        engine::Assets::SetCatalogue(std::move(catalogue));
        return used;
    }

    // Steps frames, giving the loader's worker real time, until `done` or a long while.
    void RunUntil(const std::function<bool()>& done) {
        // The limit of 10000 frames only ends the loop; it reports no failure, so callers have to
        // check their condition again afterwards.
        for (int frame = 0; frame < 10000 && !done(); ++frame) {
            engine.Step(1 / 60.0f);
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // Declared before the engine and so destroyed after it: the files exist for as long as the
    // engine does.
    testing_support::TempDirectory dir;
    engine::Engine engine;
    engine::SceneObject& host = engine.GetScene().CreateObject("AppManager");
};

TEST_F(KivAasReferenceTest, LoadsTheThreeLabelsInOrderAndThenReports) {
    CatalogueFailingOneLabel& catalogue = UseCatalogue("none");
    bool done = false;
    bool readyWhenCalled = false;
    int calls = 0;
    engine::StartRoutine(host, KivAasReference::LoadAll([&] {
        ++calls;
        // Read inside the callback to prove that the ready state is set before the callback runs,
        // not just after it.
        readyWhenCalled = KivAasReference::IsReady();
        done = true;
    }));
    EXPECT_FALSE(KivAasReference::IsReady());
    EXPECT_FALSE(KivAasReference::ModalPrefab());  // none until its label is in
    // The routine has already run up to its first wait when StartRoutine returns, so one lookup is
    // recorded before any step.
    EXPECT_EQ(catalogue.lookups, (std::vector<std::string>{"ModalPrefab"}));  // one at a time
    RunUntil([&] { return done; });

    ASSERT_TRUE(done);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(readyWhenCalled);
    EXPECT_EQ(catalogue.lookups, (std::vector<std::string>{"ModalPrefab", "BGM", "SE"}));
    ASSERT_TRUE(KivAasReference::ModalPrefab());
    ASSERT_EQ(KivAasReference::ModalPrefab()->size(), 1u);  // the clip labelled ModalPrefab is not a template
    EXPECT_NE(KivAasReference::ModalPrefab()->front().Prototype().GetComponent<Dialog>(), nullptr);
    ASSERT_TRUE(KivAasReference::BgmAudioClip());
    ASSERT_EQ(KivAasReference::BgmAudioClip()->size(), 1u);
    EXPECT_EQ(KivAasReference::BgmAudioClip()->front()->Name(), "bgm_title");
    ASSERT_TRUE(KivAasReference::SeAudioClip());
    EXPECT_EQ(KivAasReference::SeAudioClip()->front()->Name(), "se_tap");
}

TEST_F(KivAasReferenceTest, FailedLookupLeavesAnEmptyListAndTheNextLabelStillLoads) {
    // BGM is the middle label, so the failure has a label after it that must still be loaded.
    UseCatalogue("BGM");
    bool done = false;
    int calls = 0;
    engine::StartRoutine(host, KivAasReference::LoadAll([&] {
        ++calls;
        done = true;
    }));
    RunUntil([&] { return done; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(KivAasReference::IsReady());
    // The list must be present but empty: an absent list means not loaded yet, while an empty one
    // means the lookup finished with nothing.
    ASSERT_TRUE(KivAasReference::BgmAudioClip());
    EXPECT_TRUE(KivAasReference::BgmAudioClip()->empty());
    ASSERT_TRUE(KivAasReference::SeAudioClip());
    EXPECT_EQ(KivAasReference::SeAudioClip()->size(), 1u);
}

TEST_F(KivAasReferenceTest, LoadEndsWithItsObjectAndNeverBecomesReady) {
    UseCatalogue("none");
    bool done = false;
    engine::StartRoutine(host, KivAasReference::LoadAll([&] { done = true; }));
    // The load was started on this object, so destroying it ends the routine while its first label
    // is still pending.
    engine.GetScene().Destroy(host);
    for (int frame = 0; frame < 20; ++frame) engine.Step(1 / 60.0f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(KivAasReference::IsReady());
}

TEST_F(KivAasReferenceTest, AbsentCallbackIsSkipped) {
    UseCatalogue("none");
    engine::StartRoutine(host, KivAasReference::LoadAll({}));
    // With no callback to signal the end, the ready state is the only thing to wait for.
    RunUntil(&KivAasReference::IsReady);
    EXPECT_TRUE(KivAasReference::IsReady());
}

}  // namespace
}  // namespace Ostrel
