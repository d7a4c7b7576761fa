// UiGroup: the walks up the hierarchy that combine the groups above an element.
#include "engine/uikit/UiGroup.h"

#include "UiPartOf.h"
#include "engine/core/SceneObject.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

namespace {
// Calls visit(group) for every enabled group from `object` up, stopping after an object
// whose group ignores its parents. Components are scanned in place: nothing is allocated.
template <class Visit>
void ForEachGroupUp(const SceneObject& object, Visit&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (const auto& component : t->GetSceneObject().Components()) {
            if (!component->IsAlive() || !component->Enabled()) continue;
            if (const UiGroup* group = UiPartOf<const UiGroup>(*component)) {
                if (!visit(*group)) return;
                stop = stop || group->ignoreParentGroups;
            }
        }
        if (stop) return;
    }
}
}  // namespace

// The UI system keeps the groups of what it draws; one coming or going changes that.
UiGroup::~UiGroup() { UiSystem::NoteStructureChanged(); }
void UiGroup::JoinSystems() { UiSystem::NoteStructureChanged(); }
void UiGroup::LeaveSystems() { UiSystem::NoteStructureChanged(); }

float UiGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroupUp(object, [&](const UiGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool UiGroup::AllowsRaycasts(const SceneObject& object) {
    bool allows = true;
    ForEachGroupUp(object, [&](const UiGroup& group) { return allows = group.blocksRaycasts; });
    return allows;
}

bool UiGroup::AllowsInteraction(const SceneObject& object) {
    bool allows = true;
    ForEachGroupUp(object, [&](const UiGroup& group) { return allows = group.interactable; });
    return allows;
}

}  // namespace engine
