// WebHost: the canvas, its events and one frame per animation frame.
//
// [SECTION] Impl: what the host owns, torn down in reverse order of creation
// [SECTION] Open: SDL on the canvas, WebGL 2 context, renderer, audio, links, storage,
//                web panels and the device services
// [SECTION] Events: page visibility, what embeds the page, keys, mouse, touch
// [SECTION] Frame: canvas size, timing, steps, draw
#include "engine/backend/WebHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "BrowserPlatform.h"
#include "BrowserVibrator.h"
#include "FrameWebViews.h"
#include "PageBridge.h"
#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/PauseState.h"
#include "backend/sdl/SdlAudioOutput.h"
#include "backend/sdl/SdlExtensions.h"
#include "backend/sdl/SdlGlWindow.h"
#include "backend/sdl/SdlInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/HostServices.h"
#include "engine/backend/WebStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayMoments.h"
#include "engine/render/RenderWorld.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFailures.h"

namespace engine {

namespace {
// A start whose first picture never comes (a broken settings asset) is covered no longer.
constexpr double LongestStartMs = 2000.0;
}  // namespace

// [SECTION] Impl -----------------------------------------------------------------------

class WebHost::Impl {
public:
    Impl(Engine& engine, WebHostOptions options) : engine_(engine), options_(std::move(options)), sdl_(engine) {}
    ~Impl();

    bool Open();
    bool PumpFrame(bool quitRequested);
    void DrawNextFrame(bool draw) { drawNext_ = draw; }
    bool StartCovered() const {
        return !pause_.Paused() && sdl_.Renderer()->ShowsOnlyACover() && emscripten_get_now() < startDeadline_;
    }
    void PlayScreen(int width, int height, const ScreenInsets& insets) {
        playedScreen_ = true;
        playedWidth_ = width;
        playedHeight_ = height;
        playedInsets_ = insets;
    }
    void SetEmbedderState(bool outOfView, bool muted) {
        pause_.SetOutOfView(outOfView);
        pause_.SetMuted(muted);
        Log::Info(fmt::format("[web] the embedding page says {} and {}: the game is {} and {}",
                              outOfView ? "out of view" : "in view", muted ? "muted" : "sound on",
                              pause_.Paused() ? "paused" : "running", pause_.Silent() ? "silent" : "heard"));
    }
    static Impl* open_;
    bool SaveScreenshot(const std::filesystem::path& file) const {
        return sdl_.Renderer() && sdl_.Renderer()->WritePng(file, "[web]");
    }

private:
    bool Fail(std::string_view message) const;
    void InstallDeviceServices();
    void HandleEvent(const SDL_Event& event);
    void UpdateCanvasSize();
    void KeepStoredValues(double now);
    void OpenAudioOnceShown();
    static EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self);

    Engine& engine_;
    WebHostOptions options_;
    SdlGlWindow sdl_;
    // Until the first picture with more than a cover (the curtain the game opens on) the
    // frames are the loads behind it; the audio device, slow to open, opens at the start of
    // the frame after that picture, so it holds back neither.
    SdlAudioOutput* audio_ = nullptr;
    double startDeadline_ = 0.0;
    web::BrowserVibrator vibrator_;
    HostServiceSet services_{engine_};

    int pixelWidth_ = 0, pixelHeight_ = 0;
    double lastTime_ = 0.0;
    double retryStoreAt_ = 0.0;
    int storageFailuresSeen_ = 0;
    // A page has no focus to lose that matters: only a hidden one pauses.
    PauseState pause_{engine_, false};
    bool drawNext_ = true;
    // A replay's screen, which the game is laid out on instead of the canvas's.
    bool playedScreen_ = false;
    int playedWidth_ = 0, playedHeight_ = 0;
    ScreenInsets playedInsets_;
    SdlInput input_;
};

WebHost::Impl* WebHost::Impl::open_ = nullptr;

WebHost::Impl::~Impl() {
    if (open_ == this) open_ = nullptr;
    emscripten_set_visibilitychange_callback(this, false, nullptr);
    services_.Close();
    if (options_.audio) engine_.Service<AudioSystem>().SetOutput(nullptr);
}

// [SECTION] Open -----------------------------------------------------------------------

bool WebHost::Impl::Fail(std::string_view message) const {
    const std::string line = fmt::format("[web] {}", message);
    Log::Error(line);
    web::ShowFailure(line);
    return false;
}

bool WebHost::Impl::Open() {
    // Touches arrive once, as touches; the mouse never pretends to be a finger either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!sdl_.StartVideo()) return Fail(fmt::format("cannot start the video system: {}", SDL_GetError()));

    if (!sdl_.StartText()) return Fail(fmt::format("cannot start the text renderer: {}", TTF_GetError()));

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Drawing happens off screen; the canvas only receives the finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (!sdl_.OpenWindow("Phase Runner", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_OPENGL)) {
        return Fail(fmt::format("cannot use the page's canvas: {}", SDL_GetError()));
    }
    if (!sdl_.CreateContext()) return Fail("this browser has no WebGL 2: the game needs it to draw");

    auto renderer = std::make_unique<GlRenderer>();
    std::string error;
    if (!renderer->Init(options_.font, error)) return Fail(fmt::format("cannot set up drawing: {}", error));
    sdl_.UseRenderer(std::move(renderer));

    if (options_.audio) {
        // Players may start voices at once; they sound when the device opens.
        auto output = std::make_unique<SdlAudioOutput>();
        audio_ = output.get();
        engine_.Service<AudioSystem>().SetOutput(std::move(output));
    }
    services_.InstallUrlOpener([](std::string_view url) { web::OpenInNewTab(url); });
    services_.InstallPlayMomentListener([](PlayMoment moment) { web::TellPlayMoment(PlayMomentName(moment)); });
    KeepWebStorage(services_);
    services_.InstallWebViews(web::MakeFrameWebViews());
    InstallDeviceServices();
    emscripten_set_visibilitychange_callback(this, false, &Impl::OnVisibilityChange);
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) pause_.SetHidden(visibility.hidden);
    UpdateCanvasSize();
    lastTime_ = emscripten_get_now();
    startDeadline_ = lastTime_ + LongestStartMs;
    open_ = this;
    return true;
}

// A phone's browser says which phone it is, so the screen rules of its platform apply.
void WebHost::Impl::InstallDeviceServices() {
    DeviceInfo& device = DeviceInfo::Current();
    device.platform = web::BrowserPlatform();
    const char* name = device.platform == DevicePlatform::Android ? "Android"
                       : device.platform == DevicePlatform::Ios   ? "iOS"
                                                                  : "Desktop";
    const bool vibrates = web::BrowserVibrator::Available();
    if (vibrates) services_.InstallVibrator(vibrator_);
    Log::Info(fmt::format("[web] platform {}, {}", name, vibrates ? "vibration" : "no vibration"));
}

// [SECTION] Events ---------------------------------------------------------------------

EM_BOOL WebHost::Impl::OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    Impl& host = *static_cast<Impl*>(self);
    host.pause_.SetHidden(event->hidden);
    // A hidden page got no frames: the time it was away is no frame time.
    if (!event->hidden) host.lastTime_ = emscripten_get_now();
    return false;
}

// What embeds the page (an app's web view, an ad's container) may keep it visible while it is
// out of view, or silence it; its script says so here, as the browser says a page is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void pr_embedder_state(int outOfView, int muted) {
    if (WebHost::Impl::open_) WebHost::Impl::open_->SetEmbedderState(outOfView != 0, muted != 0);
}

void WebHost::Impl::HandleEvent(const SDL_Event& event) {
    input_.Handle(event, engine_.Service<InputSystem>());
}

// [SECTION] Frame ----------------------------------------------------------------------

void WebHost::Impl::UpdateCanvasSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(options_.canvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    DeviceInfo& device = DeviceInfo::Current();
    if (width != pixelWidth_ || height != pixelHeight_) {
        pixelWidth_ = width;
        pixelHeight_ = height;
        emscripten_set_canvas_element_size(options_.canvas, width, height);
        sdl_.Renderer()->SetSize(width, height);
        // The insets change as the page does (a phone turned): read them with its size.
        const ScreenInsets css = web::SafeAreaInsets();
        const auto pixels = [ratio](int value) { return static_cast<int>(std::lround(value * ratio)); };
        const ScreenInsets insets{pixels(css.left), pixels(css.top), pixels(css.right), pixels(css.bottom)};
        if (insets != device.safeAreaInsets) {
            Log::Info(fmt::format("[web] safe area: left {}, top {}, right {}, bottom {} pixels", insets.left,
                                  insets.top, insets.right, insets.bottom));
        }
        device.safeAreaInsets = insets;
    }
    // SDL scales mouse positions from the canvas's CSS size to the size its window was
    // opened at, which the page's layout never changes; touches come as fractions of the
    // canvas. Either way the canvas's drawable pixels follow its CSS size and pixel ratio.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(sdl_.Window(), &windowWidth, &windowHeight);
    input_.SetSizes(windowWidth, windowHeight, pixelWidth_, pixelHeight_);
    device.screenWidth = playedScreen_ ? playedWidth_ : pixelWidth_;
    device.screenHeight = playedScreen_ ? playedHeight_ : pixelHeight_;
    if (playedScreen_) device.safeAreaInsets = playedInsets_;
}

void WebHost::Impl::OpenAudioOnceShown() {
    if (!audio_ || !sdl_.Renderer()->HasFrame() || StartCovered()) return;
    if (!audio_->OpenDevice()) engine_.Service<AudioSystem>().SetOutput(nullptr);
    audio_ = nullptr;
    // The device's opening is no frame time: what moves on screen goes on from where it is.
    lastTime_ = emscripten_get_now();
}

bool WebHost::Impl::PumpFrame(bool quitRequested) {
    if (quitRequested) return false;
    OpenAudioOnceShown();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    UpdateCanvasSize();

    const double now = emscripten_get_now();
    const double elapsed = (now - lastTime_) / 1000.0;
    lastTime_ = now;
    // A hidden page gets no animation frames; the browser may still run a late one.
    if (pause_.Paused()) return true;
    const float deltaTime = options_.fixedFrameTime > 0.0f
                                ? options_.fixedFrameTime
                                : std::min(QuantisedFrameTime(elapsed), options_.maxFrameTime);
    RenderWorld& world = engine_.Service<RenderWorld>();
    world.SetRenderer(drawNext_ ? sdl_.Renderer() : nullptr);
    engine_.Step(deltaTime);
    world.SetRenderer(sdl_.Renderer());
    if (drawNext_) sdl_.Renderer()->Present();
    KeepStoredValues(now);
    return true;
}

void WebHost::Impl::KeepStoredValues(double now) {
    // A page can be closed at any moment without a word (a phone drops background tabs):
    // what the game stored in a frame is written at its end, not at an exit that never
    // comes. A store that cannot be written is tried again a few seconds later.
    // The page's copy into the browser's storage runs on its own; said on its console.
    if (const int failures = web::StorageFailures(); failures != storageFailuresSeen_) {
        storageFailuresSeen_ = failures;
        ReportSaveFailure("storage: not saved, the browser did not keep the stored files");
    }
    if (!Prefs::Store().HasPendingChanges() || now < retryStoreAt_) return;
    if (!Prefs::FlushDurably()) retryStoreAt_ = now + 5000.0;
}

// -- WebHost ----------------------------------------------------------------------------

std::unique_ptr<WebHost> WebHost::Open(Engine& engine, const WebHostOptions& options) {
    auto impl = std::make_unique<Impl>(engine, options);
    if (!impl->Open()) return nullptr;
    return std::unique_ptr<WebHost>(new WebHost(engine, std::move(impl)));
}

WebHost::WebHost(Engine& engine, std::unique_ptr<Impl> impl) : Host(engine), impl_(std::move(impl)) {}
WebHost::~WebHost() = default;

bool WebHost::PumpFrame() { return impl_->PumpFrame(QuitRequested()) && !QuitRequested(); }
void WebHost::DrawNextFrame(bool draw) { impl_->DrawNextFrame(draw); }
bool WebHost::StartCovered() const { return impl_->StartCovered(); }
bool WebHost::SaveScreenshot(const std::filesystem::path& file) { return impl_->SaveScreenshot(file); }
void WebHost::PlayScreen(int width, int height, const ScreenInsets& insets) { impl_->PlayScreen(width, height, insets); }
bool WebHost::ResizeWindow(int width, int height) {
    Log::Error(fmt::format("[web] the page sizes the game, not the program: no {} x {} window", width, height));
    return false;
}

}  // namespace engine
