// The catalogue over a real manifest and real files: lookups by label and type, loads
// on the worker thread taken up by an awaiting routine, and every way they fail.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::TempDirectory;

// Builds a small asset folder on disk and takes the catalogue through lookup and load, including
// the ways both can fail. The fixture writes the files, registers a template and loads the
// manifest; a test then starts a routine on the host object, which looks up a label, loads what
// was found and stores each result in an Outcome. RunUntilDone steps the engine until the routine
// has finished, because loading happens on a worker thread and is only taken up between frames.
// LogCapture shows which errors were reported on the way.
void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, with no conversion of line ends.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteWav(const std::filesystem::path& file) {
    // Four samples are enough, as the tests look at names and success and not at the sound.
    const std::int16_t samples[] = {0, 1000, -1000, 0};
    const auto wav = EncodeWav(8000, 1, samples);
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
}

// An empty marker component, by which a test recognises that the registered template was the one
// built.
struct Dialog : Component {};

// What a routine saw, filled in as it goes.
struct Outcome {
    // Set as the last step of a routine, so the other fields are final once it is true.
    bool done = false;
    AssetLookup lookup;
    AssetLoad<std::shared_ptr<AudioClip>> clips;
    AssetLoad<ObjectTemplate> templates;
};

// The label is taken by value, because the routine keeps running after the caller's temporary
// string is gone. The catalogue and the outcome are references and have to outlive the routine. If
// the lookup fails, the clips keep their default value.
Routine LocateThenLoadClips(AssetCatalogue& catalogue, std::string label, Outcome& out) {
    out.lookup = co_await catalogue.LocateAssets<AudioClip>(label);
    if (out.lookup.succeeded) out.clips = co_await catalogue.LoadAssets<AudioClip>(out.lookup.locations);
    out.done = true;
}

Routine LocateThenLoadTemplates(AssetCatalogue& catalogue, std::string label, Outcome& out) {
    out.lookup = co_await catalogue.LocateAssets<ObjectTemplate>(label);
    if (out.lookup.succeeded) out.templates = co_await catalogue.LoadAssets<ObjectTemplate>(out.lookup.locations);
    out.done = true;
}

class AssetCatalogueTest : public ::testing::Test {
protected:
    AssetCatalogueTest() {
        WriteWav(dir / "audio" / "title.wav");
        WriteWav(dir / "audio" / "tap.wav");
        WriteFile(dir / "audio" / "broken.wav", "not a sound");
        // The last column is the source, relative to the manifest's folder unless it is absolute
        // or names a template. The broken, missing, endless and unregistered sources are listed on
        // purpose: the manifest loads all the same, and each fails only when its asset is loaded.
        WriteFile(dir / "catalogue.txt",
                  "bgm_title  AudioClip  BGM            audio/title.wav\n"
                  "se_tap     AudioClip  SE,ModalPrefab audio/tap.wav\n"
                  "se_broken  AudioClip  Broken         audio/broken.wav\n"
                  "se_missing AudioClip  Missing        audio/none.wav\n"
                  "se_device  AudioClip  Device         /dev/zero\n"
                  "Result     Template   ModalPrefab    template:TestResultDialog\n"
                  "Ghost      Template   Ghost          template:NotRegistered\n");
        // The builder reaches the scene through the current engine, which exists by now because
        // members are constructed before this body runs.
        TemplateRegistry::Register(ObjectTemplate("TestResultDialog", [](Transform* parent) -> SceneObject& {
            SceneObject& object = Engine::Current().GetScene().CreateObject("Result", parent);
            object.AddComponent<Dialog>();
            return object;
        }));
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(catalogue.LoadManifest(dir / "catalogue.txt"));
    }

    // Runs frames until the routine is done; the worker needs real time, not frames.
    void RunUntilDone(const Outcome& out) {
        // Up to 10000 frames with a pause of at least 200 microseconds each, so a stuck load is
        // given about two seconds or more before the test fails.
        for (int frame = 0; frame < 10000 && !out.done; ++frame) {
            engine.Step(1 / 60.0f);
            if (!out.done) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(out.done);
    }

    // Declared first and so destroyed last: the files outlive the catalogue, which in turn goes
    // before the engine it refers to.
    TempDirectory dir;
    LogCapture log;
    Engine engine;
    SceneObject& host = engine.GetScene().CreateObject("host");
    AssetCatalogue catalogue{engine};
};

TEST_F(AssetCatalogueTest, LoadsClipsOfALabelNamedAfterTheirAddresses) {
    Outcome out;
    StartRoutine(host, LocateThenLoadClips(catalogue, "SE", out));
    EXPECT_FALSE(out.done);  // never completes inside the call
    RunUntilDone(out);
    ASSERT_TRUE(out.lookup.succeeded);
    ASSERT_EQ(out.lookup.locations.size(), 1u);
    // The manifest says audio/tap.wav, which is resolved against the folder the manifest lies in.
    EXPECT_EQ(out.lookup.locations[0].file, dir / "audio" / "tap.wav");
    ASSERT_TRUE(out.clips.succeeded);
    ASSERT_EQ(out.clips.assets.size(), 1u);
    // The clip takes its name from the address se_tap and not from the file tap.wav.
    EXPECT_EQ(out.clips.assets[0]->Name(), "se_tap");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AssetCatalogueTest, LookupKeepsOnlyAssetsOfTheRequestedType) {
    Outcome out;
    StartRoutine(host, LocateThenLoadTemplates(catalogue, "ModalPrefab", out));
    RunUntilDone(out);
    ASSERT_EQ(out.lookup.locations.size(), 1u);  // the clip labelled ModalPrefab is left out
    EXPECT_EQ(out.lookup.locations[0].address, "Result");
    ASSERT_TRUE(out.templates.succeeded);
    ASSERT_EQ(out.templates.assets.size(), 1u);
    EXPECT_NE(out.templates.assets[0].Prototype().GetComponent<Dialog>(), nullptr);
}

TEST_F(AssetCatalogueTest, LabelThatNoAssetCarriesIsAnEmptySuccess) {
    Outcome out;
    StartRoutine(host, LocateThenLoadClips(catalogue, "Nothing", out));
    RunUntilDone(out);
    // Finding nothing differs from a failed lookup: the load still runs, on an empty list, and
    // succeeds as well.
    EXPECT_TRUE(out.lookup.succeeded);
    EXPECT_TRUE(out.lookup.locations.empty());
    EXPECT_TRUE(out.clips.succeeded);
    EXPECT_TRUE(out.clips.assets.empty());
}

TEST_F(AssetCatalogueTest, LoadOfAnAssetThatCannotBeMadeFailsAsAWholeWithOneLine) {
    const struct {
        const char* label;
        bool templates;
        const char* logged;
    } cases[] = {
        {"Missing", false, "cannot read \"se_missing\""},
        // A device never ends: read whole, it would grow memory without bound.
        {"Device", false, "cannot read \"se_device\": cannot read /dev/zero: it is not a regular file"},
        {"Broken", false, "broken.wav"},
        {"Ghost", true, "\"Ghost\" names the template \"NotRegistered\", which is not registered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh capture for each case, so the count below covers only that case's load.
        LogCapture caseLog;
        Outcome out;
        // Only the result of the chosen routine is filled in, and the check below reads the
        // matching one.
        StartRoutine(host, c.templates ? LocateThenLoadTemplates(catalogue, c.label, out)
                                       : LocateThenLoadClips(catalogue, c.label, out));
        RunUntilDone(out);
        // The lookup only consults the manifest, so it succeeds even where the asset itself cannot
        // be made.
        EXPECT_TRUE(out.lookup.succeeded);
        EXPECT_FALSE(c.templates ? out.templates.succeeded : out.clips.succeeded);
        EXPECT_TRUE(out.clips.assets.empty());
        ASSERT_EQ(caseLog.errors.size(), 1u);
        EXPECT_NE(caseLog.errors[0].find(c.logged), std::string::npos) << caseLog.errors[0];
    }
}

TEST_F(AssetCatalogueTest, LoadOfALocationOfAnotherTypeFails) {
    Outcome out;
    StartRoutine(host, LocateThenLoadTemplates(catalogue, "ModalPrefab", out));
    RunUntilDone(out);
    // Hands template locations to the clip loader, outside any routine. With nothing awaiting the
    // load, the loop below polls it and steps the engine itself.
    auto load = catalogue.LoadAssets<AudioClip>(out.lookup.locations);
    for (int i = 0; i < 10000 && !load->IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        engine.Step(1 / 60.0f);
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Result().succeeded);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "assets: \"Result\" is of type Template, not AudioClip");
}

TEST_F(AssetCatalogueTest, MalformedOrMissingManifestLeavesTheCatalogueUnloadedAndLookupsFail) {
    // The first line is well formed and the second has two columns. One bad line is enough to
    // reject the whole manifest.
    WriteFile(dir / "bad.txt", "a AudioClip BGM a.wav\nb AudioClip\n");
    EXPECT_FALSE(catalogue.LoadManifest(dir / "bad.txt"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "assets: catalogue not loaded: " + (dir / "bad.txt").string() +
                                 ":2: expected 4 columns (address type labels source), found 2");
    // The fixture had loaded a good manifest before, so a failed load also gives up the earlier
    // contents. That is why the lookup of BGM fails below, though the label was known until now.
    EXPECT_FALSE(catalogue.IsLoaded());

    Outcome out;
    StartRoutine(host, LocateThenLoadClips(catalogue, "BGM", out));
    RunUntilDone(out);
    EXPECT_FALSE(out.lookup.succeeded);

    EXPECT_FALSE(catalogue.LoadManifest(dir / "none.txt"));
    // Two lines in all, for the bad manifest, the failed lookup and the missing file together.
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(AssetCatalogueTest, AnEmptyManifestLoadsButSaysThatItListsNothing) {
    // An empty file and one with nothing but a comment and a blank line count the same: a
    // successful load that logs one error.
    for (const char* text : {"", "# only a comment\n\n"}) {
        LogCapture caseLog;
        WriteFile(dir / "empty.txt", text);
        EXPECT_TRUE(catalogue.LoadManifest(dir / "empty.txt"));
        ASSERT_EQ(caseLog.errors.size(), 1u);
        EXPECT_EQ(caseLog.errors[0], "assets: catalogue " + (dir / "empty.txt").string() + " lists no assets");
    }
}

TEST_F(AssetCatalogueTest, EngineCatalogueCanBeReplaced) {
    auto own = std::make_unique<AssetCatalogue>(engine);
    // Kept for the comparison, because the owning pointer is empty after the move.
    AssetCatalogue* raw = own.get();
    Assets::SetCatalogue(std::move(own));
    EXPECT_EQ(&Assets::Catalogue(), raw);
}

}  // namespace
}  // namespace engine
