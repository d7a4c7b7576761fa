// KivAasReference: the three labelled loads, in order.
#include "shell/KivAasReference.h"

#include "engine/assets/Assets.h"
#include "engine/core/Session.h"

namespace Ostrel {

template <class T, class List>
engine::Routine KivAasReference::Load(std::string label, std::function<void(List)> onComplete) {
    List loaded;
    engine::AssetCatalogue& catalogue = engine::Assets::Catalogue();
    // Copies: a co_await result refers into the operation, which goes with the awaiter.
    const engine::AssetLookup lookup = co_await catalogue.LocateAssets<T>(label);
    if (lookup.succeeded) {
        const auto load = co_await catalogue.LoadAssets<T>(lookup.locations);
        if (load.succeeded) loaded = load.assets;
    }
    // Reached on failure as well, with the list still empty. That lets the caller store an empty
    // list, which differs from the nullopt of a label not loaded yet.
    if (onComplete) onComplete(std::move(loaded));
}

engine::Routine KivAasReference::LoadAll(std::function<void()> onComplete) {
    co_await Load<engine::ObjectTemplate, TemplateList>(ModalPrefabLabel,
                                                        [](TemplateList list) { Loaded().modalPrefab = std::move(list); });
    co_await Load<engine::AudioClip, ClipList>(BgmLabel, [](ClipList list) { Loaded().bgmAudioClip = std::move(list); });
    co_await Load<engine::AudioClip, ClipList>(SeLabel, [](ClipList list) { Loaded().seAudioClip = std::move(list); });
    // Set before the callback, so `onComplete` already sees IsReady() as true. It means that the
    // three loads have ended, not that they found something. If the routine is ended early, the
    // flag stays false while lists already stored remain.
    Loaded().isReady = true;
    if (onComplete) onComplete();
}

KivAasReference::State& KivAasReference::Loaded() { return engine::Session::Current().Get<State>(); }

}  // namespace Ostrel
