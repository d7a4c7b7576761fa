// MeshRenderer: draws one procedural mesh at its object's transform.
//
// The renderer finds the active ones through the RenderWorld, where each one registers
// itself while it is active and enabled, so drawing a frame searches nothing.
#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshShape meshShape, Color meshColor = {}) : shape(meshShape), color(meshColor) {}

    MeshShape shape = MeshShape::Box;  // which unit mesh to draw
    Color color{};                     // linear colour; alpha below 1 draws it see-through
    bool visible = true;               // false hides it without disabling the component
    float emission = 0.0f;             // 0 lit by the lights, 1 drawn at its flat colour
    bool fogged = true;                // false keeps it clear of the scene's fog (sky, effects)

private:
    friend class RenderWorld;
    void JoinSystems() final;
    void LeaveSystems() final;

    std::size_t worldSlot_ = 0;  // its place in the RenderWorld's list while it is there
};

}  // namespace engine
