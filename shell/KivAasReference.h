// KivAasReference: the dialog templates and audio clips found by label at start-up.
//
// LoadAll loads the labels "ModalPrefab", "BGM" and "SE" strictly one after another
// from the engine's asset catalogue. A label whose lookup or load fails gives an empty
// list; the next label is still loaded. The lists are run state, kept in the engine's
// session: they stay until the engine ends. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"

namespace Ostrel {

class KivAasReference {
public:
    static constexpr const char* ModalPrefabLabel = "ModalPrefab";
    static constexpr const char* BgmLabel = "BGM";
    static constexpr const char* SeLabel = "SE";

    using TemplateList = std::vector<engine::ObjectTemplate>;
    using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

    // nullopt until the label has been loaded.
    static const std::optional<TemplateList>& ModalPrefab() { return Loaded().modalPrefab; }
    static const std::optional<ClipList>& BgmAudioClip() { return Loaded().bgmAudioClip; }
    static const std::optional<ClipList>& SeAudioClip() { return Loaded().seAudioClip; }
    // True once all three labels are in.
    static bool IsReady() { return Loaded().isReady; }

    // A routine, for the caller to start on a scene object, that loads the three labels
    // and then calls `onComplete` (when set). It ends early with its object.
    static engine::Routine LoadAll(std::function<void()> onComplete);

private:
    // Reports the assets of type T that carry `label` exactly once, empty on failure.
    template <class T, class List>
    static engine::Routine Load(std::string label, std::function<void(List)> onComplete);

    struct State {
        std::optional<TemplateList> modalPrefab;
        std::optional<ClipList> bgmAudioClip;
        std::optional<ClipList> seAudioClip;
        bool isReady = false;
    };
    static State& Loaded();
};

}  // namespace Ostrel
