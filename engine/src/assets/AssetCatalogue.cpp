// AssetCatalogue: the manifest's entries, lookups and the background worker.
#include "engine/assets/AssetCatalogue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/PackageFiles.h"

namespace engine {

// One thread, started with the first load, so loads finish in the order they began.
struct AssetCatalogue::Worker {
    // Guards jobs and stopping, which the worker thread shares with the threads that queue work or
    // destroy the worker.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    // Declared last so that the mutex, the condition variable, the queue and the flag exist before
    // the constructor starts the thread that uses them.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // Jobs not yet begun are dropped without being run; one already running is finished,
            // since the join below waits for it.
            jobs.clear();
        }
        wake.notify_one();
        thread.join();
    }

    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                // The condition is tested before sleeping and after each wake, so a job queued
                // before the thread gets here is not missed and a spurious wake does no harm.
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) {
                    PackageFiles::EndThread();
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Run with the lock released, so that more jobs can be queued meanwhile, even by the
            // job itself.
            job();
        }
    }
};

AssetCatalogue::AssetCatalogue(Engine& engine) : engine_(engine) {}

AssetCatalogue::~AssetCatalogue() = default;

// A failed load also drops the entries of an earlier manifest, so that lookups then report failure
// instead of stale results. An empty manifest still counts as loaded.
bool AssetCatalogue::LoadManifest(const std::filesystem::path& manifest) {
    std::vector<AssetEntry> entries;
    std::string error;
    if (!AssetManifest::Load(manifest, entries, error)) {
        Log::Error("assets: catalogue not loaded: " + error);
        entries_.clear();
        loaded_ = false;
        return false;
    }
    // Loaded, but every label will come back empty: say it once, here.
    if (entries.empty()) Log::Error(fmt::format("assets: catalogue {} lists no assets", manifest.string()));
    entries_ = std::move(entries);
    loaded_ = true;
    return true;
}

std::shared_ptr<AsyncOperation<AssetLookup>> AssetCatalogue::LocateAssets(std::string_view label,
                                                                          std::string_view type) {
    // Shared with the posted task, so the operation outlives a caller that lets go of it.
    auto operation = std::make_shared<AsyncOperation<AssetLookup>>();
    AssetLookup lookup;
    // Tells a missing catalogue from an unused label: the first gives succeeded false, the second
    // gives true with no locations.
    lookup.succeeded = loaded_;
    for (const AssetEntry& entry : entries_) {
        if (!loaded_ || entry.type != type) continue;
        for (const std::string& carried : entry.labels) {
            if (carried != label) continue;
            lookup.locations.push_back({entry.address, entry.type, entry.file, entry.templateName});
            // An entry that carries the label twice, as in "a,a", is still listed once.
            break;
        }
    }
    engine_.Tasks().Post([operation, lookup = std::move(lookup)]() mutable { operation->Complete(std::move(lookup)); });
    return operation;
}

void AssetCatalogue::RunInBackground(std::function<void()> job) {
    // Without background loading the job has finished by the time this returns.
    if (!loadInBackground) {
        job();
        return;
    }
    // Creating the worker takes no lock, so first calls from several threads must not overlap.
    if (!worker_) worker_ = std::make_unique<Worker>();
    {
        std::lock_guard lock(worker_->mutex);
        worker_->jobs.push_back(std::move(job));
    }
    worker_->wake.notify_one();
}

// Leaves bytes untouched when the read fails.
bool AssetCatalogue::ReadBytes(const AssetLocation& location, std::vector<std::uint8_t>& bytes) {
    std::string content;
    std::string problem;
    if (!PackageFiles::Read(location.file, content, &problem)) {
        Log::Error(fmt::format("assets: cannot read \"{}\": {}", location.address, problem));
        return false;
    }
    bytes.assign(content.begin(), content.end());
    return true;
}

void AssetCatalogue::LogWrongType(const AssetLocation& location, std::string_view wanted) {
    Log::Error(fmt::format("assets: \"{}\" is of type {}, not {}", location.address, location.type, wanted));
}

}  // namespace engine
