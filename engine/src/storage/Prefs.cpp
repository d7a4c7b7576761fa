// Prefs: one open store, following the data directory.
#include "engine/storage/Prefs.h"

#include <memory>

#include "engine/storage/StoragePaths.h"

namespace engine {

KeyValueStore& Prefs::Store() {
    // A static owner: its destructor flushes on a normal exit.
    static std::unique_ptr<KeyValueStore> store;
    // No data directory: a store without a file, which keeps nothing and says so.
    const std::filesystem::path directory = StoragePaths::DataDirectory();
    const std::filesystem::path file = directory.empty() ? directory : directory / FileName;
    if (!store || store->File() != file) {
        store.reset();
        store = std::make_unique<KeyValueStore>(file);
    }
    return *store;
}

}  // namespace engine
