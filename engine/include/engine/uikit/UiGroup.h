// UiGroup: opacity, input blocking and interactability for an element and its children.
//
// Opacity multiplies down the hierarchy: an element's effective opacity is the product
// of the opacities of every group on it and its parents (up to a group that ignores its
// parents). A group with blocksRaycasts off lets the pointer pass through its elements
// to whatever lies under them; interactable off disables every button, slider and field
// inside it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class UiGroup : public Component {
public:
    ~UiGroup() override;
    float alpha = 1.0f;              // 0 transparent .. 1 opaque
    bool blocksRaycasts = true;      // its elements can be hit by the pointer
    bool interactable = true;        // its selectables take input
    bool ignoreParentGroups = false; // the groups above it have no say

    // Product of the opacities of the groups on `object` and its parents.
    static float EffectiveAlpha(const SceneObject& object);
    // Every group on the way up lets the pointer hit `object`.
    static bool AllowsRaycasts(const SceneObject& object);
    // Every group on the way up is interactable.
    static bool AllowsInteraction(const SceneObject& object);

private:
    void JoinSystems() final;
    void LeaveSystems() final;
};

}  // namespace engine
