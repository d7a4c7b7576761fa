// BaseModal: the two animations and the hooks around them.
#include "ui/dialogs/BaseModal.h"

#include "engine/core/EventHub.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "ui/GroupFade.h"
#include "ui/dialogs/ModalEvents.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel {

// Runs a dialog through its life with one sequence at a time, held in currentSequence.
// OnInitialize finds the two children, sets them to their closed look and plays the opening;
// OnPlayCloseAnimation plays the way back and ends by destroying the object. Before either starts,
// and when the dialog is destroyed, CompleteCurrentSequence jumps the running one to its end, so
// its completion actions run before anything new begins. Closing requests go through ModalManager
// rather than straight to the animation.
engine::SceneObject& BaseModal::ChildOrNew(const char* name) {
    engine::Transform& self = GetTransform();
    for (engine::Transform* child : self.Children()) {
        if (child->GetSceneObject().IsAlive() && child->GetSceneObject().Name() == name)
            return child->GetSceneObject();
    }
    return GetScene().CreateObject(name, &self);
}

engine::UiGroup& BaseModal::GroupOf(engine::SceneObject& object) {
    if (auto* group = object.GetComponent<engine::UiGroup>()) return *group;
    return object.AddComponent<engine::UiGroup>();
}

void BaseModal::CompleteCurrentSequence() {
    // Reset first: the completion actions may start the next animation.
    engine::Sequence running = currentSequence;
    currentSequence = {};
    running.Complete();
}

void BaseModal::OnInitialize() {
    engine::SceneObject& bodyObject = ChildOrNew("Body");
    body = bodyObject.GetTransform();
    engine::SceneObject& background = ChildOrNew("Background");

    backgroundGroup = GroupOf(background);
    backgroundGroup->alpha = 0.0f;
    bodyGroup = GroupOf(bodyObject);
    bodyGroup->alpha = 0.0f;
    // The panel takes no clicks until the opening completes; the dimmer's own raycast setting is
    // left as it is.
    bodyGroup->blocksRaycasts = false;
    body->SetLocalScale(closeSize);

    CompleteCurrentSequence();

    engine::Sequence sequence = engine::tween::NewSequence();
    // The interval only holds the first 0.1 s still. The callback sits at 0, so OnStartOpen runs
    // before the wait, and the three tweens share 0.1 to 0.3 s.
    sequence.AppendInterval(OpenDelay)
        .InsertCallback(0.0f, [this] { OnStartOpen(); })
        .Insert(OpenDelay, GroupFade(*bodyGroup, 1.0f, duration))
        .Insert(OpenDelay, GroupFade(*backgroundGroup, 1.0f, duration))
        .Insert(OpenDelay, engine::tween::Scale(*body, engine::Vec3(1.0f), duration));
    sequence.SetEase(engine::Ease::InQuad);
    sequence.UseFrameTime();  // a dialog opens and closes while game time is held
    sequence.OnComplete([this] {
        if (bodyGroup) bodyGroup->blocksRaycasts = true;
        OnFinishOpen();
        // Set after OnFinishOpen, so that hook still sees false, while listeners of ModalOpened
        // see true.
        IsActive = true;
        engine::EventHub::Current().Publish(ModalOpened{*this});
    });
    currentSequence = sequence;
}

void BaseModal::Close() { ModalManager::Close(this); }

void BaseModal::Close(Callback onFinishClose) { ModalManager::Close(this, std::move(onFinishClose)); }

void BaseModal::OnPlayCloseAnimation(Callback onFinishClose) {
    // A dialog still opening finishes that first, and its end would mark it active, so
    // the flag drops only afterwards: a closing dialog is never active.
    CompleteCurrentSequence();
    IsActive = false;
    OnStartClose();
    if (bodyGroup) bodyGroup->blocksRaycasts = false;

    engine::Sequence sequence = engine::tween::NewSequence();
    if (bodyGroup) sequence.Insert(0.0f, GroupFade(*bodyGroup, 0.0f, duration));
    if (backgroundGroup) sequence.Insert(0.0f, GroupFade(*backgroundGroup, 0.0f, duration));
    if (body) sequence.Insert(0.0f, engine::tween::Scale(*body, closeSize, duration));
    sequence.SetEase(engine::Ease::InQuad);
    sequence.UseFrameTime();
    sequence.OnComplete([this, onFinishClose = std::move(onFinishClose)] {
        // Destruction is only requested here, so the callback and OnFinishClose can still run on
        // this object afterwards.
        GetScene().Destroy(GetSceneObject());
        if (onFinishClose) onFinishClose();
        OnFinishClose();
    });
    currentSequence = sequence;
}

void BaseModal::OnDestroyed() { CompleteCurrentSequence(); }

}  // namespace Ostrel
