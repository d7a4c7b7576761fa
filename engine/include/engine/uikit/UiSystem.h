// UiSystem: the engine service of the UI toolkit.
//
// In the input stage it fits every enabled canvas to the device's screen
// (DeviceInfo::Current()), brings the drawing order up to date and runs the event system
// over the frame's input. The renderer reads DrawOrder() (after calling Refresh(), so that
// what the frame built is there too): graphics bottom first, with their rectangles' screen
// corners. Hit tests use the screen corners of the latest refresh, as the renderer does.
//
// Retained: the tree under each root canvas is kept as a flat depth-first list of nodes
// with their world matrices and rectangles. A refresh walks only the parts whose subtree
// stamp (Transform::SubtreeChangeStamp, raised by a move, a child added, removed or
// reordered, or a rectangle's layout) rose since the last walk, and recomputes a node
// only when its transform's change stamp moved, its parent did, or the canvas's place or
// view did; a change of what is drawn at all (a graphic, rectangle, group or canvas
// coming or going, enabled or disabled) or a tree that no longer matches the nodes
// rebuilds the lists. A frame at rest reads a few stamps per root canvas, and searches
// nothing: hit tests read the groups above a graphic from the lists too. A canvas on
// which nothing can be hit (a gauge over a character) is only checked against the tree
// in the input stage; it is placed when the renderer refreshes or a hit test finds
// something on it that can be hit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/UiRect.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class Transform;
class UiGroup;

class UiSystem : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Ui;
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    EventSystem& Events() { return events_; }
    // Fits the canvases and brings the drawing order, hit shapes and every graphic's
    // screen corners up to date: what the renderer calls before drawing.
    void Refresh();
    // Every graphic drawn as of the latest refresh, bottom first. A graphic destroyed
    // since then stays listed, reading not alive, until its memory goes at the end of
    // the frame; it leaves the list then.
    const std::vector<Graphic*>& DrawOrder() const { return drawOrder_; }
    // Root canvases, enabled, in drawing order (sortingOrder, then creation).
    const std::vector<Canvas*>& Canvases() const { return sortedCanvases_; }
    // The topmost graphic under a screen point that the pointer can hit, or null.
    Graphic* Raycast(Vec2 screenPoint);
    Vec2 ScreenSize() const;
    // Brings each drawn graphic's group opacity (Graphic::GroupAlpha) up to date, after a
    // refresh (it refreshes first when what is drawn changed since). Only the groups are
    // read unless one changed.
    void RefreshOpacity();

    // Refreshes without placing what cannot be hit (no raycast target on its object):
    // nothing reads those corners before the renderer's Refresh, and a headless run
    // never draws.
    void InputStage() override;

    // What the lists are built from changed (see the banner): the next refresh rebuilds.
    // Called by the toolkit's own components from their lifecycle hooks.
    static void NoteStructureChanged();

private:
    friend class Canvas;
    friend class Graphic;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Drops a graphic whose memory is about to go from the order and the hit shapes.
    void Forget(Graphic& graphic);

    // A scene object under a root canvas, as of the latest build.
    struct Node {
        Transform* transform = nullptr;
        int parent = -1;             // node index; -1 for the canvas itself
        int siblingIndex = 0;        // its place among the parent's children
        int childCount = -1;         // children listed after it; -1: inactive, none listed
        int end = 0;                 // one past the last node of its subtree
        std::uint64_t stamp = 0;     // the transform's change stamp when last computed
        const UiRect* rect = nullptr;
        int firstGroup = 0;          // its enabled groups, in groups_
        int groupCount = 0;
        int firstGraphic = 0;
        int graphicCount = 0;
        bool stale = false;          // its graphics' corners wait for a full refresh
        bool pending = false;        // listed in pending_
        Mat4 world{1.0f};
        UiRectArea area{};
    };
    // What a canvas's screen positions depend on besides its nodes.
    struct View {
        const Camera* camera = nullptr;
        std::uint64_t cameraStamp = 0;
        float tanHalfView = 0.0f;
        Vec2 screen{0.0f};
        friend bool operator==(const View&, const View&) = default;
    };
    struct RootCanvas {
        Canvas* canvas = nullptr;
        int firstNode = 0;
        int nodeCount = 0;
        int firstGraphic = 0;                // its graphics, in drawOrder_
        int graphicCount = 0;
        const UiRect* parentRect = nullptr;  // the rectangle on the canvas's parent
        UiRectArea parentArea{};             // and its area, as of the last walk
        std::uint64_t rootStamp = 0;         // the canvas's world change stamp
        std::uint64_t subtreeSeen = 0;       // the canvas's subtree stamp when last placed
        std::uint64_t structureSeen = 0;     // its structure stamp when last checked
        bool owed = false;                   // its placements wait: nothing on it could be hit
        int firstOuterGroup = 0;             // the groups above the canvas, upwards
        int outerGroupCount = 0;
        View view;
        std::optional<Camera::ScreenProjection> projection;  // of the view, once read in a build
    };
    // A registered canvas and what decides whether and where it is drawn as a root.
    struct Registration {
        Canvas* canvas = nullptr;
        bool alive = true;
        int sortingOrder = 0;
        int firstAncestor = 0;  // in ancestors_
        int ancestorCount = 0;
    };
    struct HitShape {
        std::array<Vec2, 4> quad;  // screen corners
        Vec2 min, max;             // their bounds
    };

    View ViewOf(const Canvas& canvas) const;
    bool CanvasesChanged() const;
    void SortCanvases();
    void Rebuild();
    void Collect(Transform& transform, int parent, int siblingIndex, RootCanvas& root, const Canvas* layoutCanvas,
                 const Mat4& parentWorld, const UiRectArea& parentArea);
    // The lists up to date; `placeAll` false defers placing what cannot be hit.
    void Refresh(bool placeAll);
    // Brings a canvas's nodes up to date, or, when nothing on it can be hit and not
    // everything is placed, only checks them against the tree. False when the tree no
    // longer matches the nodes: the caller rebuilds.
    bool Update(RootCanvas& root, bool placeAll);
    // What a walk does besides checking the nodes against the tree.
    struct Pass {
        bool place = false;        // recompute what moved
        bool placeAll = false;     // place what cannot be hit too
        bool rootMoved = false;    // the canvas's own placement changed
        bool viewChanged = false;  // every graphic is placed anew
    };
    // Walks the parts of the canvas's tree that changed since the last walk.
    bool Walk(RootCanvas& root, const Pass& pass);
    void Place(Node& node, const Camera::ScreenProjection* camera);
    // Places the deferred nodes and canvases: all of them, or those that can now be hit.
    void PlacePending(bool onlyHittable);
    bool Hittable(const Node& node) const;
    bool Hittable(const RootCanvas& root) const;
    // UiGroup::AllowsRaycasts for a drawn graphic, read from the listed groups.
    bool GroupsAllowRaycasts(size_t drawIndex) const;

    InputSystem& input_;
    EventSystem events_;
    std::vector<Canvas*> canvases_;  // registration order
    std::vector<Registration> registrations_;
    std::vector<const Transform*> ancestors_;
    std::vector<Canvas*> sortedCanvases_;
    std::vector<RootCanvas> roots_;
    std::vector<Node> nodes_;
    std::vector<std::uint8_t> dirty_;  // per node, within one update
    std::vector<Graphic*> drawOrder_;
    std::vector<int> graphicNodes_;    // of drawOrder_, in step with it
    std::vector<int> pending_;         // nodes whose placement was deferred
    std::vector<HitShape> hitShapes_;  // of drawOrder_, in step with it
    // An enabled group as its opacity was last computed.
    struct GroupState {
        const UiGroup* group = nullptr;
        float alpha = 1.0f;
        bool ignoreParentGroups = false;
        bool lastOnObject = false;  // the object's groups end here
    };
    void AddGroups(const SceneObject& object, int& first, int& count);
    std::vector<GroupState> groups_;
    std::vector<float> nodeAlpha_;     // per node, within one opacity pass
    std::uint64_t structureSeen_ = 0;
    bool built_ = false;
    bool opacityValid_ = false;  // the graphics' group opacities match groups_
};

}  // namespace engine
