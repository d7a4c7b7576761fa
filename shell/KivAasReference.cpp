// KivAasReference: the three labelled loads, in order.
#include "shell/KivAasReference.h"

#include "engine/assets/Assets.h"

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
    if (onComplete) onComplete(std::move(loaded));
}

engine::Routine KivAasReference::LoadAll(std::function<void()> onComplete) {
    // A new load starts from "not loaded", so its states are the same every time.
    isReady_ = false;
    modalPrefab_.reset();
    bgmAudioClip_.reset();
    seAudioClip_.reset();

    co_await Load<engine::ObjectTemplate, TemplateList>(ModalPrefabLabel,
                                                        [](TemplateList list) { modalPrefab_ = std::move(list); });
    co_await Load<engine::AudioClip, ClipList>(BgmLabel, [](ClipList list) { bgmAudioClip_ = std::move(list); });
    co_await Load<engine::AudioClip, ClipList>(SeLabel, [](ClipList list) { seAudioClip_ = std::move(list); });
    isReady_ = true;
    if (onComplete) onComplete();
}

}  // namespace Ostrel
