// HostServices: one record of what the hosts installed, taken down newest first.
#include "engine/platform/HostServices.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebViewSystem.h"

namespace engine {

std::uint32_t HostServices::Open() {
    open_.push_back(++lastSet_);
    return lastSet_;
}

bool HostServices::MayInstall(std::uint32_t set, std::string_view what) const {
    if (!open_.empty() && open_.back() == set) return true;
    const bool open = std::find(open_.begin(), open_.end(), set) != open_.end();
    Log::Error(fmt::format("[host] {} not installed: {}", what,
                           open ? "a newer set of host services is open over this one" : "its set is closed"));
    return false;
}

void HostServices::Close(std::uint32_t set) {
    const auto first = std::find(open_.begin(), open_.end(), set);
    if (first == open_.end()) return;
    // Sets open in increasing order, so this set's installs and every later set's are the tail.
    while (!installs_.empty() && installs_.back().set >= set) {
        std::function<void()> takeDown = std::move(installs_.back().takeDown);
        installs_.pop_back();
        takeDown();
    }
    open_.erase(first, open_.end());
}

HostServiceSet::HostServiceSet(Engine& engine)
    : engine_(engine), services_(engine.Service<HostServices>()), id_(services_.Open()) {}

void HostServiceSet::Close() { services_.Close(id_); }

bool HostServiceSet::IsOpen() const {
    return std::find(services_.open_.begin(), services_.open_.end(), id_) != services_.open_.end();
}

template <class Value, class Swap>
bool HostServiceSet::Exchange(std::string_view what, Value value, Swap swap) {
    if (!services_.MayInstall(id_, what)) return false;
    services_.Keep(id_, [swap, previous = swap(std::move(value))]() mutable { swap(std::move(previous)); });
    return true;
}

bool HostServiceSet::InstallUrlOpener(UrlOpener opener) {
    return Exchange("the URL opener", std::move(opener), &SetUrlOpener);
}

bool HostServiceSet::InstallPlayMomentListener(PlayMomentListener listener) {
    return Exchange("the play moment listener", std::move(listener), &SetPlayMomentListener);
}

bool HostServiceSet::InstallStorageChangeListener(StorageChangeListener listener) {
    return Exchange("the storage change listener", std::move(listener), &SetStorageChangeListener);
}

bool HostServiceSet::InstallWebViews(std::shared_ptr<WebViewBackend> backend) {
    WebViewSystem& system = engine_.Service<WebViewSystem>();
    return Exchange("the web views", std::move(backend),
                    [&system](std::shared_ptr<WebViewBackend> next) { return system.SetBackend(std::move(next)); });
}

bool HostServiceSet::InstallVibrator(Vibrator& vibrator) {
    return Exchange("the vibrator", &vibrator, &Vibrator::Install);
}

}  // namespace engine
