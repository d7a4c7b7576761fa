// RenderWorld: the engine service that knows what there is to draw.
//
// Holds the active mesh renderers and lights (kept up to date by the components
// themselves), the scene's RenderSettings and the backend's Renderer, if any.
// Reach it with Engine::Current().Service<RenderWorld>().
#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Light;
class MeshRenderer;
class Renderer;

class RenderWorld : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Render;
    explicit RenderWorld(Engine& engine) : EngineService(engine) {}

    RenderSettings settings;

    // Active and enabled mesh renderers, in no particular order.
    const std::vector<MeshRenderer*>& MeshRenderers() const { return meshRenderers_; }
    // The light that shines on the scene: the first one enabled still active, or null.
    const Light* MainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

    // Installs the backend's renderer (null: draw nothing). Not owned.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* GetRenderer() const { return renderer_; }

    void RenderStage() override;

private:
    friend class MeshRenderer;
    friend class Light;
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Light*> lights_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
