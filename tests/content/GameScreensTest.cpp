// The title screen, the information dialogs and the sounds the screens cue, on the real
// game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/ParticlePool.h"
#include "engine/storage/Prefs.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"
#include "game/GameManager.h"
#include "game/HcgPlayerData.h"
#include "game/temperature/TempManager.h"
#include "presentation/HcgSetting.h"
#include "presentation/dialogs/HcgAppInfoModal.h"
#include "presentation/dialogs/HcgMessageModal.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "presentation/screens/MainView.h"
#include "presentation/screens/TitleView.h"
#include "shell/AudioManager.h"
#include "shell/KivConst.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/ViewManager.h"

namespace Ostrel {
namespace {

using HyperCasualGame::TitleView;

// Plays the real game through its title, play and dialog screens and checks what is shown, drawn,
// heard and felt. A test begins with Start(), which builds the scene and waits for the title, and
// then acts through taps, raw pointer or key input or direct calls on the game manager, and reads
// the result after stepping frames. Tests that listen put in a recording output after Start(),
// because the audio system belongs to the engine made there. RunEndTest adds a table of run
// endings on top of the same helpers, and the free functions below measure rectangles and colour
// contrast.
class GameScreensTest : public GameSceneFixture {
protected:
    // The score of the cleared run.
    int ClearAndConfirm() {
        HyperCasualGame::GameManager& game = *HyperCasualGame::GameManager::Instance();
        game.Clear();
        // The score is taken straight after the clear, before the confirm button leads back to the
        // title, so callers can compare it with what the title then shows.
        const int score = game.Score;
        Run(0.1f);
        Tap("ConfirmButton");
        // EXPECT rather than ASSERT: the fatal macros return without a value, which a method
        // returning int cannot do. After a timeout the score is still returned and the caller goes
        // on.
        EXPECT_TRUE(RunUntil([] { return TitleOpen(); }));
        return score;
    }
    // Place of the named graphic in the last frame's drawing order, bottom first; -1 if not drawn.
    int DrawIndex(const std::string& name) const {
        const auto& drawn = engine->Service<engine::UiSystem>().DrawOrder();
        // The first match from the bottom counts if several drawn graphics share the name.
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i]->GetSceneObject().Name() == name) return static_cast<int>(i);
        // An undrawn graphic would pass any "is below" comparison, since -1 is less than every
        // place. Callers therefore check that the lower one is at least 0 first.
        return -1;
    }
    // Reads the sprite name from the Image on the button's own object, so it tells which picture
    // is set and not which volume is stored.
    std::string VolumePicture() const {
        for (auto* b : engine->GetScene().FindObjectsOfType<engine::Button>())
            if (b->GetSceneObject().Name() == "VolumeButton")
                return b->GetSceneObject().GetComponent<engine::Image>()->GetSprite()->name;
        return "(none)";
    }
};

TEST_F(GameScreensTest, TheMusicFollowsTheScreenAndAPhaseChangeAndAFailureSoundOnce) {
    Start();
    std::vector<std::string> started;
    // The title's music has already started on the previous output, so the journal begins empty
    // and "bgm_title" appears in it only once the title is opened again.
    engine->Service<engine::AudioSystem>().SetOutput(std::make_unique<RecordingAudioOutput>(started));
    const auto count = [&started](const std::string& clip) { return std::count(started.begin(), started.end(), clip); };
    const auto music = [&started] {
        std::vector<std::string> out;
        for (const std::string& clip : started)
            if (clip.starts_with("bgm_")) out.push_back(clip);
        return out;
    };
    Play();
    EXPECT_EQ(music(), (std::vector<std::string>{"bgm_main"}));
    EXPECT_EQ(count("se_tap"), 1);
    HyperCasualGame::GameManager& game = *HyperCasualGame::GameManager::Instance();
    // The temperature is set directly instead of steering through a gate; -5 turns the character
    // to ice, which is the phase change that must be heard.
    game.Player()->GetGameActorComponent<HyperCasualGame::TempManager>()->SetTemperature(-5.0f);
    Run(0.1f);
    EXPECT_EQ(count("se_ice"), 1);

    game.FenceWall();  // the run fails; its dialog comes a second later
    ASSERT_TRUE(RunUntil([] { return ModalManager::IsModalOpened<HcgResultModal>(); }, 120));
    // A further 60 frames with the dialog open would let a repeated failure sound show up before
    // the count is taken.
    Run(1.0f);
    EXPECT_EQ(count("se_miss"), 1);

    Tap("BackToTitleButton");
    ASSERT_TRUE(RunUntil([] { return TitleOpen(); }));
    // The whole list is compared, so a track that restarted on either screen would fail here as
    // well as a wrong order.
    EXPECT_EQ(music(), (std::vector<std::string>{"bgm_main", "bgm_title"}));
    EXPECT_EQ(count("se_miss"), 1);
}

// Each effect answers one thing the run says, once, in the frame it says it; what the run
// sets again without a change, or while the character stands, is silent.
TEST_F(GameScreensTest, EachEffectSoundsOnceForWhatTheRunSaysAndNotForWhatItRepeats) {
    Start();
    std::vector<std::string> started;
    engine->Service<engine::AudioSystem>().SetOutput(std::make_unique<RecordingAudioOutput>(started));
    Play();
    HyperCasualGame::GameManager& game = *HyperCasualGame::GameManager::Instance();
    auto& temperature = *game.Player()->GetGameActorComponent<HyperCasualGame::TempManager>();
    // The steps share one run and their order matters: "colder ice" is silent because -5 already
    // made ice, the water step needs the stop before it, and the second clear needs the first.
    const struct {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> heard;
    } steps[] = {
        {"a coin", [&] { game.EarnCoin(1); }, {"se_pickup"}},
        {"another coin", [&] { game.EarnCoin(1); }, {"se_pickup"}},
        {"a gate to ice", [&] { temperature.SetTemperature(-5.0f); }, {"se_ice"}},
        {"colder ice", [&] { temperature.SetTemperature(-8.0f); }, {}},
        {"a gate to cloud", [&] { temperature.SetTemperature(150.0f); }, {"se_cloud"}},
        {"a stop", [&] { game.Player()->Stop(); }, {}},
        {"water while standing", [&] { temperature.SetTemperature(25.0f); }, {}},
        {"the clear", [&] { game.Clear(); }, {"se_clear"}},
        {"a second clear", [&] { game.Clear(); }, {}},
    };
    for (const auto& s : steps) {
        // Emptied before each act and read after a single frame, so a sound that came a frame late
        // would fail its own step and could not be credited to it.
        started.clear();
        s.act();
        engine->Step(1.0f / 60.0f);
        std::vector<std::string> effects;
        // Only effects are compared; music that happens to start in the same frame is left out.
        for (const std::string& clip : started)
            if (clip.starts_with("se_")) effects.push_back(clip);
        EXPECT_EQ(effects, s.heard) << s.step;
    }
}

TEST_F(GameScreensTest, TheTitleShowsTheStoredLevelAndBestAndAClearRaisesThem) {
    Start(4);
    EXPECT_EQ(LabelText("LevelLabel"), "Level 4");
    EXPECT_EQ(LabelText("BestLabel"), "(none)");  // no best yet: no line
    Play();
    HyperCasualGame::GameManager::Instance()->EarnCoin(17);  // whatever the run picks up besides
    const int score = ClearAndConfirm();
    // At least 17, not exactly, because the run may collect coins of its own between Play() and
    // the clear. The label below is compared with the actual score for the same reason.
    ASSERT_GE(score, 17);
    EXPECT_EQ(LabelText("LevelLabel"), "Level 5");
    EXPECT_EQ(LabelText("BestLabel"), "Best " + std::to_string(score));
}

TEST_F(GameScreensTest, TheSteeringHintShowsUntilTheFirstSteerAndNeverAfter) {
    Start();
    Play();
    EXPECT_EQ(LabelText("HintLabel"), "drag to steer");
    Run(1.0f);  // it stays while nobody steers
    EXPECT_EQ(LabelText("HintLabel"), "drag to steer");
    EXPECT_FALSE(HcgPlayerData::Instance().hasSteered);
    auto& input = engine->Service<engine::InputSystem>();
    // A press, a move of 20 pixels to the right and a release, each given its own frame so that
    // the input is handled as a drag and not folded into one frame.
    input.PointerDown(engine::InputSystem::MouseId, 270, 300);
    engine->Step(1.0f / 60.0f);
    input.PointerMove(engine::InputSystem::MouseId, 290, 300);
    engine->Step(1.0f / 60.0f);
    input.PointerUp(engine::InputSystem::MouseId, 290, 300);
    engine->Step(1.0f / 60.0f);
    EXPECT_EQ(LabelText("HintLabel"), "(none)");
    EXPECT_TRUE(HcgPlayerData::Instance().hasSteered);

    // Finishing the run and starting another shows that the hint depends on the remembered
    // steering and not on the state of a single run.
    ClearAndConfirm();
    Play();
    EXPECT_EQ(LabelText("HintLabel"), "(none)");
}

TEST_F(GameScreensTest, TheHudDrawsUnderTheFadeAndTheDialogsAndTheScoreOnlyOnThePlayScreen) {
    Start();
    EXPECT_EQ(LabelText("ScoreLabel"), "(none)");
    EXPECT_EQ(LabelText("CoinLabel"), "0");
    Tap("AppInfoButton");
    ASSERT_TRUE(RunUntil([] { return ModalManager::IsModalOpened<HcgAppInfoModal>(); }));
    Run(0.4f);
    // Guards the next comparison: without it an undrawn coin label, at -1, would count as being
    // under the fade.
    ASSERT_GE(DrawIndex("CoinLabel"), 0);
    // A smaller place is drawn earlier and so lies underneath. Together the two comparisons give
    // the order coins, fade, dialog text.
    EXPECT_LT(DrawIndex("CoinLabel"), DrawIndex("Fade"));
    EXPECT_LT(DrawIndex("Fade"), DrawIndex("VersionLabel"));
    Tap("CloseButton");
    Run(0.5f);

    Tap("PlayButton");
    Run(ViewManager::TransitionDuration * 0.9f);  // the curtain nearly drawn: the title still under it
    EXPECT_EQ(LabelText("ScoreLabel"), "(none)");
    // TitleOpen() turns false as soon as the title is no longer the active view, which can be
    // before the next one is ready. The second condition waits until the new view is active too.
    ASSERT_TRUE(RunUntil([] { return !TitleOpen() && ViewManager::CurrentView()->IsActiveView; }));
    EXPECT_NE(LabelText("ScoreLabel"), "(none)");
    ASSERT_GE(DrawIndex("ScoreLabel"), 0);
    EXPECT_LT(DrawIndex("ScoreLabel"), DrawIndex("Fade"));
}

TEST_F(GameScreensTest, TheVolumeButtonCyclesFromThreeToSilence) {
    Start();
    // Start() without a volume writes no preference, so this is the picture of the default volume,
    // and the single tap below goes from 3 round to 0.
    EXPECT_EQ(VolumePicture(), "volume_3");
    Tap("VolumeButton");
    EXPECT_EQ(VolumePicture(), "volume_0");
    EXPECT_EQ(AudioManager::Volume(), 0);
    // The stored number alone would not prove silence; the music source itself must have been
    // turned down.
    EXPECT_EQ(AudioManager::Instance()->bgmAudioSource->Volume(), 0.0f);
}

TEST_F(GameScreensTest, AStoredVolumeAboveThreeShowsThePictureOfThree) {
    // Start() writes the 7 to the preferences before it builds the scene, so the button meets the
    // out-of-range value when it is first set up.
    Start(1, 7);
    EXPECT_EQ(VolumePicture(), "volume_3");
}

TEST_F(GameScreensTest, KeyAHidesTheTitleLayoutAndItsButtonsAndShowsThemAgain) {
    Start();
    auto& input = engine->Service<engine::InputSystem>();
    // The frames after each press, 0.05 s or three of them, let the input be handled before the
    // label is looked up.
    input.KeyDown("A");
    Run(0.05f);
    EXPECT_EQ(LabelText("LevelLabel"), "(none)");  // hidden with its layout
    input.KeyDown("A");
    Run(0.05f);
    EXPECT_EQ(LabelText("LevelLabel"), "Level 1");
}

TEST_F(GameScreensTest, TheInformationDialogOpensLinksAndClosesOnItsButtonOrBackground) {
    Start();
    // Declared before the services, and so destroyed after them: the installed opener keeps a
    // reference to this list. It copies each address into a string, since a string_view does not
    // own its text.
    std::vector<std::string> opened;
    engine::HostServiceSet services(*engine);
    services.InstallUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
    Tap("AppInfoButton");
    ASSERT_TRUE(RunUntil([] { return ModalManager::IsModalOpened<HcgAppInfoModal>(); }));
    Run(0.4f);
    EXPECT_EQ(LabelText("VersionLabel"), engine::DeviceInfo::Current().appVersion);
    Tap("TermButton");
    Tap("TermButton");  // the ordinary click: a quick second tap opens the page again
    Tap("PrivacyButton");
    const std::string terms = HcgSetting::Get().termsOfUseUrl;
    const std::string privacy = HcgSetting::Get().privacyPolicyUrl;
    // The full list in order shows that the second quick tap on the terms was not swallowed and
    // that each button opens its own page.
    EXPECT_EQ(opened, (std::vector<std::string>{terms, terms, privacy}));
    EXPECT_EQ(terms.rfind("https://", 0), 0u);
    EXPECT_EQ(privacy.rfind("https://", 0), 0u);
    auto* dialog = engine->GetScene().FindObjectOfType<HcgAppInfoModal>();
    ASSERT_TRUE(dialog);
    // Pressed through the dialog's own member, not by a pointer at a screen position, so this
    // covers the background's action and not its hit area.
    dialog->background->Press();
    Run(0.5f);
    EXPECT_FALSE(ModalManager::IsModalOpened<HcgAppInfoModal>());

    // Opened a second time to try the other way of closing, which also shows that the dialog can
    // come back after being closed.
    Tap("AppInfoButton");
    ASSERT_TRUE(RunUntil([] { return ModalManager::IsModalOpened<HcgAppInfoModal>(); }));
    Run(0.4f);
    Tap("CloseButton");
    Run(0.5f);
    EXPECT_FALSE(ModalManager::IsModalOpened<HcgAppInfoModal>());
}

// Screen rectangle of a scene object's element: lower left and upper right corners.
std::pair<engine::Vec2, engine::Vec2> ScreenRect(const engine::SceneObject& object) {
    const auto corners = object.GetComponent<engine::UiRect>()->ScreenCorners();
    return {corners[0], corners[2]};
}

// Contrast of two colours as the eye weighs them: 1 (the same) to 21 (black on white).
float Contrast(engine::Color a, engine::Color b) {
    // Undoes the screen's gamma per channel and then weighs the channels, green most and blue
    // least. The weights add up to 1, so white gives 1 and black gives 0.
    const auto luminance = [](engine::Color c) {
        const auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter, and the added
    // 0.05 keeps black from dividing by zero. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What the text of a label is read against wherever it stands: its own outline, if it
// has one wide enough, else an opaque enough panel drawn under the whole of it.
std::string Backing(const engine::TextLabel& label, const std::vector<engine::Graphic*>& drawn) {
    // All three must hold: wide enough, nearly opaque, and different enough from the text. The
    // outline is tried first, so a label that has both an outline and a panel reports "outline".
    if (label.outlineWidth >= 2.0f && label.outlineColor.a >= 0.9f &&
        Contrast(label.color, label.outlineColor) >= 4.5f)
        return "outline";
    const auto [low, high] = ScreenRect(label.GetSceneObject());
    // Goes through the drawing order from the bottom and stops at the label itself, because
    // whatever comes later lies over the text and cannot back it.
    for (const engine::Graphic* under : drawn) {
        if (under == &label) break;
        // Passes over graphics that are not images, that let too much of the course through, or
        // whose colour is too close to the text.
        if (!under->AsImage() || under->EffectiveOpacity() < 0.85f ||
            Contrast(label.color, under->color) < 4.5f)
            continue;
        // The panel must contain the label's whole rectangle; one that covers part of it would
        // leave some letters over the bare course.
        const auto [from, to] = ScreenRect(under->GetSceneObject());
        if (from.x <= low.x && from.y <= low.y && to.x >= high.x && to.y >= high.y)
            return "panel " + under->GetSceneObject().Name();
    }
    return "nothing";
}

TEST_F(GameScreensTest, TextsOverTheCourseHaveABackingThatReadsOverAnySurface) {
    Start(1, -1, 7);  // a best to show
    Run(0.5f);
    // Taken after the frames have run, since it holds the graphics of the last drawn frame.
    const auto& drawn = engine->Service<engine::UiSystem>().DrawOrder();
    const auto backingOf = [&](const std::string& name) -> std::string {
        // A label that is missing from the frame gives "not drawn", which keeps it apart from one
        // that is drawn with "nothing" behind it.
        for (const engine::Graphic* graphic : drawn)
            if (const engine::TextLabel* label = graphic->AsTextLabel();
                label && graphic->GetSceneObject().Name() == name)
                return Backing(*label, drawn);
        return "not drawn";
    };
    // The exact backing is expected, not just some backing. "panel LevelCard" for the level also
    // means that its own outline does not pass, because Backing() tries that first.
    const struct {
        const char* label;
        const char* backing;
    } cases[] = {
        {"Degrees", "outline"},  // white, over the white road
        {"LevelLabel", "panel LevelCard"},
        {"BestLabel", "outline"},  // orange, on the card
    };
    for (const auto& c : cases) EXPECT_EQ(backingOf(c.label), c.backing) << c.label;
}

TEST_F(GameScreensTest, TheResultDialogsCardFitsTheRowsItShowsWithNoHoles) {
    Start();
    // The bare dialog shows 3 rows; a new record together with a coin count adds two, giving 5,
    // and a play-again action adds the sixth.
    const struct {
        bool newRecord;
        int coin;
        bool playAgain;
        int rows;
    } cases[] = {{false, -1, false, 3}, {true, 5, false, 5}, {true, 5, true, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        HcgResultModal* dialog = ModalManager::Open<HcgResultModal>();
        ASSERT_TRUE(dialog);
        // An empty function stands for "no play again", and the dialog then leaves that row out.
        dialog->Setup("Failed", {0, 0, 1, 1}, c.newRecord, 3, c.coin, [] {}, c.playAgain ? [] {} : std::function<void()>{});
        Run(0.6f);  // opened: the card at its full size
        // The card is reached as the parent of the result label, so the rows measured below are
        // that label and its siblings.
        const engine::SceneObject& card = dialog->resultLabel->GetSceneObject().GetTransform().Parent()->GetSceneObject();
        const auto [cardMin, cardMax] = ScreenRect(card);
        std::vector<std::pair<engine::Vec2, engine::Vec2>> shown;
        // Hidden rows stay children of the card, so only the active ones are measured. The order
        // of the children is taken as top to bottom.
        for (engine::Transform* row : card.GetTransform().Children())
            if (row->GetSceneObject().ActiveSelf()) shown.push_back(ScreenRect(row->GetSceneObject()));
        ASSERT_EQ(static_cast<int>(shown.size()), c.rows);
        // Equal gaps between the rows, and the same margin above the first and below the last.
        const float top = cardMax.y - shown.front().second.y;
        // Screen y grows upwards, so the lower margin runs from the card's lower edge to the last
        // row's lower edge. A hidden row that still took up space would make it differ from the
        // upper one.
        const float bottom = shown.back().first.y - cardMin.y;
        EXPECT_NEAR(top, bottom, 1.0f);
        for (size_t i = 1; i < shown.size(); ++i) {
            const float gap = shown[i - 1].first.y - shown[i].second.y;
            EXPECT_GT(gap, 0.0f);
            EXPECT_LT(gap, top);
            // Each gap is held against the first one with a pixel of tolerance, so a hole left in
            // the middle by a hidden row shows up.
            EXPECT_NEAR(gap, shown[0].first.y - shown[1].second.y, 1.0f);
        }
        // Closed, and given 36 frames to finish, so that the next case opens its dialog on an
        // empty stack.
        ModalManager::CloseAll();
        Run(0.6f);
    }
}

TEST_F(GameScreensTest, TheGamesMessageDialogHasNoTitleAndABlankDenyCaptionHidesItsButton) {
    Start();
    HcgMessageModal* dialog = ModalManager::Open<HcgMessageModal>();
    ASSERT_TRUE(dialog);
    // The deny caption is three spaces, not an empty string, so the check has to look at the
    // visible characters. No frame runs before the expectations: Setup() must have applied
    // everything when it returns.
    dialog->Setup("本文", "OK", {}, "   ", {});
    EXPECT_EQ(dialog->titleLabel->Text(), "");
    EXPECT_EQ(dialog->textLabel->Text(), "本文");
    EXPECT_FALSE(dialog->denyButton->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(dialog->acceptButton->GetSceneObject().ActiveSelf());
}

// A platform that vibrates by itself, as a browser does.
struct RecordingVibrator : engine::Vibrator {
    void Vibrate(std::int64_t milliseconds) override { lengths.push_back(milliseconds); }
    std::vector<std::int64_t> lengths;
};

// One row of the table of endings. The temperature decides the form the character is in when the
// ending is reported, and the rest is what must be seen, heard and felt in answer.
struct EndCase {
    const char* name;
    float temperature;
    // A pointer to a member function, so one test body can report any of the endings in the table.
    void (HyperCasualGame::GameManager::*end)();
    // Also decides whether the body disappears and which button leads back to the title.
    bool fails;
    engine::MeshShape own;                   // the effect's own pieces
    std::vector<engine::MeshShape> foreign;  // the other ends' own pieces, never lit here
    const char* sound;
    std::int64_t vibration;  // milliseconds
};

class RunEndTest : public GameScreensTest, public ::testing::WithParamInterface<EndCase> {
protected:
    std::vector<std::string> started;
    RecordingVibrator vibrator;
    // Declared after the vibrator it refers to, so it is made after it and destroyed before it.
    engine::ScopedVibrator installed{vibrator};
};

// Each way a run ends has a moment of its own, seen, felt and heard in the frame it
// happens, and once a run.
TEST_P(RunEndTest, HasItsOwnEffectShakeVibrationAndSoundInItsFrameOnce) {
    using engine::MeshShape;
    const EndCase& c = GetParam();
    Start();
    engine->Service<engine::AudioSystem>().SetOutput(std::make_unique<RecordingAudioOutput>(started));
    Play();
    HyperCasualGame::GameManager& game = *HyperCasualGame::GameManager::Instance();
    game.Player()->GetGameActorComponent<HyperCasualGame::TempManager>()->SetTemperature(c.temperature);
    // Lets the change of form and its own sound pass, so that they do not mix with the ending's
    // effects.
    Run(0.1f);
    auto* pool = engine->GetScene().FindObjectOfType<engine::ParticlePool>();
    auto* brain = engine->GetScene().FindObjectOfType<engine::CameraBrain>();
    engine::SceneObject* body = nullptr;
    for (engine::Transform* child : game.Player()->GetTransform().Children())
        if (child->GetSceneObject().Name() == "Body") body = &child->GetSceneObject();
    ASSERT_TRUE(pool && brain && body);
    // With nothing lit beforehand, all pieces counted after the ending must come from it.
    ASSERT_EQ(pool->LitPieces(), 0);
    const auto heard = [&] { return std::count(started.begin(), started.end(), c.sound); };
    // Counted against a starting value, so only sounds from the ending itself matter.
    const long heardBefore = heard();

    (game.*c.end)();
    // Exactly one frame: pieces, sound, vibration and shake that came later would fail the checks
    // below.
    engine->Step(1.0f / 60.0f);
    EXPECT_GT(pool->LitPieces(c.own), 0);
    for (MeshShape other : c.foreign) EXPECT_EQ(pool->LitPieces(other), 0) << static_cast<int>(other);
    EXPECT_EQ(vibrator.lengths, std::vector<std::int64_t>{c.vibration});
    EXPECT_EQ(heard(), heardBefore + 1);
    EXPECT_NE(brain->offset, engine::Vec3(0.0f)) << "the camera shakes";
    EXPECT_EQ(body->ActiveSelf(), !c.fails) << "a failure takes the character apart";

    const int lit = pool->LitPieces();
    (game.*c.end)();  // the second report of the same run
    engine->Step(1.0f / 60.0f);
    // Not more rather than equal, because pieces of the first burst may go out during this frame.
    EXPECT_LE(pool->LitPieces(), lit) << "no new pieces";
    Run(0.6f);
    EXPECT_EQ(vibrator.lengths.size(), 1u);
    EXPECT_EQ(heard(), heardBefore + 1);
    EXPECT_EQ(brain->offset, engine::Vec3(0.0f)) << "the shake is short";

    if (c.fails) {
        ASSERT_TRUE(RunUntil([] { return ModalManager::IsModalOpened<HcgResultModal>(); }, 120));
    }
    // Gives the dialog half a second to settle before its button is tapped at the place where it
    // is shown.
    Run(0.5f);
    Tap(c.fails ? "BackToTitleButton" : "ConfirmButton");
    ASSERT_TRUE(RunUntil([] { return TitleOpen(); }));
    // The pointer found before the ending is used again, so the test relies on the character being
    // reused, not rebuilt, between runs.
    EXPECT_TRUE(body->ActiveSelf()) << "the next run has its character back";
}

using engine::MeshShape;
using HyperCasualGame::GameManager;
// In each row the own shape and the foreign ones make up all four, so an ending with a new shape
// has to be added to the foreign list of the others too. Water appears twice, so the pieces there
// must follow the ending and not just the form.
const EndCase Ends[] = {
    {"IceOnAFenceWall", -5.0f, &GameManager::FenceWall, true, MeshShape::Crystal,
     {MeshShape::Droplet, MeshShape::Cloud, MeshShape::Cone}, "se_miss", 5},
    {"WaterThroughAFenceFloor", 25.0f, &GameManager::FenceFloor, true, MeshShape::Droplet,
     {MeshShape::Crystal, MeshShape::Cloud, MeshShape::Cone}, "se_miss", 5},
    {"CloudIntoAFan", 150.0f, &GameManager::FanWall, true, MeshShape::Cloud,
     {MeshShape::Crystal, MeshShape::Droplet, MeshShape::Cone}, "se_miss", 5},
    {"Clear", 25.0f, &GameManager::Clear, false, MeshShape::Cone,
     {MeshShape::Crystal, MeshShape::Droplet, MeshShape::Cloud}, "se_clear", 10},
};
// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EveryEnd, RunEndTest, ::testing::ValuesIn(Ends),
                         [](const auto& end) { return std::string(end.param.name); });

}  // namespace
}  // namespace Ostrel
