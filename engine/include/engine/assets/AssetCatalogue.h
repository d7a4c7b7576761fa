// AssetCatalogue: assets found by label and type, loaded in the background.
//
// The catalogue is read from a manifest (AssetManifest.h). Both operations return an
// AsyncOperation that a routine awaits; neither throws, and neither completes inside
// the call: the result is taken up on the main thread in a later routine stage.
//
//     auto lookup = co_await catalogue.LocateAssets<AudioClip>("SE");
//     if (lookup.succeeded) {
//         auto load = co_await catalogue.LoadAssets<AudioClip>(lookup.locations);
//         ...  load.assets, in the order of the locations
//     }
//
// A lookup fails while no manifest is loaded; a label that no asset of the type carries
// gives an empty, successful lookup. A load fails as a whole when any asset cannot be
// read or decoded (with one log line naming it) or is not of the requested type.
// A file that comes later (a page's music, AssetType::Later) loads at once, as a value
// that waits for it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetManifest.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Engine.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

struct AssetLocation {
    std::string address;
    std::string type;
    std::filesystem::path file;   // empty for a template
    std::string templateName;     // empty for a file
};

struct AssetLookup {
    bool succeeded = false;
    std::vector<AssetLocation> locations;  // in manifest order
};

template <class Value>
struct AssetLoad {
    bool succeeded = false;
    std::vector<Value> assets;  // empty when the load failed
};

class AssetCatalogue {
public:
    // An empty catalogue; results are handed to `engine`'s main-thread tasks.
    explicit AssetCatalogue(Engine& engine);
    // Waits for the asset being decoded, drops the rest of the queue.
    virtual ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    // Replaces the entries with those of `manifest`. A manifest that cannot be read or
    // parsed leaves the catalogue unloaded and logs one error line naming the file and
    // the line.
    bool LoadManifest(const std::filesystem::path& manifest);
    bool IsLoaded() const { return loaded_; }
    // Off: files are read and decoded inside the load call (results still arrive in a
    // later routine stage), so a headless run takes the same frames every time. A page
    // without threads always reads its files (already in memory) that way.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    bool loadInBackground = false;
#else
    bool loadInBackground = true;
#endif
    const std::vector<AssetEntry>& Entries() const { return entries_; }

    // The locations of every asset of `type` that carries `label`.
    virtual std::shared_ptr<AsyncOperation<AssetLookup>> LocateAssets(std::string_view label, std::string_view type);
    template <class T>
    std::shared_ptr<AsyncOperation<AssetLookup>> LocateAssets(std::string_view label) {
        return LocateAssets(label, AssetType<T>::Name);
    }

    // The assets at `locations`, each made as a T.
    template <class T>
    std::shared_ptr<AsyncOperation<AssetLoad<typename AssetType<T>::Value>>> LoadAssets(
        std::vector<AssetLocation> locations);

protected:
    Engine& GetEngine() const { return engine_; }

private:
    // Runs `job` on the worker thread, after the jobs queued before it.
    void RunInBackground(std::function<void()> job);
    static bool ReadBytes(const AssetLocation& location, std::vector<std::uint8_t>& bytes);
    static void LogWrongType(const AssetLocation& location, std::string_view wanted);

    struct Worker;
    Engine& engine_;
    std::vector<AssetEntry> entries_;
    bool loaded_ = false;
    std::unique_ptr<Worker> worker_;
};

template <class T>
std::shared_ptr<AsyncOperation<AssetLoad<typename AssetType<T>::Value>>> AssetCatalogue::LoadAssets(
    std::vector<AssetLocation> locations) {
    using Type = AssetType<T>;
    using Result = AssetLoad<typename Type::Value>;
    auto operation = std::make_shared<AsyncOperation<Result>>();
    // Everything but the final hand-over may run on the worker.
    auto make = [locations = std::move(locations)] {
        Result result;
        for (const AssetLocation& location : locations) {
            if (location.type != Type::Name) {
                LogWrongType(location, Type::Name);
                return Result{};
            }
            std::optional<typename Type::Value> value;
            if constexpr (Type::FromFile) {
                value = Type::Later(location);
                std::vector<std::uint8_t> bytes;
                if (!value && !ReadBytes(location, bytes)) return Result{};
                if (!value) value = Type::Decode(location, std::move(bytes));
            } else {
                value = Type::Resolve(location);
            }
            if (!value) return Result{};
            result.assets.push_back(std::move(*value));
        }
        result.succeeded = true;
        return result;
    };
    if constexpr (Type::FromFile) {
        MainThreadQueue& tasks = engine_.Tasks();
        RunInBackground([operation, make = std::move(make), &tasks] {
            tasks.Post([operation, result = make()]() mutable { operation->Complete(std::move(result)); });
        });
    } else {
        engine_.Tasks().Post([operation, make = std::move(make)] { operation->Complete(make()); });
    }
    return operation;
}

}  // namespace engine
