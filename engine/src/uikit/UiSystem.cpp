// UiSystem: canvases, the retained drawing order, hit tests and the input stage of the UI.
//
// [SECTION] canvases   which canvases are roots, in what order, and when that changes
// [SECTION] build      the flat node lists, walked from each root canvas
// [SECTION] update     a frame's refresh: only what moved is recomputed
// [SECTION] opacity    the groups' opacity, recomputed when a group changed
// [SECTION] hits       hit tests over the screen shapes
#include "engine/uikit/UiSystem.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "UiPartOf.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/UiGroup.h"
#include "engine/uikit/UiRect.h"

namespace engine {

namespace {

// Rises with every change that the lists are built from; shared by every engine of the
// process, as the transforms' change clock is, so a change in one only costs the others
// a rebuild.
std::uint64_t structureClock = 1;

// Inside or on the edge of a convex quad given in order round its edge.
bool InsideQuad(const std::array<Vec2, 4>& quad, Vec2 p) {
    bool anyPositive = false;
    bool anyNegative = false;
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vec2 a = quad[i];
        const Vec2 b = quad[(i + 1) % quad.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive = anyPositive || cross > 0.0f;
        anyNegative = anyNegative || cross < 0.0f;
    }
    // All zero: the quad has no area and holds nothing.
    return anyPositive != anyNegative;
}

// The world matrix of what `transform` hangs from.
Mat4 WorldAbove(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? parent->LocalToWorld() : Mat4(1.0f);
}

Mat4 WorldOf(const Mat4& parentWorld, const Transform& transform) {
    return parentWorld * glm::translate(Mat4(1.0f), transform.LocalPosition()) *
           glm::mat4_cast(transform.LocalRotation()) * glm::scale(Mat4(1.0f), transform.LocalScale());
}

}  // namespace

void UiSystem::NoteStructureChanged() { ++structureClock; }

// The input system must run its stage first, so it is created first.
UiSystem::UiSystem(Engine& engine) : EngineService(engine), input_(engine.Service<InputSystem>()), events_(*this) {
    canvases_.reserve(16);
    registrations_.reserve(16);
    ancestors_.reserve(64);
    sortedCanvases_.reserve(16);
    roots_.reserve(16);
    nodes_.reserve(1024);
    dirty_.reserve(1024);
    drawOrder_.reserve(1024);
    graphicNodes_.reserve(1024);
    hitShapes_.reserve(1024);
    groups_.reserve(64);
    nodeAlpha_.reserve(1024);
}

UiSystem::~UiSystem() {
    for (Graphic* graphic : drawOrder_) graphic->listedBy_ = nullptr;
}

Vec2 UiSystem::ScreenSize() const {
    const DeviceInfo& device = DeviceInfo::Current();
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

// -- [SECTION] canvases -----------------------------------------------------------------

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
    NoteStructureChanged();
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    NoteStructureChanged();
}

bool UiSystem::CanvasesChanged() const {
    if (registrations_.size() != canvases_.size()) return true;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        const Registration& registration = registrations_[i];
        const Canvas* canvas = canvases_[i];
        if (registration.canvas != canvas || registration.alive != canvas->IsAlive() ||
            registration.sortingOrder != canvas->sortingOrder)
            return true;
        // Only compared, never followed: the live chain is walked, the recorded one read.
        const Transform* ancestor = canvas->GetTransform().Parent();
        for (int k = 0; k < registration.ancestorCount; ++k, ancestor = ancestor->Parent()) {
            if (ancestor != ancestors_[static_cast<size_t>(registration.firstAncestor + k)]) return true;
        }
        if (ancestor) return true;
    }
    return false;
}

void UiSystem::SortCanvases() {
    registrations_.clear();
    ancestors_.clear();
    sortedCanvases_.clear();
    for (Canvas* canvas : canvases_) {
        Registration registration{canvas, canvas->IsAlive(), canvas->sortingOrder, static_cast<int>(ancestors_.size()), 0};
        const Transform* parent = canvas->GetTransform().Parent();
        for (const Transform* t = parent; t; t = t->Parent()) ancestors_.push_back(t);
        registration.ancestorCount = static_cast<int>(ancestors_.size()) - registration.firstAncestor;
        registrations_.push_back(registration);
        const bool nested = parent && Canvas::InParent(parent->GetSceneObject());
        if (registration.alive && !nested) sortedCanvases_.push_back(canvas);
    }
    // A stable insertion sort: there are few canvases, and std::stable_sort would take a
    // buffer from the heap.
    for (size_t i = 1; i < sortedCanvases_.size(); ++i) {
        Canvas* canvas = sortedCanvases_[i];
        size_t j = i;
        for (; j > 0 && sortedCanvases_[j - 1]->sortingOrder > canvas->sortingOrder; --j)
            sortedCanvases_[j] = sortedCanvases_[j - 1];
        sortedCanvases_[j] = canvas;
    }
}

UiSystem::View UiSystem::ViewOf(const Canvas& canvas) const {
    View view;
    if (canvas.renderMode == CanvasRenderMode::Overlay) return view;
    const Camera* camera = canvas.ViewCamera();
    if (!camera) return view;
    view.camera = camera;
    view.cameraStamp = camera->GetTransform().WorldChangeStamp();
    view.tanHalfView = camera->TanHalfVerticalView();
    view.screen = Vec2(static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight()));
    return view;
}

// -- [SECTION] build --------------------------------------------------------------------

void UiSystem::AddGroups(const SceneObject& object, int& first, int& count) {
    first = static_cast<int>(groups_.size());
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (const UiGroup* group = UiPartOf<const UiGroup>(*component))
            groups_.push_back({group, group->alpha, group->ignoreParentGroups, false});
    }
    count = static_cast<int>(groups_.size()) - first;
    if (count > 0) groups_.back().lastOnObject = true;
}

void UiSystem::Rebuild() {
    structureSeen_ = structureClock;
    built_ = true;
    opacityValid_ = false;
    for (Graphic* graphic : drawOrder_) graphic->listedBy_ = nullptr;
    roots_.clear();
    nodes_.clear();
    pending_.clear();
    drawOrder_.clear();
    graphicNodes_.clear();
    hitShapes_.clear();
    groups_.clear();
    for (Canvas* canvas : sortedCanvases_) {
        RootCanvas& root = roots_.emplace_back();
        root.canvas = canvas;
        root.firstNode = static_cast<int>(nodes_.size());
        const Transform* parent = canvas->GetTransform().Parent();
        root.parentRect = parent ? UiRect::On(parent->GetSceneObject()) : nullptr;
        root.rootStamp = canvas->GetTransform().WorldChangeStamp();
        root.view = ViewOf(*canvas);
        root.firstOuterGroup = static_cast<int>(groups_.size());
        for (const Transform* t = parent; t; t = t->Parent()) {
            int first = 0, count = 0;
            AddGroups(t->GetSceneObject(), first, count);
        }
        root.outerGroupCount = static_cast<int>(groups_.size()) - root.firstOuterGroup;
        root.firstGraphic = static_cast<int>(drawOrder_.size());
        root.parentArea = root.parentRect ? root.parentRect->Rect() : UiRectArea{};
        const UiRectArea parentArea = root.parentArea;
        Collect(canvas->GetTransform(), -1, 0, root, canvas, WorldAbove(canvas->GetTransform()), parentArea);
        root.nodeCount = static_cast<int>(nodes_.size()) - root.firstNode;
        root.graphicCount = static_cast<int>(drawOrder_.size()) - root.firstGraphic;
        root.subtreeSeen = canvas->GetTransform().SubtreeChangeStamp();
        root.structureSeen = canvas->GetTransform().SubtreeStructureStamp();
    }
    dirty_.assign(nodes_.size(), 0);
}

void UiSystem::Collect(Transform& transform, int parent, int siblingIndex, RootCanvas& root,
                       const Canvas* layoutCanvas, const Mat4& parentWorld, const UiRectArea& parentArea) {
    SceneObject& object = transform.GetSceneObject();
    const int index = static_cast<int>(nodes_.size());
    Node& listed = nodes_.emplace_back();
    listed.transform = &transform;
    listed.parent = parent;
    listed.siblingIndex = siblingIndex;
    listed.stamp = transform.ChangeStamp();
    listed.end = index + 1;
    transform.KeepSubtreeStamp();
    // Not drawn, and nothing under it is: kept only so that its place is checked.
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;

    Node node = listed;
    node.world = WorldOf(parentWorld, transform);
    node.rect = UiRect::On(object);
    node.area = node.rect ? node.rect->RectIn(parentArea) : UiRectArea{};
    AddGroups(object, node.firstGroup, node.groupCount);
    if (parent >= 0) {
        if (const Canvas* nested = Canvas::On(object)) layoutCanvas = nested;
    }
    node.firstGraphic = static_cast<int>(drawOrder_.size());
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (Graphic* graphic = UiPartOf<Graphic>(*component)) {
            graphic->drawCanvas_ = root.canvas;
            graphic->layoutCanvas_ = layoutCanvas;
            graphic->listedBy_ = this;
            graphic->drawIndex_ = static_cast<int>(drawOrder_.size());
            drawOrder_.push_back(graphic);
            graphicNodes_.push_back(index);
            hitShapes_.emplace_back();
        }
    }
    node.graphicCount = static_cast<int>(drawOrder_.size()) - node.firstGraphic;
    node.childCount = transform.ChildCount();
    if (node.graphicCount > 0) {
        if (root.view.camera && !root.projection) root.projection = root.view.camera->Projection();
        Place(node, root.projection ? &*root.projection : nullptr);
    }
    nodes_[static_cast<size_t>(index)] = node;
    const Mat4 world = node.world;
    const UiRectArea area = node.area;
    const auto& children = transform.Children();
    for (size_t k = 0; k < children.size(); ++k) Collect(*children[k], index, static_cast<int>(k), root, layoutCanvas, world, area);
    nodes_[static_cast<size_t>(index)].end = static_cast<int>(nodes_.size());
}

void UiSystem::Place(Node& node, const Camera::ScreenProjection* camera) {
    node.stale = false;
    const UiRectArea& area = node.area;
    const Vec2 corners[4] = {area.min, {area.min.x, area.max.y}, area.max, {area.max.x, area.min.y}};
    HitShape shape;
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 world(node.world * Vec4(corners[i], 0.0f, 1.0f));
        shape.quad[i] = camera ? Vec2(camera->WorldToScreenPoint(world)) : Vec2(world);
    }
    const auto& quad = shape.quad;
    shape.min = glm::min(glm::min(quad[0], quad[1]), glm::min(quad[2], quad[3]));
    shape.max = glm::max(glm::max(quad[0], quad[1]), glm::max(quad[2], quad[3]));
    for (int g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g) {
        Graphic& graphic = *drawOrder_[static_cast<size_t>(g)];
        graphic.screenQuad_ = quad;
        graphic.drawnSize_ = area.Size();
        hitShapes_[static_cast<size_t>(g)] = shape;
    }
}

void UiSystem::Forget(Graphic& graphic) {
    const auto index = static_cast<size_t>(graphic.drawIndex_);
    graphic.listedBy_ = nullptr;
    drawOrder_.erase(drawOrder_.begin() + index);
    graphicNodes_.erase(graphicNodes_.begin() + index);
    hitShapes_.erase(hitShapes_.begin() + index);
    for (size_t i = index; i < drawOrder_.size(); ++i) drawOrder_[i]->drawIndex_ = static_cast<int>(i);
    // The nodes' ranges no longer match the order.
    built_ = false;
}

// -- [SECTION] update -------------------------------------------------------------------

bool UiSystem::Update(RootCanvas& root, bool placeAll) {
    // A rectangle destroyed in the frame is dead before its memory goes.
    if (root.parentRect && !root.parentRect->IsAlive()) return false;
    const Transform& canvas = root.canvas->GetTransform();
    const Pass checkOnly{};
    // An owed canvas stays unplaced in the input stage: a hit test places it once
    // something on it can be hit. Its lists must still match the tree.
    if (root.owed && !placeAll) return canvas.SubtreeStructureStamp() == root.structureSeen || Walk(root, checkOnly);
    // An overlay at the top of the hierarchy has no view and nothing above it: only its
    // subtree moves it (a refit or a new parent stamps the canvas itself).
    const bool alone = !canvas.Parent() && root.canvas->renderMode == CanvasRenderMode::Overlay;
    if (alone && canvas.SubtreeChangeStamp() == root.subtreeSeen) return true;
    const std::uint64_t rootStamp = canvas.WorldChangeStamp();
    const View view = ViewOf(*root.canvas);
    const UiRectArea parentArea = root.parentRect ? root.parentRect->Rect() : UiRectArea{};
    const Pass pass{true, placeAll, root.owed || rootStamp != root.rootStamp || parentArea != root.parentArea,
                    root.owed || !(view == root.view)};
    if (!pass.rootMoved && !pass.viewChanged && canvas.SubtreeChangeStamp() == root.subtreeSeen) return true;
    if (!placeAll && !Hittable(root)) {
        // Nothing on it can be hit: its placements wait for the renderer's refresh, or
        // for a hit test.
        root.owed = true;
        return canvas.SubtreeStructureStamp() == root.structureSeen || Walk(root, checkOnly);
    }
    root.rootStamp = rootStamp;
    root.view = view;
    root.parentArea = parentArea;
    root.owed = false;
    return Walk(root, pass);
}

bool UiSystem::Walk(RootCanvas& root, const Pass& pass) {
    const Transform& canvas = root.canvas->GetTransform();
    const bool place = pass.place;
    // Placing follows every change; checking the tree's shape only follows its own.
    const auto stampOf = [place](const Transform& t) {
        return place ? t.SubtreeChangeStamp() : t.SubtreeStructureStamp();
    };
    const std::uint64_t seen = place ? root.subtreeSeen : root.structureSeen;
    if (place) root.subtreeSeen = canvas.SubtreeChangeStamp();
    root.structureSeen = canvas.SubtreeStructureStamp();
    // Read once for the frame, when something of this canvas is placed anew.
    std::optional<Camera::ScreenProjection> projection;
    int siblingsOf = -1;
    Transform* const* siblings = nullptr;
    const int end = root.firstNode + root.nodeCount;
    for (int i = root.firstNode; i < end; ++i) {
        Node& node = nodes_[static_cast<size_t>(i)];
        Transform& transform = *node.transform;
        if (node.parent >= 0) {
            // Siblings follow each other: their parent's list is read once for them.
            if (node.parent != siblingsOf) {
                siblingsOf = node.parent;
                siblings = nodes_[static_cast<size_t>(node.parent)].transform->Children().data();
            }
            // The parent was walked and its child count matched, so the slot exists.
            // Compared before the node is read: a freed child is never in a live parent's list.
            if (siblings[node.siblingIndex] != &transform) return false;
            if (node.childCount < 0) continue;
            // Nothing in it changed since the last walk, and nothing it is placed by did.
            if (!(place && dirty_[static_cast<size_t>(node.parent)]) && !pass.viewChanged && stampOf(transform) <= seen) {
                i = node.end - 1;
                continue;
            }
        }
        // A rectangle destroyed in the frame is dead before its memory goes.
        if (node.rect && !node.rect->IsAlive()) return false;
        bool dirty = false;
        if (place) {
            const Node* parent = node.parent < 0 ? nullptr : &nodes_[static_cast<size_t>(node.parent)];
            dirty = (parent ? dirty_[static_cast<size_t>(node.parent)] != 0 : pass.rootMoved) ||
                    transform.ChangeStamp() != node.stamp;
            if (dirty) node.world = WorldOf(parent ? parent->world : WorldAbove(canvas), transform);
            const UiRectArea area = node.rect ? node.rect->RectIn(parent ? parent->area : root.parentArea) : UiRectArea{};
            dirty = dirty || area != node.area;
            node.area = area;
        }
        if (transform.ChildCount() != node.childCount) return false;
        if (!place) continue;
        node.stamp = transform.ChangeStamp();
        dirty_[static_cast<size_t>(i)] = dirty;
        if ((dirty || pass.viewChanged || node.stale) && node.graphicCount > 0) {
            if (!pass.placeAll && !Hittable(node)) {
                node.stale = true;
                if (!node.pending) pending_.push_back(i);
                node.pending = true;
                continue;
            }
            if (root.view.camera && !projection) projection = root.view.camera->Projection();
            Place(node, projection ? &*projection : nullptr);
        }
    }
    return true;
}

void UiSystem::Refresh() { Refresh(true); }

void UiSystem::Refresh(bool placeAll) {
    bool rebuild = !built_ || structureSeen_ != structureClock || CanvasesChanged();
    if (rebuild) SortCanvases();
    const Vec2 screen = ScreenSize();
    for (Canvas* canvas : sortedCanvases_) canvas->FitScreen(screen);
    // Fitting may have added a canvas's rectangle.
    rebuild = rebuild || structureSeen_ != structureClock;
    if (!rebuild) {
        for (RootCanvas& root : roots_) {
            if (Update(root, placeAll)) continue;
            rebuild = true;
            break;
        }
    }
    if (rebuild) Rebuild();
    // What was left stale in parts that did not change since.
    if (placeAll) PlacePending(false);
}

bool UiSystem::Hittable(const RootCanvas& root) const {
    for (int g = root.firstGraphic; g < root.firstGraphic + root.graphicCount; ++g)
        if (drawOrder_[static_cast<size_t>(g)]->raycastTarget) return true;
    return false;
}

bool UiSystem::Hittable(const Node& node) const {
    for (int g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g)
        if (drawOrder_[static_cast<size_t>(g)]->raycastTarget) return true;
    return false;
}

void UiSystem::PlacePending(bool onlyHittable) {
    // The node lists are stale once a graphic left the order; the next refresh rebuilds.
    if (!built_) return;
    for (RootCanvas& root : roots_) {
        if (!root.owed || (onlyHittable && !Hittable(root))) continue;
        // The tree changed since the refresh: the lists wait for the next one.
        if (!Update(root, true)) {
            built_ = false;
            return;
        }
    }
    for (size_t k = 0; k < pending_.size();) {
        Node& node = nodes_[static_cast<size_t>(pending_[k])];
        if (node.stale && onlyHittable && !Hittable(node)) {
            ++k;
            continue;
        }
        if (node.stale) {
            const RootCanvas* root = nullptr;
            for (const RootCanvas& candidate : roots_)
                if (pending_[k] >= candidate.firstNode && pending_[k] < candidate.firstNode + candidate.nodeCount)
                    root = &candidate;
            const std::optional<Camera::ScreenProjection> projection =
                root && root->view.camera ? std::optional(root->view.camera->Projection()) : std::nullopt;
            Place(node, projection ? &*projection : nullptr);
        }
        node.pending = false;
        pending_[k] = pending_.back();
        pending_.pop_back();
    }
}

// -- [SECTION] opacity ------------------------------------------------------------------

void UiSystem::RefreshOpacity() {
    // The groups listed must still be there.
    if (!built_ || structureSeen_ != structureClock) Refresh();
    bool changed = !opacityValid_;
    for (GroupState& state : groups_) {
        if (state.group->alpha == state.alpha && state.group->ignoreParentGroups == state.ignoreParentGroups) continue;
        state.alpha = state.group->alpha;
        state.ignoreParentGroups = state.group->ignoreParentGroups;
        changed = true;
    }
    if (!changed) return;
    opacityValid_ = true;
    nodeAlpha_.assign(nodes_.size(), 1.0f);
    for (const RootCanvas& root : roots_) {
        // Up from the canvas's parent, stopping after an object whose group ignores its parents.
        float outer = 1.0f;
        bool stop = false;
        for (int k = root.firstOuterGroup; k < root.firstOuterGroup + root.outerGroupCount; ++k) {
            const GroupState& state = groups_[static_cast<size_t>(k)];
            outer *= state.alpha;
            stop = stop || state.ignoreParentGroups;
            if (stop && state.lastOnObject) break;
        }
        for (int i = root.firstNode; i < root.firstNode + root.nodeCount; ++i) {
            const Node& node = nodes_[static_cast<size_t>(i)];
            float alpha = 1.0f;
            bool ignoresParents = false;
            for (int k = node.firstGroup; k < node.firstGroup + node.groupCount; ++k) {
                alpha *= groups_[static_cast<size_t>(k)].alpha;
                ignoresParents = ignoresParents || groups_[static_cast<size_t>(k)].ignoreParentGroups;
            }
            if (!ignoresParents) alpha *= node.parent < 0 ? outer : nodeAlpha_[static_cast<size_t>(node.parent)];
            nodeAlpha_[static_cast<size_t>(i)] = alpha;
            for (int g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g)
                drawOrder_[static_cast<size_t>(g)]->groupAlpha_ = alpha;
        }
    }
}

// -- [SECTION] hits ---------------------------------------------------------------------

bool UiSystem::GroupsAllowRaycasts(size_t drawIndex) const {
    const Graphic& graphic = *drawOrder_[drawIndex];
    // The groups listed may be gone once what is drawn changed: ask the scene instead.
    if (!built_ || structureSeen_ != structureClock) return UiGroup::AllowsRaycasts(graphic.GetSceneObject());
    // Up from the graphic's object, as UiGroup::AllowsRaycasts walks, through the listed groups.
    const auto blocks = [this](int first, int count, bool& stop) {
        for (int k = first; k < first + count; ++k) {
            const UiGroup& group = *groups_[static_cast<size_t>(k)].group;
            if (!group.IsAlive()) continue;
            if (!group.blocksRaycasts) return false;
            stop = stop || group.ignoreParentGroups;
        }
        return true;
    };
    int index = graphicNodes_[drawIndex];
    for (;;) {
        const Node& node = nodes_[static_cast<size_t>(index)];
        bool stop = false;
        if (!blocks(node.firstGroup, node.groupCount, stop)) return false;
        if (stop) return true;
        if (node.parent < 0) break;
        index = node.parent;
    }
    for (const RootCanvas& root : roots_) {
        if (index != root.firstNode) continue;
        // The groups above the canvas, object by object.
        int first = root.firstOuterGroup;
        const int end = root.firstOuterGroup + root.outerGroupCount;
        while (first < end) {
            int last = first;
            while (!groups_[static_cast<size_t>(last)].lastOnObject) ++last;
            bool stop = false;
            if (!blocks(first, last - first + 1, stop)) return false;
            if (stop) return true;
            first = last + 1;
        }
    }
    return true;
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) {
    // A graphic made a raycast target since its placement was deferred.
    PlacePending(true);
    // The shapes lie side by side and the bounds reject most of them, so the walk down the
    // order stays cheap; only a graphic under the point is looked at. Handlers run since
    // the refresh may have destroyed or hidden it.
    for (size_t i = hitShapes_.size(); i-- > 0;) {
        const HitShape& shape = hitShapes_[i];
        if (screenPoint.x < shape.min.x || screenPoint.x > shape.max.x || screenPoint.y < shape.min.y ||
            screenPoint.y > shape.max.y || !InsideQuad(shape.quad, screenPoint))
            continue;
        Graphic* graphic = drawOrder_[i];
        if (!graphic->raycastTarget || !graphic->IsAlive() || !graphic->IsActiveAndEnabled()) continue;
        if (!GroupsAllowRaycasts(i)) continue;
        return graphic;
    }
    return nullptr;
}

void UiSystem::InputStage() {
    Refresh(false);
    events_.Process(input_);
}

}  // namespace engine
