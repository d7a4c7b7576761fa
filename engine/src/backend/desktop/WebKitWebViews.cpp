// WebKitWebViews: the desktop's embedded web views, WebKitGTK windows over the SDL window.
//
// [SECTION] WebKitWebViews: GTK start-up, the frame pump, the game window's place
// [SECTION] WebKitView: one GTK window with one web view, its signals and scripts
// [SECTION] Installation
//
// Each view is a top-level GTK window of its own, transient for the game window on X11 so
// that the window manager keeps it above that window (above all windows elsewhere). Each
// frame the pump moves every shown view to the game window's place plus its margins;
// margins are pixels, GTK and SDL window positions are points.
#include "engine/backend/DesktopWebViews.h"

#ifdef PR_HAVE_WEBKIT

#include <SDL.h>
#include <fmt/format.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HostServices.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/LoggedUrl.h"
#include "engine/platform/NativeWebView.h"

// Last: they bring X11's headers, whose macros (None, Bool, Status) would spoil the others.
#include <SDL_syswm.h>
#include <gdk/gdkx.h>

namespace engine {

namespace {

class WebKitView;

// [SECTION] WebKitWebViews ----------------------------------------------------------

// The game window's client area: position and size in points, and pixels per point.
struct GameWindow {
    int x = 0, y = 0, width = 0, height = 0;
    double pixelsPerPoint = 1.0;
    bool shown = false;
};

class WebKitWebViews final : public WebViewBackend, public std::enable_shared_from_this<WebKitWebViews> {
public:
    explicit WebKitWebViews(Uint32 gameWindowId) : gameWindowId_(gameWindowId) {}

    std::unique_ptr<NativeWebView> Create(const WebViewOptions& options, WebPageLoaded onPageLoaded) override;
    void Pump() override;

    void Add(WebKitView& view) { views_.push_back(&view); }
    void Remove(WebKitView& view) { std::erase(views_, &view); }

private:
    bool StartGtk();
    GameWindow ReadGameWindow() const;
    GdkWindow* ForeignGameWindow() const;

    Uint32 gameWindowId_;
    bool gtkStarted_ = false;
    bool gtkFailed_ = false;
    std::vector<WebKitView*> views_;
};

// [SECTION] WebKitView --------------------------------------------------------------

class WebKitView final : public NativeWebView {
public:
    // Kept above `gameWindow` (its reference is taken), or above every window without one.
    WebKitView(std::shared_ptr<WebKitWebViews> owner, GdkWindow* gameWindow, const WebViewOptions& options,
               WebPageLoaded onPageLoaded);
    ~WebKitView() override;
    WebKitView(const WebKitView&) = delete;
    WebKitView& operator=(const WebKitView&) = delete;

    void LoadUrl(const std::string& url) override { webkit_web_view_load_uri(view_, url.c_str()); }
    void EvaluateScript(const std::string& script, WebScriptDone done) override;
    void SetVisible(bool visible) override { visible_ = visible; }
    void SetMargins(const WebViewMargins& margins) override { margins_ = margins; }

    // Moves, sizes, shows or hides the window to match the game window and the margins.
    void Place(const GameWindow& game);

private:
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        bool shown = false;
        friend bool operator==(const Geometry&, const Geometry&) = default;
    };

    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error,
                                 gpointer self);
    static void OnZoomChanged(GObject* view, GParamSpec* property, gpointer self);
    static void OnScriptDone(GObject* view, GAsyncResult* result, gpointer pending);

    std::shared_ptr<WebKitWebViews> owner_;
    WebPageLoaded onPageLoaded_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    // Cancelled with the view, so that no script answer arrives after it is gone.
    GCancellable* cancellable_ = g_cancellable_new();
    bool visible_ = false;
    WebViewMargins margins_;
    Geometry placed_;
};

WebKitView::WebKitView(std::shared_ptr<WebKitWebViews> owner, GdkWindow* gameWindow,
                       const WebViewOptions& options, WebPageLoaded onPageLoaded)
    : owner_(std::move(owner)), onPageLoaded_(std::move(onPageLoaded)) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_skip_pager_hint(window, TRUE);
    // Showing the page must not take the keyboard from the game (which pauses without it).
    gtk_window_set_focus_on_map(window, FALSE);
    gtk_window_set_title(window, "Phase Runner web view");
    if (gameWindow) {
        gtk_widget_realize(window_);
        gdk_window_set_transient_for(gtk_widget_get_window(window_), gameWindow);
        g_object_unref(gameWindow);
    } else {
        gtk_window_set_keep_above(window, TRUE);
    }

    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    if (!options.userAgent.empty()) webkit_settings_set_user_agent(settings, options.userAgent.c_str());
    if (options.transparent) {
        const GdkRGBA clear{0.0, 0.0, 0.0, 0.0};
        webkit_web_view_set_background_color(view_, &clear);
    }
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    // WebKitGTK has no switch for zooming; without it the zoom level is held at 1.
    if (!options.zoom) g_signal_connect(view_, "notify::zoom-level", G_CALLBACK(OnZoomChanged), this);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show(GTK_WIDGET(view_));
    owner_->Add(*this);
}

WebKitView::~WebKitView() {
    owner_->Remove(*this);
    g_cancellable_cancel(cancellable_);
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(window_);  // the web view goes with its window
    g_object_unref(cancellable_);
}

void WebKitView::EvaluateScript(const std::string& script, WebScriptDone done) {
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, cancellable_, OnScriptDone,
                                        new WebScriptDone(std::move(done)));
}

void WebKitView::OnScriptDone(GObject* view, GAsyncResult* result, gpointer pending) {
    const std::unique_ptr<WebScriptDone> done(static_cast<WebScriptDone*>(pending));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (!value) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        if (!cancelled)
            Log::Error(fmt::format("[webkit] the script failed: {}", error ? error->message : "?"));
        g_clear_error(&error);
        if (!cancelled && *done) InvokeCallback({"web script callback"}, [&] { (*done)(std::nullopt); });
        return;
    }
    char* text = jsc_value_to_string(value);
    std::string answer = text ? text : "";
    g_free(text);
    g_object_unref(value);
    if (*done) InvokeCallback({"web script callback"}, [&] { (*done)(std::move(answer)); });
}

void WebKitView::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto& web = *static_cast<WebKitView*>(self);
    const gchar* uri = webkit_web_view_get_uri(view);
    if (web.onPageLoaded_) InvokeCallback({"web page-loaded callback"}, [&] { web.onPageLoaded_(uri ? uri : ""); });
}

gboolean WebKitView::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
    Log::Error(
        fmt::format("[webkit] cannot load {}: {}", UrlForLog(uri ? uri : "?"), error ? error->message : "?"));
    return FALSE;  // WebKit shows its own error page
}

void WebKitView::OnZoomChanged(GObject* view, GParamSpec*, gpointer) {
    if (webkit_web_view_get_zoom_level(WEBKIT_WEB_VIEW(view)) != 1.0)
        webkit_web_view_set_zoom_level(WEBKIT_WEB_VIEW(view), 1.0);
}

void WebKitView::Place(const GameWindow& game) {
    // Pixels to points: whole points inward, so the page never covers more than asked.
    const auto points = [&](int pixels) { return static_cast<int>(std::ceil(pixels / game.pixelsPerPoint)); };
    Geometry target;
    target.x = game.x + points(margins_.left);
    target.y = game.y + points(margins_.top);
    target.width = game.width - points(margins_.left) - points(margins_.right);
    target.height = game.height - points(margins_.top) - points(margins_.bottom);
    target.shown = visible_ && game.shown && target.width > 0 && target.height > 0;
    if (target == placed_) return;
    if (target.shown) {
        gtk_window_move(GTK_WINDOW(window_), target.x, target.y);
        gtk_window_resize(GTK_WINDOW(window_), target.width, target.height);
        if (!placed_.shown) gtk_widget_show(window_);
    } else if (placed_.shown) {
        gtk_widget_hide(window_);
    }
    placed_ = target;
}

// [SECTION] WebKitWebViews (continued) ----------------------------------------------

bool WebKitWebViews::StartGtk() {
    if (gtkStarted_ || gtkFailed_) return gtkStarted_;
    // GTK must talk to the display the game window is on, through the same protocol.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::string_view(driver) == "x11" || std::string_view(driver) == "wayland")) {
        gdk_set_allowed_backends(driver);
    }
    gtkStarted_ = gtk_init_check(nullptr, nullptr);
    gtkFailed_ = !gtkStarted_;
    if (gtkFailed_) Log::Error("[webkit] cannot start GTK on this display: web pages are not shown");
    return gtkStarted_;
}

std::unique_ptr<NativeWebView> WebKitWebViews::Create(const WebViewOptions& options,
                                                      WebPageLoaded onPageLoaded) {
    if (!StartGtk()) return nullptr;
    return std::make_unique<WebKitView>(shared_from_this(), ForeignGameWindow(), options,
                                        std::move(onPageLoaded));
}

GdkWindow* WebKitWebViews::ForeignGameWindow() const {
    SDL_Window* window = SDL_GetWindowFromID(gameWindowId_);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
    return gdk_x11_window_foreign_new_for_display(display, info.info.x11.window);
}

GameWindow WebKitWebViews::ReadGameWindow() const {
    GameWindow game;
    SDL_Window* window = SDL_GetWindowFromID(gameWindowId_);
    if (!window) return game;  // the host has closed it
    SDL_GetWindowPosition(window, &game.x, &game.y);
    SDL_GetWindowSize(window, &game.width, &game.height);
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    if (game.width > 0 && pixelWidth > 0) game.pixelsPerPoint = static_cast<double>(pixelWidth) / game.width;
    game.shown = !(SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
    return game;
}

void WebKitWebViews::Pump() {
    if (!gtkStarted_) return;
    const GameWindow game = ReadGameWindow();
    for (WebKitView* view : views_) view->Place(game);
    // Enough rounds for a page load to move along each frame, never enough to stall it.
    constexpr int MaxRounds = 32;
    for (int round = 0; round < MaxRounds && g_main_context_iteration(nullptr, FALSE); ++round) {
    }
}

}  // namespace

// [SECTION] Installation ------------------------------------------------------------

bool InstallDesktopWebViews(HostServiceSet& services) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) {
        Log::Error("[webkit] no game window to keep web views over: web pages are not shown");
        return false;
    }
    return services.InstallWebViews(std::make_shared<WebKitWebViews>(SDL_GetWindowID(window)));
}

}  // namespace engine

#else  // no WebKitGTK in this build

namespace engine {

bool InstallDesktopWebViews(HostServiceSet&) { return false; }

}  // namespace engine

#endif
