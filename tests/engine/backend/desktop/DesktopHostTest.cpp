// DesktopHost under a virtual X display with Mesa: a real window, a real GL context,
// real SDL events. Frames are read back and checked pixel by pixel.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/XvfbDisplay.h"
#include "engine/assets/AssetRoots.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/backend/DesktopHost.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/OutsidePause.h"
#include "engine/core/EventHub.h"
#include "engine/image/ImageCodec.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/WebViewSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StoragePaths.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

// Opens real windows on an engine, builds small scenes and canvases in them, pumps frames and
// checks the pixels, the input, the clock and the log. SDL events are pushed into the queue and
// take effect at the next pump. The main fixture opens an unpaced window without audio, and Reopen
// swaps it when a test needs other options. The mixer fixture uses SDL's dummy audio driver, which
// must be named in the environment before the device opens. These two constants are window units;
// the drawable can have another size, so tests that look at pixels ask the host or the frame for
// it.
constexpr int Width = 270;
constexpr int Height = 480;

struct Pixel {
    int r, g, b;
};

// The row counts from the bottom. Channels are widened to int, so a failure message prints them as
// numbers and not as characters.
Pixel At(const Texture& frame, int x, int yFromBottom) {
    const Rgba32 p = frame.GetPixel(x, yFromBottom);
    return {p.r, p.g, p.b};
}

// What the current GL window shows, as the X server has it, bottom row first as frames are.
Texture Shown(int width, int height) {
    SDL_SysWMinfo window;
    // SDL reads this field to learn which version of the struct the caller was built with, so it
    // must be filled in before the call.
    SDL_VERSION(&window.version);
    // An empty texture stands for "could not look"; callers assert on it before comparing pixels.
    if (!SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &window) || window.subsystem != SDL_SYSWM_X11) return {};
    XImage* image = XGetImage(window.info.x11.display, window.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    Texture shown(width, height, Rgba32{0, 0, 0, 255});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // X counts rows from the top, so for a height of 480 row 0 of the texture is row 479
            // of the image. The shifts expect eight bits a channel with red highest.
            const unsigned long p = XGetPixel(image, x, height - 1 - y);
            shown.SetPixel(x, y, Rgba32{static_cast<std::uint8_t>((p >> 16) & 0xFF), static_cast<std::uint8_t>((p >> 8) & 0xFF),
                                        static_cast<std::uint8_t>(p & 0xFF), 255});
        }
    }
    // XGetImage hands ownership of the image to the caller.
    XDestroyImage(image);
    return shown;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        PR_REQUIRE_DISPLAY();
        Reopen(TestOptions());
    }
    // Closes the window while the engine it was opened on still exists.
    void TearDown() override { host.reset(); }

    // Frames as fast as they come, so that a window that should sleep and does not shows.
    static DesktopHostOptions TestOptions() {
        DesktopHostOptions options;
        options.width = Width;
        options.height = Height;
        options.vsync = false;
        options.paced = false;
        options.audio = false;
        options.fixedFrameTime = 1.0f / 60.0f;
        return options;
    }
    void Reopen(const DesktopHostOptions& options) {
        // The old window must be gone before the next one opens on the same engine; the assignment
        // below would open the new one first and close the old one after it.
        host.reset();
        host = DesktopHost::Open(engine, options);
        ASSERT_TRUE(host) << "a display is there, so the window must open";
    }

    void Frames(int count) {
        // ASSERT macros need a void function and leave just that function when they fail, so the
        // calling test itself carries on.
        for (int i = 0; i < count; ++i) ASSERT_TRUE(host->PumpFrame());
    }
    // A canvas wholly covered by one image, as the game's start-up curtain covers it.
    Image& AddCover() {
        SceneObject& canvasObject = engine.GetScene().CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        SceneObject& coverObject = engine.GetScene().CreateObject("Cover", &canvasObject.GetTransform());
        auto& cover = coverObject.AddComponent<UiRect>();
        // Anchors at opposite corners and no extra size make the cover follow the canvas, whatever
        // its size. The image is returned so that a test can change its colour between frames.
        cover.SetAnchors(Vec2(0, 0), Vec2(1, 1));
        cover.SetSizeDelta(Vec2(0));
        return coverObject.AddComponent<Image>();
    }
    // SDL copies the event into its queue and returns 1 when it was added; 0 would mean an event
    // filter dropped it.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = what;
        Push(event);
    }
    // Found through the current GL context, so it needs an open host and the thread that owns the
    // context.
    Uint32 WindowId() const { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

    // A camera 5 m behind the origin looking along +z, and a light from above and behind.
    void AddCameraAndLight() {
        Scene& scene = engine.GetScene();
        SceneObject& eye = scene.CreateObject("Main Camera");
        eye.GetTransform().SetPosition(Vec3(0, 0, -5));
        eye.AddComponent<Camera>();
        SceneObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles(Vec3(40, 20, 0));
        sun.AddComponent<Light>();
    }
    // Returns the renderer, so a test can go on to set its emission or reach its transform.
    MeshRenderer& AddMesh(MeshShape shape, Vec3 position, Vec3 scale, Color color) {
        SceneObject& object = engine.GetScene().CreateObject("Mesh");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<MeshRenderer>(shape, color);
    }

    // Declared before the host, so that it is destroyed after it.
    Engine engine;
    std::unique_ptr<DesktopHost> host;
};

TEST_F(DesktopHostTest, DrawsMeshesAndLabelsIntoTheFrame) {
    AddCameraAndLight();
    AddMesh(MeshShape::Box, Vec3(0, 0.5f, 0), Vec3(1.5f), Color{0.9f, 0.1f, 0.1f, 1});

    SceneObject& canvasObject = engine.GetScene().CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    SceneObject& labelObject = engine.GetScene().CreateObject("Label", &canvasObject.GetTransform());
    auto& rect = labelObject.AddComponent<UiRect>();
    rect.SetAnchors(Vec2(0.5f, 0.1f), Vec2(0.5f, 0.1f));
    rect.SetSizeDelta(Vec2(1000, 200));
    auto& label = labelObject.AddComponent<TextLabel>();
    label.color = Color{0, 0, 0, 1};
    label.fontSize = 120;
    label.SetText("温度 25℃：見つかりません");

    Frames(2);
    const Texture frame = host->ReadFrame();
    ASSERT_EQ(frame.Width(), host->PixelWidth());
    ASSERT_EQ(frame.Height(), host->PixelHeight());

    const Pixel box = At(frame, frame.Width() / 2, frame.Height() / 2 + 10);
    EXPECT_GT(box.r, 100);
    EXPECT_LT(box.g, 80);
    const Pixel sky = At(frame, 5, frame.Height() - 5);
    const Color clear = engine.Service<RenderWorld>().settings.clearColor;
    EXPECT_NEAR(sky.b, clear.b * 255, 2);

    // The label sits around 10 % of the height: its dark strokes are there and nowhere else,
    // and they are strokes, covering only part of the box around them.
    int inks = 0, strays = 0;
    int left = frame.Width(), right = -1, bottom = frame.Height(), top = -1;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Pixel p = At(frame, x, y);
            if (p.r + p.g + p.b >= 150) continue;
            (y < frame.Height() / 5 ? inks : strays)++;
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
    }
    EXPECT_GT(inks, 100);
    EXPECT_EQ(strays, 0);
    EXPECT_LT(inks, 0.6 * (right - left + 1) * (top - bottom + 1));
}

// White text on a white screen is seen only by its outline: a dark rim as wide as asked.
TEST_F(DesktopHostTest, AnOutlinedLabelShowsARimOfItsOutlineColourAroundItsStrokes) {
    AddCover();  // opaque white
    SceneObject& labelObject = engine.GetScene().CreateObject(
        "Label", &engine.GetScene().FindObjectOfType<Canvas>()->GetTransform());
    auto& rect = labelObject.AddComponent<UiRect>();
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetSizeDelta(Vec2(1000, 300));
    auto& label = labelObject.AddComponent<TextLabel>();
    label.fontSize = 160;
    label.outlineColor = Color{0, 0, 0, 1};
    label.SetText("25℃");

    const auto darkPixels = [&] {
        Frames(2);
        const Texture frame = host->ReadFrame();
        int dark = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                const Pixel p = At(frame, x, y);
                if (p.r + p.g + p.b < 150) ++dark;
            }
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0) << "no outline: white on white";
    label.outlineWidth = 4;
    const int thin = darkPixels();
    EXPECT_GT(thin, 200);
    label.outlineWidth = 10;
    EXPECT_GT(darkPixels(), thin * 3 / 2) << "a wider rim covers more";
}

// What the window shows, as the X server has it, is the frame a screenshot reads, its
// edges smoothed by the samples.
TEST_F(DesktopHostTest, TheWindowShowsTheResolvedFrame) {
    AddCameraAndLight();
    // The turn about the viewing axis makes the box's outline run slantwise across pixels; upright
    // edges could fall between pixels and leave nothing to blend.
    AddMesh(MeshShape::Box, Vec3(0, 0, 0), Vec3(2.0f), Color{0.1f, 0.1f, 0.1f, 1})
        .GetTransform()
        .SetEulerAngles(Vec3(0, 0, 30));
    // The window keeps what the last pumped frame put there, so both readings below are of the
    // same picture.
    Frames(2);
    const Texture frame = host->ReadFrame();
    const Texture shown = Shown(frame.Width(), frame.Height());
    ASSERT_FALSE(shown.Empty());

    int differing = 0, blended = 0;
    const Pixel sky = At(frame, 2, 2);
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Pixel p = At(frame, x, y);
            const Pixel q = At(shown, x, y);
            // Compared exactly: the window and the read frame must be one picture, with no
            // tolerance for a second rendering of it.
            if (q.r != p.r || q.g != p.g || q.b != p.b) ++differing;
            // Between the dark box and the sky: a pixel the slanted edge cuts.
            if (p.b > 60 && p.b < sky.b - 40) ++blended;
        }
    }
    EXPECT_EQ(differing, 0) << "the window shows other pixels than the frame";
    EXPECT_GT(blended, 100) << "the box's edges are not smoothed";
}

TEST_F(DesktopHostTest, SeeThroughMeshesBlendAndFarOnesFadeIntoTheFog) {
    AddCameraAndLight();
    RenderSettings& settings = engine.Service<RenderWorld>().settings;
    settings.fog = true;
    settings.fogColor = Color{0.2f, 0.9f, 0.2f, 1};
    settings.fogStart = 20;
    // Distances count from the camera at z -5. The pane and the black box are about 5 to 7 m away,
    // before the fog starts; the far box's front is about 42 m away, past the end of the fog.
    settings.fogEnd = 30;
    // Left: a half-transparent white pane over an unlit black box; right: a box far away.
    AddMesh(MeshShape::Box, Vec3(-1, 0, 2), Vec3(1), Color{0, 0, 0, 1}).emission = 1;
    // With emission at 1 the light plays no part, so the expected values follow from the colours
    // alone: half white over black is about 128.
    AddMesh(MeshShape::Quad, Vec3(-1, 0, 0), Vec3(1.5f), Color{1, 1, 1, 0.5f}).emission = 1;
    AddMesh(MeshShape::Box, Vec3(8, 0, 40), Vec3(6), Color{0.9f, 0.1f, 0.9f, 1}).emission = 1;

    Frames(2);
    const Texture frame = host->ReadFrame();
    const Camera& camera = *Camera::Main();
    // Screen points share the frame's origin at the bottom left, so they can index its pixels
    // directly.
    const Vec3 paneCentre = camera.WorldToScreenPoint(Vec3(-1, 0, 0));
    const Pixel blended = At(frame, static_cast<int>(paneCentre.x), static_cast<int>(paneCentre.y));
    EXPECT_NEAR(blended.r, 128, 12);
    EXPECT_NEAR(blended.g, 128, 12);

    // The front face of the far box: its centre at z 40 less half of its size of 6.
    const Vec3 farCentre = camera.WorldToScreenPoint(Vec3(8, 0, 37));
    const Pixel fogged = At(frame, static_cast<int>(farCentre.x), static_cast<int>(farCentre.y));
    // Fully fogged, the box shows the fog's colour, about 51 red and 230 green, and nothing of its
    // own strong red and weak green.
    EXPECT_NEAR(fogged.r, 0.2 * 255, 6);
    EXPECT_NEAR(fogged.g, 0.9 * 255, 6);
}

TEST_F(DesktopHostTest, ImagesShowTheirSpriteRegionAndFadeWithTheirGroup) {
    // A texture whose left half is red and right half green; the sprite shows the right half.
    testing_support::TempDirectory dir;
    Texture picture(8, 4, Rgba32{255, 0, 0, 255});
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x) picture.SetPixel(x, y, Rgba32{0, 255, 0, 255});
    }
    const auto png = ImageCodec::EncodePng(picture);
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the sprite is first drawn.
    std::ofstream(dir / "halves.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = (dir / "halves.png").string();
    // The region is given in texture pixels: columns 4 to 7 over all four rows.
    sprite->regionOrigin = Vec2(4, 0);
    sprite->regionSize = Vec2(4, 4);

    SceneObject& canvasObject = engine.GetScene().CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    // Adds a square of 400 canvas units centred on an anchor point, so the two pictures can be
    // placed side by side by fractions of the width.
    auto place = [&](const char* name, Vec2 anchor) -> SceneObject& {
        SceneObject& object = engine.GetScene().CreateObject(name, &canvasObject.GetTransform());
        auto& rect = object.AddComponent<UiRect>();
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(Vec2(400, 400));
        return object;
    };
    place("Picture", Vec2(0.3f, 0.5f)).AddComponent<Image>().SetSprite(sprite);
    SceneObject& faded = place("Faded", Vec2(0.7f, 0.5f));
    // The image itself is opaque black, so any see-through effect must come from the group.
    faded.AddComponent<UiGroup>().alpha = 0.5f;
    faded.AddComponent<Image>().color = Color{0, 0, 0, 1};

    Frames(2);
    const Texture frame = host->ReadFrame();
    const int y = frame.Height() / 2;
    // Left of the picture's centre: the whole texture would show red there.
    const Pixel shown = At(frame, static_cast<int>(0.2f * static_cast<float>(frame.Width())), y);
    EXPECT_LT(shown.r, 20);
    EXPECT_GT(shown.g, 235);
    const Color clear = engine.Service<RenderWorld>().settings.clearColor;
    const Pixel half = At(frame, static_cast<int>(0.7f * static_cast<float>(frame.Width())), y);
    // Black at half opacity over the background leaves half of the background's blue.
    EXPECT_NEAR(half.b, clear.b * 255 / 2, 4);
}

// A solid screen-filling image hides the 3D scene (which is then not drawn at all); one that
// is see-through or leaves an edge open does not, and what lies above it still shows.
TEST_F(DesktopHostTest, ACoverOverTheWholeScreenHidesTheSceneAndOnlyThen) {
    struct Case {
        const char* name;
        float alpha;
        Vec2 anchorMin, anchorMax;  // the cover stretches between them
        // Whether the box should be visible at the probed point just below the centre, which the
        // third case leaves uncovered.
        bool sceneShows;
    };
    const Case cases[] = {
        {"opaque over all", 1.0f, Vec2(0, 0), Vec2(1, 1), false},
        {"half see-through", 0.5f, Vec2(0, 0), Vec2(1, 1), true},
        {"the lower half left open", 1.0f, Vec2(0, 0.5f), Vec2(1, 1), true},
    };
    AddCameraAndLight();
    AddMesh(MeshShape::Box, Vec3(0, 0, 0), Vec3(3.0f), Color{0.9f, 0.1f, 0.1f, 1}).emission = 1;
    SceneObject& canvasObject = engine.GetScene().CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    SceneObject& coverObject = engine.GetScene().CreateObject("Cover", &canvasObject.GetTransform());
    auto& cover = coverObject.AddComponent<UiRect>();
    auto& fill = coverObject.AddComponent<Image>();
    // Created after the cover under the same parent, so it is drawn on top of it.
    SceneObject& markObject = engine.GetScene().CreateObject("Mark", &canvasObject.GetTransform());
    auto& mark = markObject.AddComponent<UiRect>();
    mark.SetAnchors(Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f));
    mark.SetSizeDelta(Vec2(60, 60));
    markObject.AddComponent<Image>().color = Color{0, 0, 1, 1};

    for (const Case& c : cases) {
        // The same objects serve the three cases in turn. The opaque one comes first, so the
        // second also checks that a hidden scene is drawn again.
        cover.SetAnchors(c.anchorMin, c.anchorMax);
        cover.SetSizeDelta(Vec2(0));
        fill.color = Color{1, 1, 1, c.alpha};
        Frames(2);
        const Texture frame = host->ReadFrame();
        // Just below the centre: the box, unless the cover is over it.
        const Pixel box = At(frame, frame.Width() / 2, frame.Height() / 2 - 20);
        // Green tells them apart: the bare box has about 26, the box under half-transparent white
        // about 140, and the solid cover 255.
        EXPECT_EQ(box.g < 200, c.sceneShows) << c.name << ": " << box.r << " " << box.g << " " << box.b;
        const Pixel marked = At(frame, frame.Width() / 10, frame.Height() / 10);
        EXPECT_GT(marked.b, 200) << c.name << ": what lies above the cover shows";
        EXPECT_LT(marked.r, 60) << c.name;
    }
}

// A downloaded image is a texture the sprite holds: what is drawn is those pixels, never
// a file of the sprite's name, and a new sprite of the same name shows its own.
TEST_F(DesktopHostTest, SpritesHoldingTheirPixelsAreDrawnFromThem) {
    testing_support::TempDirectory dir;
    const std::string named = (dir / "icon.png").string();
    // The file is green while the held pixels below are red and then blue, so any green in the
    // frame would show that the file had been read.
    const auto green = ImageCodec::EncodePng(Texture(2, 2, Rgba32{0, 255, 0, 255}));
    std::ofstream(named, std::ios::binary)
        .write(reinterpret_cast<const char*>(green.data()), static_cast<std::streamsize>(green.size()));
    // Each call makes a new sprite with its own texture but the same name, which is what the
    // second half of the test depends on.
    const auto holding = [&](Rgba32 colour) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = named;
        sprite->pixels = std::make_shared<const Texture>(2, 2, colour);
        // The region must span the whole 2 by 2 texture for the picture to show it.
        sprite->regionSize = Vec2(2.0f);
        return sprite;
    };
    SceneObject& canvasObject = engine.GetScene().CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    SceneObject& picture = engine.GetScene().CreateObject("Picture", &canvasObject.GetTransform());
    picture.AddComponent<UiRect>().SetSizeDelta(Vec2(400, 400));
    Image& image = picture.AddComponent<Image>();
    // Draws the sprite set just before the call and returns the middle pixel, which the 400-unit
    // picture covers.
    const auto centre = [&] {
        Frames(2);
        const Texture frame = host->ReadFrame();
        return At(frame, frame.Width() / 2, frame.Height() / 2);
    };

    image.SetSprite(holding(Rgba32{255, 0, 0, 255}));
    const Pixel red = centre();
    EXPECT_GT(red.r, 235);
    EXPECT_LT(red.g, 20);
    // Anything remembered under the sprite's name alone would still show red here.
    image.SetSprite(holding(Rgba32{0, 0, 255, 255}));
    const Pixel blue = centre();
    EXPECT_GT(blue.b, 235);
    EXPECT_LT(blue.r + blue.g, 20);
}

TEST_F(DesktopHostTest, ScreenshotIsAPngOfTheLastFrame) {
    testing_support::TempDirectory dir;
    testing_support::LogCapture log;
    EXPECT_FALSE(host->SaveScreenshot(dir / "early.png"));  // nothing drawn yet
    Frames(1);
    ASSERT_TRUE(host->SaveScreenshot(dir / "shot.png"));
    std::ifstream in(dir / "shot.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Decoding the file shows that it is a complete image of the right size and not merely that
    // something was written.
    const auto image = ImageCodec::Decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), host->PixelWidth());
    EXPECT_EQ(image->Height(), host->PixelHeight());
    // The missing folder must not be created; the save fails instead.
    EXPECT_FALSE(host->SaveScreenshot(dir / "no-such-dir" / "shot.png"));
    // One line each for the save before the first frame and the save into a missing folder; the
    // successful one logs no error.
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(DesktopHostTest, TheScreenIsTheDrawableInPixels) {
    Frames(1);
    // Compared with the drawable and not with Width and Height, since a scaled display can give a
    // window more pixels than units.
    EXPECT_EQ(DeviceInfo::Current().screenWidth, host->PixelWidth());
    EXPECT_EQ(DeviceInfo::Current().screenHeight, host->PixelHeight());
    EXPECT_EQ(DeviceInfo::Current().screenWidth, host->PixelWidth());
    EXPECT_EQ(DeviceInfo::Current().screenHeight, host->PixelHeight());
}

TEST_F(DesktopHostTest, MouseAndTouchArriveAsPointersInPixelsFromTheBottomLeft) {
    Frames(1);
    InputSystem& input = engine.Service<InputSystem>();
    const float h = static_cast<float>(host->PixelHeight());
    const float w = static_cast<float>(host->PixelWidth());

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = WindowId();
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    down.button.x = 10;
    down.button.y = 20;  // from the top
    Push(down);
    Frames(1);
    EXPECT_TRUE(input.PrimaryButtonHeld());
    // A mouse position means the middle of its pixel: 10 becomes 10.5, then is scaled from window
    // units to drawable pixels.
    EXPECT_NEAR(input.PointerPosition().x, 10.5f * w / Width, 0.01f);
    // SDL counts from the top, so 20 down in a window 480 high is 480 - 20 - 0.5 = 459.5 up,
    // before scaling.
    EXPECT_NEAR(input.PointerPosition().y, (Height - 20 - 0.5f) * h / Height, 0.01f);

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.state = SDL_RELEASED;
    Push(up);
    Frames(1);
    EXPECT_FALSE(input.PrimaryButtonHeld());

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    // Finger ids are arbitrary numbers, so the input must not take them for small indices.
    touch.tfinger.fingerId = 987654321;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    Push(touch);
    Frames(1);
    ASSERT_EQ(input.PointersDown(), 1);
    EXPECT_NEAR(input.PointerPosition().x, 0.5f * w, 0.01f);
    // Touch positions are fractions of the window counted from the top: 0.25 down is 0.75 up.
    EXPECT_NEAR(input.PointerPosition().y, 0.75f * h, 0.01f);
    touch.type = SDL_FINGERUP;
    Push(touch);
    Frames(1);
    EXPECT_EQ(input.PointersDown(), 0);
}

TEST_F(DesktopHostTest, KeysReachTheInputByTheirNames) {
    InputSystem& input = engine.Service<InputSystem>();
    for (const auto& [key, name] : {std::pair{SDLK_a, "A"}, std::pair{SDLK_c, "C"}}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = WindowId();
        event.key.keysym.sym = key;
        Push(event);
        Frames(1);
        EXPECT_TRUE(input.KeyPressedThisFrame(name)) << name;
        Frames(1);
        // No key-up event is pushed, so passing to the next frame must by itself end the pressed
        // state.
        EXPECT_FALSE(input.KeyPressedThisFrame(name)) << name;
    }
}

// Counts the processor time of all threads of the process; time spent asleep adds nothing. 2 s and
// 500000000 ns give 2.5.
double ProcessCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A paused window steps and draws nothing, sleeps between event polls, and the event
// that resumes it is the one that brings the next frame: one frame of game time, not the
// time it was away. The game hears both as a pause from outside.
TEST_F(DesktopHostTest, LosingFocusOrMinimisingPausesAndSleepsUntilComingBack) {
    DesktopHostOptions options = TestOptions();
    options.fixedFrameTime = 0.0f;  // frames as long as they really are,
    options.maxFrameTime = 10.0f;   // however long
    Reopen(options);
    std::vector<bool> heard;
    const Subscription hearing = engine.Service<EventHub>().Subscribe<OutsidePauseChanged>(
        "test", [&heard](const OutsidePauseChanged& change) { heard.push_back(change.paused); });
    Frames(1);
    struct Case {
        Uint8 leave, back;
    };
    for (const Case c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                         Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        SCOPED_TRACE(static_cast<int>(c.leave));
        PushWindowEvent(c.leave);
        const double stopped = engine.Clock().time;
        const int frame = engine.Clock().frameCount;
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - wallBefore < std::chrono::seconds(1)) ASSERT_TRUE(host->PumpFrame());
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        EXPECT_TRUE(engine.Clock().paused);
        EXPECT_EQ(engine.Clock().time, stopped);
        EXPECT_EQ(engine.Clock().frameCount, frame) << "a paused window stepped";
        EXPECT_LT(cpu, 0.25) << "seconds of CPU time in one second paused";

        PushWindowEvent(c.back);
        ASSERT_TRUE(host->PumpFrame());
        EXPECT_FALSE(engine.Clock().paused);
        EXPECT_EQ(engine.Clock().frameCount, frame + 1);
        EXPECT_GT(engine.Clock().time, stopped);
        EXPECT_LT(engine.Clock().deltaTime, 0.25f) << "the second away counted as game time";
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        heard.clear();
    }
}

// The app's lifecycle as a phone delivers it, through SDL's own queue. Each event is acted
// on as it is pushed: a phone may suspend or end the app as soon as it has been handed over.
class AppLifecycleTest : public DesktopHostTest {
protected:
    void SetUp() override {
        StoragePaths::SetDataDirectory(data.Path());
        DesktopHostTest::SetUp();
    }
    void TearDown() override {
        DesktopHostTest::TearDown();
        StoragePaths::SetDataDirectory({});
    }
    void PushAppEvent(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        Push(event);
    }
    std::string Stored() const {
        std::ifstream file(data / Prefs::FileName);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // A label, so that the host has text drawn and kept.
    void AddLabel() {
        SceneObject& canvasObject = engine.GetScene().CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        SceneObject& labelObject = engine.GetScene().CreateObject("Label", &canvasObject.GetTransform());
        labelObject.AddComponent<UiRect>().SetSizeDelta(Vec2(1000, 200));
        auto& label = labelObject.AddComponent<TextLabel>();
        label.color = Color{0, 0, 0, 1};
        label.fontSize = 120;
        label.SetText("温度 25℃");
    }
    int DarkPixels() const {
        const Texture frame = host->ReadFrame();
        int dark = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                const Pixel p = At(frame, x, y);
                if (p.r + p.g + p.b < 150) ++dark;
            }
        return dark;
    }

    testing_support::TempDirectory data;
};

// Whether a player or automation runs the game, the background stands it still: nobody
// sees it there. The progress of the run so far is on the disk as soon as the event has
// been handed over, and the game hears one pause from outside, and one resume.
TEST_F(AppLifecycleTest, TheBackgroundSavesFirstThenStandsStillUntilTheForeground) {
    for (const bool automation : {false, true}) {
        SCOPED_TRACE(automation ? "automation" : "a player");
        DesktopHostOptions options = TestOptions();
        options.pauseOnFocusLoss = !automation;
        Reopen(options);
        std::vector<bool> heard;
        const Subscription hearing = engine.Service<EventHub>().Subscribe<OutsidePauseChanged>(
            "test", [&heard](const OutsidePauseChanged& change) { heard.push_back(change.paused); });
        Frames(3);
        Prefs::SetInt("furthest", automation ? 12 : 7);
        Frames(1);  // in the middle of a run: the change is still only in memory
        PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
        EXPECT_NE(Stored().find(automation ? "\"furthest\":12" : "\"furthest\":7"), std::string::npos) << Stored();
        EXPECT_TRUE(engine.Clock().paused);
        EXPECT_TRUE(engine.Service<OutsidePause>().Paused()) << "the audio plays on";

        const int frame = engine.Clock().frameCount;
        for (const Uint32 type : {SDL_APP_DIDENTERBACKGROUND, SDL_APP_WILLENTERFOREGROUND}) {
            PushAppEvent(type);
            for (int pump = 0; pump < 5; ++pump) ASSERT_TRUE(host->PumpFrame());
            EXPECT_EQ(engine.Clock().frameCount, frame) << type << ": a frame was stepped and drawn in the background";
        }
        PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
        EXPECT_FALSE(engine.Clock().paused);
        ASSERT_TRUE(host->PumpFrame());
        EXPECT_EQ(engine.Clock().frameCount, frame + 1);
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    }
}

// Short of memory, the drawn texts go at once; the next frame draws them again.
TEST_F(AppLifecycleTest, LowMemoryDropsTheDrawnTextsAndTheNextFrameMakesThemAgain) {
    AddLabel();
    Frames(2);
    const int inked = DarkPixels();
    ASSERT_GT(host->CachedTexts(), 0u);
    ASSERT_GT(inked, 100);
    PushAppEvent(SDL_APP_LOWMEMORY);
    EXPECT_EQ(host->CachedTexts(), 0u);
    Frames(1);
    EXPECT_GT(host->CachedTexts(), 0u);
    EXPECT_EQ(DarkPixels(), inked);
}

// The system ends the app: what was set is on the disk at once, and the loop ends as a
// closed window ends it.
TEST_F(AppLifecycleTest, TerminatingSavesAtOnceAndEndsTheLoop) {
    Frames(2);
    Prefs::SetString("last words", "さようなら");
    PushAppEvent(SDL_APP_TERMINATING);
    EXPECT_NE(Stored().find("さようなら"), std::string::npos) << Stored();
    EXPECT_FALSE(host->PumpFrame());
}

TEST_F(DesktopHostTest, ARunDrivenByAutomationGoesOnWithoutFocusAndSaysSoOnce) {
    DesktopHostOptions options = TestOptions();
    options.pauseOnFocusLoss = false;
    Reopen(options);
    // Starts after the window is open, so lines logged while opening do not count towards the
    // single one expected below.
    testing_support::LogCapture log;
    Frames(1);
    // The second round shows that the message is not repeated when the focus goes again.
    for (int round = 0; round < 2; ++round) {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        const double before = engine.Clock().time;
        Frames(3);
        EXPECT_FALSE(engine.Clock().paused);
        EXPECT_GT(engine.Clock().time, before);
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        Frames(1);
    }
    ASSERT_EQ(log.infos.size(), 1u);
    EXPECT_NE(log.infos[0].find("automation"), std::string::npos) << log.infos[0];
    // Minimised, it still pauses: that is a person's doing, and undone by one.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // One pump is enough for the pause to take hold, since events are handled before the decision
    // to step.
    Frames(1);
    EXPECT_TRUE(engine.Clock().paused);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_FALSE(engine.Clock().paused);
}

// A lower bound only: a limiter never lets frames come sooner, whatever the machine's load.
TEST_F(DesktopHostTest, APacedWindowShowsAtMostItsFramesASecond) {
    DesktopHostOptions options = TestOptions();
    options.paced = true;
    options.fps = 50;
    Reopen(options);
    // Starts the pacing, so that the measured frames have an earlier one to keep their distance
    // from.
    Frames(1);
    const auto start = std::chrono::steady_clock::now();
    Frames(10);
    // The first of the ten waits only for what is left of the frame before.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9 * 20));
}

// A frame that is the same cover as the one before is not drawn again; a cover of
// another colour is, and reaches the window.
TEST_F(DesktopHostTest, ACoverIsDrawnAgainOnlyWhenItChanges) {
    Image& fill = AddCover();
    // The repeated white is the frame that need not be drawn; it must still read back as white.
    // Red and blue then each differ from the colour before.
    const Color colours[] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
    for (const Color& colour : colours) {
        fill.color = colour;
        Frames(1);
        // Checks the frame and the window separately: a change drawn but never brought to the
        // window would fail on the second picture alone.
        for (const Texture& picture : {host->ReadFrame(), Shown(host->PixelWidth(), host->PixelHeight())}) {
            ASSERT_FALSE(picture.Empty());
            const Pixel p = At(picture, picture.Width() / 2, picture.Height() / 2);
            EXPECT_NEAR(p.r, colour.r * 255, 1) << colour.r << " " << colour.g << " " << colour.b;
            EXPECT_NEAR(p.b, colour.b * 255, 1) << colour.r << " " << colour.g << " " << colour.b;
        }
    }
}

// Nobody sees the frames of a start that shows only the curtain it opens on: they come
// as fast as they can, and the audio device, slow to open, waits until the frame after
// the first picture past the curtain. A start whose picture never comes is paced after
// two seconds all the same.
TEST_F(DesktopHostTest, ACoveredStartIsNotPacedAndOpensTheAudioAfterThePicture) {
    struct Case {
        const char* name;
        // Stays at 1 in the third case, where time alone must end the start.
        float alphaAfter;  // the cover's opacity once the start should be over
        bool markAfter;    // whether something shows over the cover then
        std::chrono::milliseconds coveredFor;
    };
    const Case cases[] = {
        {"the cover lifts", 0.5f, false, std::chrono::milliseconds(0)},
        {"something shows over the cover", 1.0f, true, std::chrono::milliseconds(0)},
        {"the picture never comes", 1.0f, false, std::chrono::milliseconds(2100)},
    };
    // Slow enough that ten paced frames take far longer than ten unpaced ones take on a
    // loaded machine, sanitizers and all.
    constexpr int Fps = 5;
    // 200 ms a frame, so ten paced frames would take at least 1800 ms, the bound used below.
    constexpr auto Interval = std::chrono::milliseconds(1000 / Fps);
    Image& fill = AddCover();
    // Made a sibling of the cover and created after it, so it is drawn over it.
    SceneObject& markObject = engine.GetScene().CreateObject("Mark", fill.GetTransform().Parent());
    auto& mark = markObject.AddComponent<UiRect>();
    mark.SetAnchors(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    mark.SetSizeDelta(Vec2(60, 60));
    markObject.AddComponent<Image>().color = Color{0, 0, 1, 1};
    DesktopHostOptions options = TestOptions();
    options.paced = true;
    options.fps = Fps;
    options.audio = true;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene outlives each host, so the cover and the mark left by the case before must be
        // put back first.
        fill.color = Color{1, 1, 1, 1};
        markObject.SetActive(false);
        // A new host begins a new start; without one, the later cases would run in a window whose
        // start is already over.
        Reopen(options);

        const auto start = std::chrono::steady_clock::now();
        Frames(10);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 9 * Interval) << "the covered frames were paced";
        EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "the audio device opened before the picture";
        while (std::chrono::steady_clock::now() - start < c.coveredFor) Frames(1);

        fill.color.a = c.alphaAfter;
        markObject.SetActive(c.markAfter);
        Frames(1);
        // The third case has already been covered for 2100 ms, past the two-second limit, so the
        // device may be open by now and the check below does not hold for it.
        const bool pictureCame = c.coveredFor == std::chrono::milliseconds(0);
        if (pictureCame) {
            EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "the audio device opened with the first picture";
        }
        // The frame after the first picture is the one that opens the device.
        Frames(1);
        EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO)) << "the audio device did not open after the start";
        const auto paced = std::chrono::steady_clock::now();
        Frames(5);
        // Five frames contain at least four full gaps, 800 ms; the first may follow an interval
        // already partly used up.
        EXPECT_GE(std::chrono::steady_clock::now() - paced, 4 * Interval) << "frames after the start were not paced";
        // Closes the device along with the window, before the driver's name is taken out of the
        // environment.
        host.reset();
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(DesktopHostTest, RunAsksBeforeEachSteppedFrameOnly) {
    // Ensures a frame has been stepped before the pause, outside the count that Run returns.
    Frames(1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Paused pumps step nothing, so automation is not asked again until the resume.
    SDL_Event back{};
    back.type = SDL_WINDOWEVENT;
    // The id is read here and not in the thread below, because a GL context is current on one
    // thread at a time.
    back.window.windowID = WindowId();
    back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    // Run blocks this thread, so the resume must come from another; SDL allows pushing events from
    // any thread. The event is captured by reference and has to outlive the thread, which the join
    // ensures.
    std::thread resume([&back] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SDL_PushEvent(&back);
    });
    int asked = 0;
    // The first answer allows one frame and the second ends the loop, giving two questions for one
    // step. Questions asked during the 200 ms pause would end it with no step.
    const long stepped = host->Run([&] { return ++asked < 2; });
    resume.join();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(stepped, 1);
}

TEST_F(DesktopHostTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = WindowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    // The event is already queued when the loop starts, so no frame is stepped at all.
    EXPECT_EQ(host->Run(), 0);
    // The closed state lasts: a later pump reports the end again.
    EXPECT_FALSE(host->PumpFrame());
}

TEST_F(DesktopHostTest, AClosedWindowLeavesTheEngineDrawingNothing) {
    AddCameraAndLight();
    AddMesh(MeshShape::Box, Vec3(0), Vec3(1), Color{0.9f, 0.2f, 0.2f, 1});
    Frames(2);
    host.reset();
    // The render world belongs to the engine and outlives the window, so closing must detach the
    // renderer from it.
    EXPECT_EQ(engine.Service<RenderWorld>().GetRenderer(), nullptr);
    // Through a renderer the window took with it, this frame would draw with freed GL state.
    engine.Step(1.0f / 60.0f);
}

// What the window installed goes with it: the services are back to what it found, and the
// engine goes on with its own silent output.
TEST(DesktopHostClose, PutsBackTheServicesItFound) {
    PR_REQUIRE_DISPLAY();
    Engine engine;
    std::vector<std::string> opened;
    HostServiceSet before(engine);
    before.InstallUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
    DesktopHostOptions options;
    options.width = Width;
    options.height = Height;
    options.vsync = false;
    auto host = DesktopHost::Open(engine, options);
    ASSERT_TRUE(host) << "a display is there, so the window must open";
    EXPECT_EQ(dynamic_cast<SilentAudioOutput*>(&engine.Service<AudioSystem>().Output()), nullptr);
    host.reset();
    OpenUrl("https://example.com/after");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/after"});
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(&engine.Service<AudioSystem>().Output()), nullptr);
    EXPECT_FALSE(engine.Service<WebViewSystem>().HasNativeViews());
}

TEST(DesktopHostOpen, AFontThatCannotDrawTheGameIsOneClearError) {
    PR_REQUIRE_DISPLAY();
    const std::filesystem::path latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "no Latin-only font to try";
    Engine engine;
    testing_support::LogCapture log;
    DesktopHostOptions options;
    options.audio = false;
    options.font = latinOnly;
    EXPECT_FALSE(DesktopHost::Open(engine, options));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("lacks glyphs"), std::string::npos) << log.errors[0];

    options.font = "/no/such/font.ttf";
    EXPECT_FALSE(DesktopHost::Open(engine, options));
    EXPECT_EQ(log.errors.size(), 2u);

    // A package that lacks the font the build puts in it.
    testing_support::TempDirectory package;
    AssetRoots::Set({package.Path()});
    options.font.clear();
    EXPECT_FALSE(DesktopHost::Open(engine, options));
    AssetRoots::Set({});
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_NE(log.errors[2].find("fonts/game.ttf is not under the asset roots"), std::string::npos) << log.errors[2];
}

TEST(DesktopHostOpen, WithoutADisplayIsOneClearErrorNotAnInvisibleWindow) {
    PR_REQUIRE_DISPLAY();
    // Copied into a string, because the pointer from getenv need not outlive the change to the
    // variable.
    const std::string display = std::getenv("DISPLAY");
    ::unsetenv("DISPLAY");
    Engine engine;
    testing_support::LogCapture log;
    DesktopHostOptions options;
    options.audio = false;
    EXPECT_FALSE(DesktopHost::Open(engine, options));
    ::setenv("DISPLAY", display.c_str(), 1);
    // Checked after the display is restored: a failing ASSERT returns at once and would otherwise
    // leave later tests without one.
    ASSERT_EQ(log.errors.size(), 1u);
    // A search that may match at position 0 alone, in other words a test for the prefix.
    EXPECT_EQ(log.errors[0].rfind("[sdl] ", 0), 0u) << log.errors[0];
}

// A small window with sound, through whichever audio driver SDL_AUDIODRIVER names.
std::unique_ptr<DesktopHost> OpenWindowWithSound(Engine& engine) {
    DesktopHostOptions options;
    options.width = Width;
    options.height = Height;
    options.vsync = false;
    return DesktopHost::Open(engine, options);
}

// A loud saw tone.
std::shared_ptr<AudioClip> Tone(const char* name, double seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
    return AudioClip::FromSamples(name, 22050, 1, samples);
}

TEST(DesktopHostAudio, ADeviceThatCannotOpenIsOneClearErrorAndTheGameGoesOnSilent) {
    PR_REQUIRE_DISPLAY();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    testing_support::LogCapture log;
    auto host = OpenWindowWithSound(engine);
    ASSERT_TRUE(host);
    AudioPlayer& player = engine.GetScene().CreateObject("Speaker").AddComponent<AudioPlayer>();
    player.SetClip(AudioClip::FromSamples("tone", 22050, 1, std::vector<std::int16_t>(22050)));
    player.Play();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(host->PumpFrame());
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0].rfind("[sdl] ", 0), 0u) << log.errors[0];
    EXPECT_NE(log.errors[0].find("sound is off"), std::string::npos) << log.errors[0];
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(&engine.Service<AudioSystem>().Output()), nullptr);
    player.Play();
    EXPECT_TRUE(player.IsPlaying()) << "the silent output plays its clips for their length";
}

// What a player hears: SDL's disk driver writes the mixed output to a file at the pace of
// a device, so the samples written while the window is away can be read back.
TEST(DesktopHostAudio, TheSoundStopsWhileTheWindowIsAwayAndComesBackWithIt) {
    PR_REQUIRE_DISPLAY();
    const testing_support::TempDirectory folder;
    const std::filesystem::path written = folder.Path() / "heard.raw";
    // Until the end: the device opens only after the first frames.
    struct DiskDriver {
        explicit DiskDriver(const std::filesystem::path& file) {
            ::setenv("SDL_AUDIODRIVER", "disk", 1);
            ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        }
        ~DiskDriver() {
            ::unsetenv("SDL_AUDIODRIVER");
            ::unsetenv("SDL_DISKAUDIOFILE");
        }
    } const driver(written);
    Engine engine;
    auto host = OpenWindowWithSound(engine);
    ASSERT_TRUE(host);
    AudioPlayer& player = engine.GetScene().CreateObject("Speaker").AddComponent<AudioPlayer>();
    // Long enough to play as music, on the mixer's stream.
    player.loop = true;
    player.SetClip(Tone("tone", 6.0));
    player.Play();

    // Frames for `ms` of wall time; the number of bytes written by then.
    const auto pumpFor = [&](int ms) {
        const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(ms);
        while (SDL_GetTicks64() < until) {
            EXPECT_TRUE(host->PumpFrame());
            SDL_Delay(5);
        }
        return std::filesystem::exists(written) ? std::filesystem::file_size(written) : 0;
    };
    // The loudest sample written between two byte offsets.
    const auto loudest = [&](std::uintmax_t from, std::uintmax_t to) {
        std::ifstream in(written, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<std::int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        int peak = 0;
        for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    };
    const auto pushWindowEvent = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    // A margin around each change for the buffers the device had queued (21 ms each).
    constexpr int Settle = 150;

    const std::uintmax_t before = pumpFor(500);
    ASSERT_GT(before, 48000u) << "the disk driver wrote nothing";
    EXPECT_GT(loudest(0, before), 2000) << "nothing sounded before the pause";
    for (const auto& [leave, back] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                     std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        SCOPED_TRACE(static_cast<int>(leave));
        pushWindowEvent(leave);
        const std::uintmax_t away = pumpFor(Settle);
        const std::uintmax_t stillAway = pumpFor(600);
        ASSERT_TRUE(engine.Clock().paused);
        ASSERT_GT(stillAway, away + 48000u) << "the device stopped instead of playing silence";
        EXPECT_LT(loudest(away, stillAway), 2) << "the sound went on while the window was away";
        pushWindowEvent(back);
        const std::uintmax_t returned = pumpFor(Settle);
        const std::uintmax_t playing = pumpFor(400);
        EXPECT_GT(loudest(returned, playing), 2000) << "the sound did not come back";
    }
    // Music held by the game stays silent when the window comes back, until let go.
    player.Pause();
    const std::uintmax_t holding = pumpFor(Settle);
    EXPECT_LT(loudest(holding, pumpFor(300)), 2) << "held music sounded";
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pumpFor(Settle);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const std::uintmax_t back = pumpFor(Settle);
    const std::uintmax_t held = pumpFor(400);
    EXPECT_LT(loudest(back, held), 2) << "the window's return let held music go on";
    player.UnPause();
    const std::uintmax_t letGo = pumpFor(Settle);
    EXPECT_GT(loudest(letGo, pumpFor(400)), 2000) << "the music let go stayed silent";
}

}  // namespace
}  // namespace engine
