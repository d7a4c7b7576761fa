// DesktopHost: the SDL2 window, its events and the frame loop around Engine::Step.
//
// [SECTION] Impl: what the host owns, torn down in reverse order of creation
// [SECTION] Open: SDL, font, window, GL context, renderer, audio, URL opener, web panels
// [SECTION] Events: window state, keys, mouse, touch
// [SECTION] Frame: pacing, pause, screen size, step, present
#include "engine/backend/DesktopHost.h"

#include <SDL.h>
#include <epoxy/gl.h>  // the context version
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "FramePacer.h"
#include "RequiredGlyphs.h"
#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/PauseState.h"
#include "backend/sdl/ProcessLifetimeAllocations.h"
#include "backend/sdl/SdlAudioOutput.h"
#include "backend/sdl/SdlExtensions.h"
#include "backend/sdl/SdlGlWindow.h"
#include "backend/sdl/SdlInput.h"
#include "engine/assets/AssetRoots.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/DesktopWebViews.h"
#include "engine/platform/HostServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LoggedUrl.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebViewSystem.h"
#include "engine/storage/Prefs.h"

namespace engine {

namespace {

// How long a paused window sleeps at most between event polls: the web panels' toolkit,
// whose events do not wake SDL, is pumped at this pace.
constexpr int PausedPollMs = 33;
constexpr int FallbackRefreshRate = 60;
// A start whose first picture never comes (a broken settings asset) is paced from here on.
constexpr Uint64 LongestStartMs = 2000;

}  // namespace

// [SECTION] Impl -----------------------------------------------------------------------

class DesktopHost::Impl {
public:
    Impl(Engine& engine, DesktopHostOptions options)
        : engine_(engine), options_(std::move(options)), sdl_(engine), pause_(engine, options_.pauseOnFocusLoss) {}
    ~Impl();

    bool Open();
    bool PumpFrame(bool quitRequested);
    bool ResizeWindow(int width, int height) {
        SDL_SetWindowSize(sdl_.Window(), width, height);
        UpdateScreenSize();
        return true;
    }
    bool SaveScreenshot(const std::filesystem::path& file) const {
        if (const GlRenderer* renderer = sdl_.Renderer()) return renderer->WritePng(file, "[sdl]");
        Log::Error(fmt::format("[sdl] no frame drawn yet for the screenshot {}", file.string()));
        return false;
    }
    Texture ReadFrame() const { return sdl_.Renderer() ? sdl_.Renderer()->ReadPixels() : Texture(); }
    std::size_t CachedTexts() const { return sdl_.Renderer()->Ui().Text().Size(); }
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }

private:
    bool Fail(std::string_view message) const;
    bool StartVideo();
    bool OpenGlWindow();
    bool StartDrawing(const std::filesystem::path& font);
    void InstallServices();
    void HandleEvent(const SDL_Event& event);
    static int SDLCALL WatchAppEvent(void* self, SDL_Event* event);
    void HandleAppEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void ToggleFullscreen();
    void StartPacing();
    void AdvanceStart();
    void UpdateScreenSize();

    Engine& engine_;
    DesktopHostOptions options_;
    SdlGlWindow sdl_;
    HostServiceSet services_{engine_};
    SdlAudioOutput* audio_ = nullptr;  // until its device opens, once the start is done

    int pixelWidth_ = 0, pixelHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    Uint64 lastCounter_ = 0;
    bool closed_ = false;
    bool watching_ = false;
    // Until the first picture with more than a cover (the curtain the game opens on)
    // nobody sees the frames: they are neither paced nor held to the display, and the
    // loads behind the cover advance a frame at a time without waiting. That picture
    // comes so soon after the frame before that the curtain has hardly moved; the audio
    // device, slow to open, opens only after the frame that follows it.
    enum class Start { Covered, Lifting, Done };
    Start start_ = Start::Covered;
    Uint64 startDeadline_ = 0;
    PauseState pause_;
    FramePacer pacer_;
    SdlInput input_;
};

DesktopHost::Impl::~Impl() {
    if (watching_) SDL_DelEventWatch(&Impl::WatchAppEvent, this);
    services_.Close();
    // The mixer must close while SDL still runs: back to the silent output first.
    if (options_.audio) engine_.Service<AudioSystem>().SetOutput(nullptr);
    SDL_EnableScreenSaver();
}

// [SECTION] Open -----------------------------------------------------------------------

// The font the build puts among the program's assets.
constexpr const char* PackagedFont = "fonts/game.ttf";

constexpr std::string_view NoDisplayMessage =
    "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); "
    "to play without a window: phase-runner --headless --autopilot";

bool DesktopHost::Impl::Fail(std::string_view message) const {
    Log::Error(fmt::format("[sdl] {}", message));
    return false;
}

bool DesktopHost::Impl::Open() {
    // Touches arrive once, as touches; the mouse never pretends to be a finger either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // SDL would turn SIGINT and SIGTERM into a plain quit, which the application could not
    // tell from a closed window; what a signal means is the application's to decide.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without any display SDL would try each driver, and the Wayland one prints a line of
    // its own; say the one line, with the way to play without a window.
    const auto set = [](const char* name) { return SDL_getenv(name) && *SDL_getenv(name); };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return Fail(NoDisplayMessage);
    if (!StartVideo()) return false;

    std::filesystem::path font = options_.font;
    if (font.empty()) {
        const auto packaged = AssetRoots::Find(PackagedFont);
        if (!packaged) return Fail(fmt::format("the game's font {} is not under the asset roots", PackagedFont));
        font = *packaged;
    }
    std::string missing;
    if (!sdl::Ttf(&missing)) return Fail(fmt::format("cannot start SDL2_ttf: {}", missing));
    if (!sdl_.StartText()) return Fail(fmt::format("cannot start SDL2_ttf: {}", TTF_GetError()));

    if (!OpenGlWindow()) return false;
    SDL_GL_SetSwapInterval(0);  // the covered start's frames
    StartPacing();
    if (!StartDrawing(font)) return false;
    SDL_DisableScreenSaver();
    InstallServices();
    UpdateScreenSize();
    SDL_AddEventWatch(&Impl::WatchAppEvent, this);
    watching_ = true;
    lastCounter_ = SDL_GetPerformanceCounter();
    startDeadline_ = SDL_GetTicks64() + LongestStartMs;
    return true;
}

bool DesktopHost::Impl::StartVideo() {
    // A busy X server turns a connection away (EAGAIN) when its queue of new clients is
    // full; a moment later it takes it.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) SDL_Delay(20 << attempt);
        const ProcessLifetimeAllocations systemLibraries;
        started = sdl_.StartVideo();
    }
    if (!started) return Fail(fmt::format("cannot start the video system: {}", SDL_GetError()));
    // Without a display SDL falls back to drivers that show nothing; a window nobody can
    // see or close is not what was asked for, unless SDL_VIDEODRIVER named one of them.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        return Fail(NoDisplayMessage);
    }
    return true;
}

bool DesktopHost::Impl::OpenGlWindow() {
    // ES 3.0 is what phones have; the desktop can draw through it too, to show the same.
    const bool es = options_.gles;
    const int wantedVersion = es ? 30 : 33;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, wantedVersion / 10);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, wantedVersion % 10);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, es ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Drawing happens off screen; the window only receives the finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    {
        // A GL window loads the GL driver, which sets itself up once per process.
        const ProcessLifetimeAllocations systemLibraries;
        if (!sdl_.OpenWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags)) {
            return Fail(fmt::format("cannot open a window: {}", SDL_GetError()));
        }
        if (!sdl_.CreateContext()) {
            return Fail(fmt::format("cannot create an {} context: {}", es ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
                                    SDL_GetError()));
        }
    }
    if (epoxy_is_desktop_gl() == es || epoxy_gl_version() < wantedVersion) {
        return Fail(fmt::format("the context is {} {}.{}, {} is needed", epoxy_is_desktop_gl() ? "OpenGL" : "OpenGL ES",
                                epoxy_gl_version() / 10, epoxy_gl_version() % 10,
                                es ? "OpenGL ES 3.0" : "OpenGL 3.3 core"));
    }
    if (es) Log::Info(fmt::format("[sdl] drawing through {}", reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    return true;
}

bool DesktopHost::Impl::StartDrawing(const std::filesystem::path& font) {
    auto renderer = std::make_unique<GlRenderer>();
    std::string error;
    if (!renderer->Init(font, error)) return Fail(fmt::format("cannot set up drawing: {}", error));
    if (!renderer->Ui().Text().Covers(RequiredGlyphs())) {
        return Fail(fmt::format("the font {} lacks glyphs the game shows (kana, kanji, \"℃\" or \"：\")", font.string()));
    }
    sdl_.UseRenderer(std::move(renderer));
    return true;
}

void DesktopHost::Impl::InstallServices() {
    if (options_.audio) {
        // Players may start voices at once; they sound when the device opens.
        auto output = std::make_unique<SdlAudioOutput>();
        audio_ = output.get();
        engine_.Service<AudioSystem>().SetOutput(std::move(output));
    }
    services_.InstallUrlOpener([](std::string_view url) {
        if (SDL_OpenURL(std::string(url).c_str()) != 0) {
            Log::Error(fmt::format("[sdl] cannot open {}: {}", UrlForLog(url), SDL_GetError()));
        }
    });
    // Web panels over the window; GTK itself starts only with the first page shown.
    InstallDesktopWebViews(services_);
}

// [SECTION] Events ---------------------------------------------------------------------

void DesktopHost::Impl::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) ToggleFullscreen();
            break;
        }
        [[fallthrough]];
    default:
        if (options_.liveInput) input_.Handle(event, engine_.Service<InputSystem>());
        break;
    }
}

// A phone delivers its app's lifecycle while the app has to act on it at once: the
// system may suspend or end the app as soon as the event has been handed over, before any
// queue is read. So these are handled where SDL hands them over, on the thread that runs
// the game (the one pumping or pushing events).
int SDLCALL DesktopHost::Impl::WatchAppEvent(void* self, SDL_Event* event) {
    static_cast<Impl*>(self)->HandleAppEvent(*event);
    return 0;
}

void DesktopHost::Impl::HandleAppEvent(const SDL_Event& event) {
    switch (event.type) {
    // A backgrounded app may be ended without a word: what was saved must be on the disk
    // before the system is answered. Nothing moves or sounds and no frame is drawn until
    // it comes back, to the game's own pause.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        pause_.SetInBackground(true);
        if (event.type == SDL_APP_WILLENTERBACKGROUND) Prefs::FlushDurably();
        break;
    case SDL_APP_DIDENTERFOREGROUND: pause_.SetInBackground(false); break;
    case SDL_APP_LOWMEMORY: sdl_.Renderer()->Ui().Text().DropAll(); break;
    case SDL_APP_TERMINATING:
        Prefs::FlushDurably();
        closed_ = true;
        break;
    default: break;
    }
}

void DesktopHost::Impl::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: pause_.SetFocusLost(true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: pause_.SetFocusLost(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: pause_.SetHidden(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: pause_.SetHidden(false); break;
    default: break;
    }
}

void DesktopHost::Impl::ToggleFullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(sdl_.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(sdl_.Window(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// [SECTION] Frame ----------------------------------------------------------------------

void DesktopHost::Impl::StartPacing() {
    if (!options_.paced) return;
    int fps = options_.fps;
    if (fps <= 0) {
        SDL_DisplayMode mode;
        const bool known = SDL_GetWindowDisplayMode(sdl_.Window(), &mode) == 0 && mode.refresh_rate > 0;
        fps = known ? mode.refresh_rate : FallbackRefreshRate;
    }
    // Where vsync holds the swaps to the display, frames are never quicker than this and
    // the pacer does not wait; where it does not, the pacer keeps the window from spinning.
    pacer_ = FramePacer(fps);
}

void DesktopHost::Impl::AdvanceStart() {
    if (start_ == Start::Covered) {
        if (sdl_.Renderer()->ShowsOnlyACover() && SDL_GetTicks64() < startDeadline_) return;
        start_ = Start::Lifting;
        SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
        return;
    }
    start_ = Start::Done;
    if (audio_ && !audio_->OpenDevice()) engine_.Service<AudioSystem>().SetOutput(nullptr);
    audio_ = nullptr;
    // The device's opening is no frame time: what moves on screen goes on from where it is.
    lastCounter_ = SDL_GetPerformanceCounter();
    pacer_.Restart();
}

void DesktopHost::Impl::UpdateScreenSize() {
    SDL_GetWindowSize(sdl_.Window(), &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(sdl_.Window(), &pixelWidth_, &pixelHeight_);
    pixelWidth_ = std::max(pixelWidth_, 1);
    pixelHeight_ = std::max(pixelHeight_, 1);
    input_.SetSizes(windowWidth_, windowHeight_, pixelWidth_, pixelHeight_);
    DeviceInfo& device = DeviceInfo::Current();
    device.screenWidth = pixelWidth_;
    device.screenHeight = pixelHeight_;
    // The simulated insets are in screen points, as the window's size; the UI wants pixels.
    const ScreenInsets& points = options_.safeArea;
    const auto pixels = [](int value, int pixelSize, int pointSize) {
        return static_cast<int>(std::lround(static_cast<double>(value) * pixelSize / std::max(pointSize, 1)));
    };
    device.safeAreaInsets = {pixels(points.left, pixelWidth_, windowWidth_), pixels(points.top, pixelHeight_, windowHeight_),
                             pixels(points.right, pixelWidth_, windowWidth_),
                             pixels(points.bottom, pixelHeight_, windowHeight_)};
    sdl_.Renderer()->SetSize(pixelWidth_, pixelHeight_);
}

bool DesktopHost::Impl::PumpFrame(bool quitRequested) {
    if (quitRequested || closed_) return false;
    SDL_Event event;
    if (pause_.Paused()) {
        // Nothing moves while paused: sleep until an event (the one that resumes, or a close).
        if (SDL_WaitEventTimeout(&event, PausedPollMs)) HandleEvent(event);
    } else if (start_ != Start::Covered) {
        pacer_.WaitForFrame();
    }
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (closed_) return false;
    if (pause_.Paused()) {
        if (WebViewBackend* webViews = engine_.Service<WebViewSystem>().Backend()) webViews->Pump();
        lastCounter_ = SDL_GetPerformanceCounter();  // the pause is no frame time
        return true;
    }
    UpdateScreenSize();

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    const float deltaTime = options_.fixedFrameTime > 0.0f
                                ? options_.fixedFrameTime
                                : std::min(QuantisedFrameTime(elapsed), options_.maxFrameTime);
    engine_.Step(deltaTime);

    if (!sdl_.Renderer()->Repeated()) {
        sdl_.Renderer()->Present();
        SDL_GL_SwapWindow(sdl_.Window());
    }
    if (start_ != Start::Done) AdvanceStart();
    return !closed_;
}

// -- DesktopHost ------------------------------------------------------------------------

std::unique_ptr<DesktopHost> DesktopHost::Open(Engine& engine, const DesktopHostOptions& options) {
    auto impl = std::make_unique<Impl>(engine, options);
    if (!impl->Open()) return nullptr;
    return std::unique_ptr<DesktopHost>(new DesktopHost(engine, std::move(impl)));
}

DesktopHost::DesktopHost(Engine& engine, std::unique_ptr<Impl> impl) : Host(engine), impl_(std::move(impl)) {}
DesktopHost::~DesktopHost() = default;

bool DesktopHost::PumpFrame() { return impl_->PumpFrame(QuitRequested()) && !QuitRequested(); }
bool DesktopHost::SaveScreenshot(const std::filesystem::path& file) { return impl_->SaveScreenshot(file); }
bool DesktopHost::ResizeWindow(int width, int height) { return impl_->ResizeWindow(width, height); }
Texture DesktopHost::ReadFrame() const { return impl_->ReadFrame(); }
std::size_t DesktopHost::CachedTexts() const { return impl_->CachedTexts(); }
std::string DesktopHost::ContextVersion() const {
    const GLubyte* version = glGetString(GL_VERSION);
    return version ? reinterpret_cast<const char*>(version) : "";
}
int DesktopHost::PixelWidth() const { return impl_->PixelWidth(); }
int DesktopHost::PixelHeight() const { return impl_->PixelHeight(); }

}  // namespace engine
