// RenderWorld: registry of what is drawn, and the render stage of the frame.
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderWorld::RenderStage() {
    if (renderer_) renderer_->Render(GetEngine(), *this);
}

void RenderWorld::Add(MeshRenderer& renderer) {
    renderer.worldSlot_ = meshRenderers_.size();
    meshRenderers_.push_back(&renderer);
}

// Each renderer knows its slot, so a removal among thousands is a swap, not a search.
void RenderWorld::Remove(MeshRenderer& renderer) {
    const std::size_t slot = renderer.worldSlot_;
    if (slot >= meshRenderers_.size() || meshRenderers_[slot] != &renderer) return;
    MeshRenderer* last = meshRenderers_.back();
    meshRenderers_[slot] = last;
    last->worldSlot_ = slot;
    meshRenderers_.pop_back();
}

void RenderWorld::Add(Light& light) { lights_.push_back(&light); }

void RenderWorld::Remove(Light& light) {
    // Order matters for lights: the first one added is the main light.
    std::erase(lights_, &light);
}

}  // namespace engine
