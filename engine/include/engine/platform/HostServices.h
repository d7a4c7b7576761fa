// HostServices: the platform's services as a host fills them in (the URL opener, where play moments and stored-file changes go, the web panels, the
// vibrator), kept by the engine in one place.
//
// A host opens a HostServiceSet and installs through it; each install remembers what it
// replaced. Closing the set takes its installs down newest first, each back to what it
// held before. Sets nest, as a test's set over its host's: closing a set closes the sets
// opened after it first, and only the newest open set may install (an older one would
// break the reverse order). A set lives within its engine's lifetime. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/platform/NativeWebView.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/PlayMoments.h"
#include "engine/platform/Vibrator.h"
#include "engine/storage/StorageChanges.h"

namespace engine {

class HostServices final : public EngineService {
public:
    explicit HostServices(Engine& engine) : EngineService(engine) {}

private:
    friend class HostServiceSet;
    struct Install {
        std::uint32_t set;
        std::function<void()> takeDown;
    };
    std::uint32_t Open();
    // False, with an error line, unless `set` is the newest open set.
    bool MayInstall(std::uint32_t set, std::string_view what) const;
    void Keep(std::uint32_t set, std::function<void()> takeDown) { installs_.push_back({set, std::move(takeDown)}); }
    void Close(std::uint32_t set);

    std::vector<std::uint32_t> open_;
    std::vector<Install> installs_;  // in order of installation, so by set as well
    std::uint32_t lastSet_ = 0;
};

// One host's (or one test's) services. Each Install is false, installing nothing, once
// the set is closed or while a newer set is open.
class HostServiceSet {
public:
    explicit HostServiceSet(Engine& engine);
    ~HostServiceSet() { Close(); }
    HostServiceSet(const HostServiceSet&) = delete;
    HostServiceSet& operator=(const HostServiceSet&) = delete;

    bool InstallUrlOpener(UrlOpener opener);
    bool InstallPlayMomentListener(PlayMomentListener listener);
    bool InstallStorageChangeListener(StorageChangeListener listener);
    bool InstallWebViews(std::shared_ptr<WebViewBackend> backend);
    // Not owned: it must outlive the set.
    bool InstallVibrator(Vibrator& vibrator);

    // Takes down this set's installs and those of every set opened after it, newest first.
    void Close();
    bool IsOpen() const;

private:
    // Installs `value` through `swap`, which returns what it replaced; closing swaps that back.
    template <class Value, class Swap>
    bool Exchange(std::string_view what, Value value, Swap swap);

    Engine& engine_;
    HostServices& services_;
    std::uint32_t id_;
};

}  // namespace engine
