// Host: what runs an engine's frames on a platform: the headless loop or a window.
//
// A host is made for an engine that exists already and installs its backends into it
// (audio output, renderer, pointer input; the platform's services through one
// HostServiceSet, which its close takes down). It goes before its engine. The app then
// builds its content and either calls Run, or PumpFrame in a loop of its own.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {

class Host {
public:
    explicit Host(Engine& engine) : engine_(engine) {}
    virtual ~Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Engine& GetEngine() const { return engine_; }

    // Runs one frame: platform events, Engine::Step, presentation; while the host is
    // paused, only the events and a short sleep. False once the host should stop (window
    // closed, Quit called).
    virtual bool PumpFrame() = 0;

    // Runs frames until PumpFrame returns false or `keepRunning` returns false. It is
    // asked once before each frame the engine steps; a pump that steps nothing (a paused
    // window) does not ask it again, so automation feeds each frame once.
    long Run(const std::function<bool()>& keepRunning = {}) {
        const int first = engine_.Clock().frameCount;
        int asked = first - 1;
        while (!quitRequested_) {
            if (keepRunning && asked != engine_.Clock().frameCount) {
                asked = engine_.Clock().frameCount;
                if (!keepRunning()) break;
            }
            if (!PumpFrame()) break;
        }
        return engine_.Clock().frameCount - first;
    }

    // Asks the loop to end after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Writes the current frame as a PNG. False (with a log line) when there is no frame
    // to take, as in a headless run, or the file cannot be written.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

    // Gives the window a new size in screen points, as a user dragging its edge would; the
    // frames after it see the new screen. False (with a log line) where the platform, not
    // the program, sizes the frame.
    virtual bool ResizeWindow(int width, int height) = 0;

    // Lays the game out on the screen a replay was recorded on (pixels), whatever this one
    // is: as a resized window, with those unsafe edges.
    virtual void PlayScreen(int width, int height, const ScreenInsets& insets) {
        ResizeWindow(width, height);
        DeviceInfo::Current().safeAreaInsets = insets;
    }

private:
    Engine& engine_;
    bool quitRequested_ = false;
};

}  // namespace engine
