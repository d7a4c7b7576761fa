// RenderWorld: registry of what is drawn, and the render stage of the frame.
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

void RenderWorld::RenderStage() {
    if (renderer_) renderer_->Render(GetEngine(), *this);
}

void RenderWorld::Add(MeshRenderer& renderer) { meshRenderers_.push_back(&renderer); }
void RenderWorld::Remove(MeshRenderer& renderer) { SwapRemove(meshRenderers_, &renderer); }

void RenderWorld::Add(Light& light) { lights_.push_back(&light); }

void RenderWorld::Remove(Light& light) {
    // Order matters for lights: the first one added is the main light.
    std::erase(lights_, &light);
}

}  // namespace engine
