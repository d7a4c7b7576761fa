// UiPartOf: a component's side as one of the UI's parts (a rectangle, a graphic, a group,
// a canvas), or null. Whether a type is such a part never changes: it is cast once, on
// the first component of each type, and kept in a table by the type the component was
// made as, so the UI's walks over components read a table instead of casting.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <class Part>
Part* UiPartOf(Component& component) {
    static std::vector<std::int8_t> isPart;  // by Component::MadeAsType: 0 until known, then 1 or -1
    const std::size_t type = component.MadeAsType();
    if (type >= isPart.size()) isPart.resize(type + 1, 0);
    std::int8_t& known = isPart[type];
    if (known == 0) known = dynamic_cast<Part*>(&component) ? 1 : -1;
    // Made as a type derived from Part: the downcast needs no check.
    return known > 0 ? static_cast<Part*>(&component) : nullptr;
}

}  // namespace engine
