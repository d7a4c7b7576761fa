// ColumnLayout: stacks the active children of its UI element from the top, one under the
// other with a gap, and fits the element's height to them, so hidden rows take no space.
//
// Children hang from the element's top centre (anchor (0.5, 1)); each frame their
// vertical places and the element's height follow which of them are shown.
#pragma once

#include "engine/core/Component.h"

namespace Ostrel {

class ColumnLayout : public engine::Component {
public:
    float padding = 60.0f;  // above the first row and below the last, canvas units
    float spacing = 30.0f;  // between two rows

    // Places the shown rows and sizes the element now.
    void Arrange();

    void OnFrame(float deltaTime) override;
};

}  // namespace Ostrel
