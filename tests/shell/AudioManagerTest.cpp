// AudioManager and SoundButton over the real key-value store file, the real asset
// catalogue and the silent audio output.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "shell/AudioManager.h"
#include "shell/KivAasReference.h"
#include "shell/KivConst.h"
#include "shell/SoundButton.h"
#include "support/TempDirectory.h"

namespace Ostrel {
namespace {

// Drives the static AudioManager calls and a SoundButton in a live engine scene, then checks the
// results in Prefs, in the volumes of two players and in button alphas. The base fixture gives
// each test its own data folder and a manager with a music and an effect player. One derived
// fixture adds clips loaded through a catalogue, the other a button with its body and three bars.
// Tests that need a certain stored level write it under Key before the first read or press,
// because a press fixes the level for the rest of the run.
constexpr const char* Key = "Production-AudioVolume";

// One folder for the whole program, so that a store left open by one test can still
// be flushed when the next test moves the data directory.
const testing_support::TempDirectory& DataRoot() {
    static testing_support::TempDirectory root;
    return root;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        // Counts up once per test in this process, giving folders "1", "2" and so on, so a level
        // stored by one test is not found by the next.
        static int run = 0;
        const auto data = DataRoot() / std::to_string(++run);
        std::filesystem::create_directories(data);
        engine::StoragePaths::SetDataDirectory(data);
        // Key carries the Production name, so the environment is pinned before a test reads or
        // stores a level. The destructor lifts the override again.
        KivConst::OverrideBuildEnvironment(KivConst::Environment::Production);

        engine::SceneObject& object = scene.CreateObject("AudioManager");
        manager = &object.AddComponent<AudioManager>();
        manager->bgmAudioSource = &scene.CreateObject("BGM", &object.GetTransform()).AddComponent<engine::AudioPlayer>();
        manager->seAudioSource = &scene.CreateObject("SE", &object.GetTransform()).AddComponent<engine::AudioPlayer>();
        bgm = manager->bgmAudioSource.Get();
        se = manager->seAudioSource.Get();
    }
    ~AudioManagerTest() override { KivConst::OverrideBuildEnvironment(std::nullopt); }

    void ExpectPlayersAt(float volume) {
        EXPECT_FLOAT_EQ(bgm->Volume(), volume);
        EXPECT_FLOAT_EQ(se->Volume(), volume);
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    AudioManager* manager = nullptr;
    engine::AudioPlayer* bgm = nullptr;
    engine::AudioPlayer* se = nullptr;
};

TEST_F(AudioManagerTest, FirstStartStoresLevelThreeAndPlaysAtFullVolume) {
    // Moves both players off full volume first, so that the 1.0 checked below must come from the
    // read.
    bgm->SetVolume(0.5f);
    se->SetVolume(0.5f);
    ASSERT_FALSE(engine::Prefs::HasKey(Key));
    EXPECT_EQ(AudioManager::Volume(), 3);
    // The read is what writes the default: the key was absent one line earlier.
    EXPECT_EQ(engine::Prefs::GetInt(Key), 3);
    ExpectPlayersAt(1.0f);
    EXPECT_EQ(AudioManager::volume.Get(), -1);  // a read does not set the level of the run
}

TEST_F(AudioManagerTest, PressesFromThreeCycleThroughSilenceAndTheThreeVolumes) {
    struct Step {
        int level;
        float factor;
    };
    // Nothing is stored, so the first press starts from level 3 and wraps to 0. The fifth press
    // shows the wrap again after a full round.
    for (const Step step : {Step{0, 0.0f}, Step{1, 0.1f}, Step{2, 0.4f}, Step{3, 1.0f}, Step{0, 0.0f}}) {
        EXPECT_EQ(AudioManager::UpdateVolume(), step.level);
        EXPECT_EQ(AudioManager::Volume(), step.level);
        EXPECT_EQ(engine::Prefs::GetInt(Key), step.level);
        ExpectPlayersAt(step.factor);
    }
}

// A level above 3 is reported unchanged but matches none of the audible volumes, so both players
// go to 0. The press then wraps to 0 instead of counting on to 8.
TEST_F(AudioManagerTest, AStoredSevenPlaysSilentAndTheNextPressStoresZero) {
    engine::Prefs::SetInt(Key, 7);
    EXPECT_EQ(AudioManager::Volume(), 7);
    ExpectPlayersAt(0.0f);
    EXPECT_EQ(AudioManager::UpdateVolume(), 0);
    EXPECT_EQ(engine::Prefs::GetInt(Key), 0);
    ExpectPlayersAt(0.0f);
}

TEST_F(AudioManagerTest, UntilTheFirstPressEveryReadAppliesTheStoredLevelAgain) {
    engine::Prefs::SetInt(Key, 1);
    EXPECT_EQ(AudioManager::Volume(), 1);
    ExpectPlayersAt(0.1f);
    engine::Prefs::SetInt(Key, 2);
    EXPECT_EQ(AudioManager::Volume(), 2);
    ExpectPlayersAt(0.4f);

    AudioManager::UpdateVolume();  // 3, the level of the run from now on
    // The store now says 0, yet the read below still gives 3: after a press the stored value is no
    // longer consulted.
    engine::Prefs::SetInt(Key, 0);
    EXPECT_EQ(AudioManager::Volume(), 3);
}

TEST_F(AudioManagerTest, ANegativeStoredLevelCountsAsNoneSoTheButtonStillWorks) {
    // With -2 the read falls back to 3 and overwrites the stored value, so the press goes from 3
    // to 0, as on a first start.
    engine::Prefs::SetInt(Key, -2);
    EXPECT_EQ(AudioManager::Volume(), 3);
    EXPECT_EQ(engine::Prefs::GetInt(Key), 3);
    EXPECT_EQ(AudioManager::UpdateVolume(), 0);
}

TEST_F(AudioManagerTest, LevelChangesWaitForTheStoresNextFlush) {
    AudioManager::UpdateVolume();
    EXPECT_TRUE(engine::Prefs::Store().HasPendingChanges());
    // The data folder is new for this test, so a file here could only come from a flush that
    // happened too early.
    EXPECT_FALSE(std::filesystem::exists(engine::Prefs::Store().File()));
    ASSERT_TRUE(engine::Prefs::FlushDurably());
    std::ifstream in(engine::Prefs::Store().File());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The press went from the default 3 to 0. The search text has no space after the colon, so it
    // also depends on how the store formats its JSON.
    EXPECT_NE(text.find("\"Production-AudioVolume\":0"), std::string::npos) << text;
}

TEST_F(AudioManagerTest, WithoutAManagerTheLevelStillCycles) {
    scene.Destroy(manager->GetSceneObject());
    // Runs a frame so that a destruction put off until the frame's end is also done. From here on
    // the test uses only the static calls, not the fixture's pointers.
    engine.Step(1 / 60.0f);
    EXPECT_EQ(AudioManager::Volume(), 3);
    EXPECT_EQ(AudioManager::UpdateVolume(), 0);
}

// The clips as start-up loads them: from a catalogue on disk, labelled "BGM" and "SE".
class AudioManagerPlayTest : public AudioManagerTest {
protected:
    // Writes two silent clips and a catalogue, then runs the load as a routine on the manager's
    // object until its callback fires. It returns void because the ASSERT macros require that.
    void LoadClips() {
        const std::vector<std::int16_t> samples(8000, 0);  // one second at 8 kHz
        const auto wav = engine::EncodeWav(8000, 1, samples);
        for (const char* name : {"title.wav", "tap.wav"}) {
            std::ofstream(clips / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        }
        // The first column is the name the play calls use, the third the label that separates
        // music from effects, the last the file beside the catalogue.
        std::ofstream(clips / "catalogue.txt") << "bgm_title  AudioClip  BGM  title.wav\n"
                                                  "se_tap     AudioClip  SE   tap.wav\n";
        auto catalogue = std::make_unique<engine::AssetCatalogue>(engine);
        ASSERT_TRUE(catalogue->LoadManifest(clips / "catalogue.txt"));
        engine::Assets::SetCatalogue(std::move(catalogue));
        bool done = false;
        engine::StartRoutine(manager->GetSceneObject(), KivAasReference::LoadAll([&] { done = true; }));
        // The routine advances only as frames are stepped, and the sleep gives background work
        // real time. The 10000 frames allow at least two seconds (10000 × 200 µs) before the load
        // counts as failed.
        for (int frame = 0; frame < 10000 && !done; ++frame) {
            engine.Step(1 / 60.0f);
            if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(done);
    }

    testing_support::TempDirectory clips;
};

TEST_F(AudioManagerPlayTest, PlaysMusicAndEffectsByName) {
    LoadClips();
    AudioManager::PlayBGM("bgm_title");
    ASSERT_TRUE(bgm->Clip());
    EXPECT_EQ(bgm->Clip()->Name(), "bgm_title");
    EXPECT_TRUE(bgm->IsPlaying());

    AudioManager::PlayOneShot("se_tap");
    AudioManager::PlayOneShot("se_tap");
    // No frame runs between the calls, so both one-second clips still sound: the same effect
    // overlaps itself. IsPlaying stays false because one-shots are counted apart from the player's
    // own clip.
    EXPECT_EQ(se->PlayingOneShots(), 2);
    EXPECT_FALSE(se->IsPlaying());

    AudioManager::StopBGM();
    EXPECT_FALSE(bgm->IsPlaying());
    AudioManager::StopBGM();  // nothing plays: nothing happens
    EXPECT_FALSE(bgm->IsPlaying());
}

TEST_F(AudioManagerPlayTest, AnUnknownNameIsAnErrorAndLeavesTheMusicWithoutAClip) {
    LoadClips();
    AudioManager::PlayBGM("bgm_title");
    struct Case {
        const char* what;
        void (*play)(std::string_view);
    };
    // Both functions must fit one pointer type, so the cast picks the PlayOneShot that takes only
    // a name.
    for (const Case c : {Case{"music", &AudioManager::PlayBGM},
                         Case{"effect", static_cast<void (*)(std::string_view)>(&AudioManager::PlayOneShot)}}) {
        // Caught by hand, not with EXPECT_THROW, so that the message can be compared too.
        try {
            c.play("bgm_titl");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AudioClipNotFoundError& error) {
            EXPECT_STREQ(error.what(), "bgm_titl が見つかりません") << c.what;
        }
    }
    // "bgm_title" was playing before the loop, so the failed lookup itself took the clip away and
    // stopped the music.
    EXPECT_FALSE(bgm->Clip());
    EXPECT_FALSE(bgm->IsPlaying());
    // An effect name is not looked up among the music, nor the other way round.
    EXPECT_THROW(AudioManager::PlayOneShot("bgm_title"), AudioClipNotFoundError);
    EXPECT_THROW(AudioManager::PlayBGM("se_tap"), AudioClipNotFoundError);
}

TEST_F(AudioManagerTest, PlayingBeforeTheClipsAreLoadedFailsInTheSameCall) {
    // A load in progress starts from nothing loaded, whatever an earlier one left.
    engine::StartRoutine(manager->GetSceneObject(), KivAasReference::LoadAll({}));
    // No frame is stepped after the load starts, so it cannot finish before the play calls below.
    ASSERT_FALSE(KivAasReference::BgmAudioClip());
    EXPECT_THROW(AudioManager::PlayBGM("bgm_title"), AudioClipNotFoundError);
    EXPECT_THROW(AudioManager::PlayOneShot("se_tap"), AudioClipNotFoundError);
}

class SoundButtonTest : public AudioManagerTest {
protected:
    // Runs after the base constructor, so the scene and manager already exist. The four parts are
    // assigned before any frame, since the first step activates the button.
    SoundButtonTest() {
        engine::SceneObject& object = scene.CreateObject("SoundButton");
        button = &object.AddComponent<engine::Button>();
        auto part = [&](const char* name) {
            return engine::Ref<engine::UiGroup>(
                &scene.CreateObject(name, &object.GetTransform()).AddComponent<engine::UiGroup>());
        };
        sound = &object.AddComponent<SoundButton>();
        sound->_bodyImage = part("Body");
        sound->_image1 = part("Bar1");
        sound->_image2 = part("Bar2");
        sound->_image3 = part("Bar3");
    }
    std::vector<float> Alphas() const {
        return {sound->_bodyImage->alpha, sound->_image1->alpha, sound->_image2->alpha, sound->_image3->alpha};
    }

    engine::Button* button = nullptr;
    SoundButton* sound = nullptr;
};

TEST_F(SoundButtonTest, LightsOneMoreBarPerLevelAndStepsTheLevelOnEveryClick) {
    // Has to precede the first step, where the button reads the level to set its alphas.
    engine::Prefs::SetInt(Key, 2);
    engine.Step(1 / 60.0f);  // first activation
    EXPECT_EQ(Alphas(), (std::vector<float>{1, 1, 1, 0.4f}));

    struct Click {
        int level;
        std::vector<float> alphas;
    };
    // Starting at 2, the clicks give 3, 0, 1, 2. Level 0 dims the body as well; level 1 lights the
    // body and one bar, leaving two at 0.4.
    for (const Click& click : {Click{3, {1, 1, 1, 1}}, Click{0, {0.4f, 0.4f, 0.4f, 0.4f}},
                               Click{1, {1, 1, 0.4f, 0.4f}}, Click{2, {1, 1, 1, 0.4f}}}) {
        // No frame follows the press, so level and alphas must both change within the click
        // itself.
        button->Press();
        EXPECT_EQ(AudioManager::Volume(), click.level);
        EXPECT_EQ(Alphas(), click.alphas) << "level " << click.level;
    }
}

}  // namespace
}  // namespace Ostrel
