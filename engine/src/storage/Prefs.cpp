// Prefs: one open store, following the data directory.
#include "engine/storage/Prefs.h"

#include <memory>

#include "engine/core/Session.h"
#include "engine/storage/StoragePaths.h"

namespace engine {

namespace {

// Run state: the store ends, and its destructor flushes, with the engine.
struct OpenStore {
    std::unique_ptr<KeyValueStore> store;
};

}  // namespace

KeyValueStore& Prefs::Store() {
    std::unique_ptr<KeyValueStore>& store = Session::Current().Get<OpenStore>().store;
    // No data directory: a store without a file, which keeps nothing and says so.
    const std::filesystem::path directory = StoragePaths::DataDirectory();
    const std::filesystem::path file = directory.empty() ? directory : directory / FileName;
    if (!store || store->File() != file) {
        store.reset();
        store = std::make_unique<KeyValueStore>(file, StoragePaths::DataDurability());
    }
    return *store;
}

}  // namespace engine
