// ViewManager: push, pop and change over the children of the main wrapper.
#include "ui/views/ViewManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/uikit/SafeArea.h"
#include "shell/AppSetting.h"
#include "shell/EngineUtils.h"
#include "ui/AppManager.h"
#include "ui/views/ViewTransition.h"

namespace Ostrel {

namespace {
// Keeps the stack of views as the children of mainWrapper, the last live child being the top one.
// An operation takes the isWorking flag in Begin, so a second one is refused while the first is
// animating, and the completion handed to ViewTransition gives it back. Pushing and changing both
// look up a template by component type and meet in PushTemplate, which creates the view and starts
// its opening. Initialize must run before them, as it fetches the ViewTransition they use.
constexpr const char* NoViewPrefab = "viewPrefabを登録してください";
}  // namespace

BaseView* ViewManager::CurrentView() {
    ViewManager* self = Instance();
    return self ? self->ViewFromTop(0) : nullptr;
}

BaseView* ViewManager::PreviousView() {
    ViewManager* self = Instance();
    return self ? self->ViewFromTop(1) : nullptr;
}

// Size of the rectangle on the manager's own object, not of mainWrapper, so the margins are not
// taken off; zero without a manager or a rectangle.
engine::Vec2 ViewManager::CanvasSize() {
    ViewManager* self = Instance();
    if (!self) return engine::Vec2(0.0f);
    const auto* rect = self->GetSceneObject().GetComponent<engine::UiRect>();
    return rect ? rect->Size() : engine::Vec2(0.0f);
}

BaseView* ViewManager::ViewFromTop(int fromTop) const {
    if (!mainWrapper) return nullptr;
    // A child whose destruction was requested is already gone for the stack, though it
    // stays in the hierarchy until the end of the frame.
    const auto& children = mainWrapper->GetTransform().Children();
    // Counts down over live children only. With A, B and a dying C, asking for 1 skips C, passes B
    // and returns A's view. A live child without a BaseView still takes a place and yields null.
    int place = fromTop;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const engine::SceneObject& child = (*it)->GetSceneObject();
        if (!child.IsAlive()) continue;
        // The original depth is passed on, since place has already dropped to -1 here and could
        // not index the kept views.
        if (place-- == 0) return ViewOf(child, fromTop);
    }
    return nullptr;
}

// Remembers the component lookup for the depths nearest the top, which OnFrame asks for each
// frame. A push or pop shifts the children to other depths; the slot then holds a different child,
// fails the comparison and is filled again. A failed lookup is not kept, so it is repeated next
// time.
BaseView* ViewManager::ViewOf(const engine::SceneObject& child, int fromTop) const {
    if (fromTop >= KeptViews) return child.GetComponent<BaseView>();
    KeptView& kept = keptViews[fromTop];
    // Components are only ever appended, so the first live view of a child stays its
    // view until it dies.
    if (kept.child.Get() == &child && kept.view) return kept.view.Get();
    BaseView* view = child.GetComponent<BaseView>();
    if (view) kept = KeptView{child, *view};
    return view;
}

void ViewManager::OnFrame(float) {
    BaseView* current = ViewFromTop(0);
    if (current && current->IsActiveView) current->CallHook("OnUpdate", &BaseView::OnUpdate);
}

// -- operations ------------------------------------------------------------------------

ViewManager* ViewManager::Begin() {
    ViewManager* self = Instance();
    // A refused request gets null and is not queued.
    if (!self || self->isWorking) return nullptr;
    self->isWorking = true;
    return self;
}

// Builds the end of a push or change. The flag drops before onFinish runs, so that callback may
// start the next operation. If the manager has gone meanwhile, onFinish still runs, unlike in Pop.
ViewManager::Callback ViewManager::Finish(engine::Ref<ViewManager> manager, Callback onFinish) {
    return [manager, onFinish = std::move(onFinish)] {
        if (manager) manager->isWorking = false;
        if (onFinish) engine::InvokeCallback({"view stack onFinish"}, onFinish);
    };
}

// The first match in the order of the settings wins, so that order decides between templates
// carrying the same type; an empty template means no match.
engine::ObjectTemplate ViewManager::FindPrefab(Carries carries) {
    for (engine::ObjectTemplate& prefab : AppSetting::ViewPrefabs()) {
        if (prefab && carries(prefab.Prototype())) return prefab;
    }
    return {};
}

// Does not test or take isWorking itself: the caller must hold it from Begin, and each path here
// hands it back through finish.
BaseView* ViewManager::PushType(Carries carries, std::unique_ptr<TransitionBase> transition,
                                Callback onFinish) {
    Callback finish = Finish(*this, std::move(onFinish));
    const engine::ObjectTemplate prefab = FindPrefab(carries);
    if (!prefab) {
        // Nothing to open: the operation ends here, so the stack stays usable.
        finish();
        return nullptr;
    }
    return PushTemplate(prefab, std::move(transition), std::move(finish));
}

BaseView* ViewManager::ChangeType(Carries carries, std::unique_ptr<TransitionBase> transition,
                                  Callback onFinish) {
    Callback finish = Finish(*this, std::move(onFinish));
    const engine::ObjectTemplate prefab = FindPrefab(carries);
    if (!prefab) {
        finish();
        return nullptr;
    }
    // Taken before the push, because afterwards the new view is the top one. Held as a Ref, as the
    // old view may be destroyed by others during the animation.
    engine::Ref<BaseView> oldView = ViewFromTop(0);
    return PushTemplate(prefab, std::move(transition), [oldView, finish = std::move(finish)] {
        // The old view goes only once the new one has opened, and before finish, so onFinish
        // already sees a stack without it.
        if (oldView) oldView->GetScene().Destroy(oldView->GetSceneObject());
        finish();
    });
}

void ViewManager::Pop(std::unique_ptr<TransitionBase> transition, Callback onFinish) {
    ViewManager* self = Begin();
    // When the stack is busy or there is no manager, the pop is dropped and onFinish is never
    // called.
    if (!self) return;
    engine::Ref<ViewManager> manager = *self;
    auto complete = [manager, onFinish = std::move(onFinish)] {
        if (!manager) return;
        manager->OpenInitialViewIfNeeded();
        manager->isWorking = false;
        if (onFinish) engine::InvokeCallback({"view stack onFinish"}, onFinish);
    };
    BaseView* current = self->ViewFromTop(0);
    if (!current) {
        // On an empty stack there is nothing to animate, so the operation ends at once, opening
        // the initial view on the way.
        complete();
        return;
    }
    engine::Ref<BaseView> popped = *current;
    self->viewTransition->CloseStart(current, self->ViewFromTop(1), std::move(transition),
                                     [complete = std::move(complete), popped] {
                                         complete();
                                         if (popped) popped->GetScene().Destroy(popped->GetSceneObject());
                                     });
}

// -- start-up ------------------------------------------------------------------------

void ViewManager::Initialize() {
    SetMargins();
    viewTransition = GetSceneObject().GetComponent<ViewTransition>();
    // Comes last because opening the first view goes through PushTemplate, which uses
    // viewTransition.
    OpenInitialViewIfNeeded();
}

void ViewManager::OpenInitialViewIfNeeded() {
    const std::vector<engine::ObjectTemplate> prefabs = AppSetting::ViewPrefabs();
    // Only the first registered template serves as the initial view; if that entry is empty, later
    // ones are not tried.
    if (prefabs.empty() || !prefabs.front()) {
        engine::Log::Error(NoViewPrefab);
        return;
    }
    if (!ViewFromTop(0)) PushTemplate(prefabs.front(), nullptr, {});
}

void ViewManager::SetMargins() {
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const bool phone =
        device.platform == engine::DevicePlatform::Android || device.platform == engine::DevicePlatform::Ios;
    const bool reportsInsets = device.safeAreaInsets != engine::ScreenInsets{};
    // The editor is left without margins, and so is a device that is neither Android nor iOS and
    // reports no insets.
    if (device.isEditor || (!phone && !reportsInsets) || !mainWrapper) return;

    engine::UiInsets margins;
    if (phone) {
        const float ratio = static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth);
        // Screens less than 1.5 times as high as wide get side margins: 2048 by 1536 gives 1.33
        // and 100 on each side, 1920 by 1080 gives 1.78 and none.
        margins.left = margins.right = ratio < 1.5f ? 100.0f : 0.0f;
        // The two parts add up: with both the iPhone X shape and a top banner the margin is 260.
        margins.top = (AppManager::IsIPhoneX() ? 80.0f : 0.0f) + (HasTopBanner ? 180.0f : 0.0f);
        margins.bottom = HasBottomBanner ? 100.0f : 0.0f;
    }
    // Where the device reports its safe area, each edge keeps the larger of the two, and
    // follows the screen as it turns.
    engine::SceneObject& wrapper = mainWrapper->GetSceneObject();
    auto* safeArea = wrapper.GetComponent<engine::SafeArea>();
    if (!safeArea) safeArea = &wrapper.AddComponent<engine::SafeArea>();
    safeArea->minimum = margins;
    safeArea->Apply();
}

// -- creation ------------------------------------------------------------------------

BaseView* ViewManager::PushTemplate(const engine::ObjectTemplate& prefab,
                                    std::unique_ptr<TransitionBase> transition, Callback completion) {
    // Must be read before CreateView, which puts the new view last and so makes it the top.
    BaseView* current = ViewFromTop(0);
    BaseView* view = CreateView(prefab);
    // Initialize runs before OpenStart, so the view can prepare its content before the transition
    // touches it. A throw in it is reported by CallHook and the opening goes on.
    if (view) view->CallHook("Initialize", &BaseView::Initialize);
    viewTransition->OpenStart(current, view, std::move(transition), std::move(completion));
    return view;
}

BaseView* ViewManager::CreateView(const engine::ObjectTemplate& prefab) {
    engine::SceneObject& object = prefab.Instantiate(&mainWrapper->GetTransform());
    engine::Transform& transform = object.GetTransform();
    EngineUtils::SetParentWithReset(transform, mainWrapper->GetTransform());
    // Being the last sibling is what makes this the top view, as ViewFromTop counts from the end.
    transform.SetAsLastSibling();
    if (auto* rect = object.GetComponent<engine::UiRect>()) {
        // Zero offsets put the rectangle's edges exactly on its anchors, so a template with
        // stretched anchors fills the wrapper, margins included.
        rect->SetOffsetMin(engine::Vec2(0.0f));
        rect->SetOffsetMax(engine::Vec2(0.0f));
    }
    return object.GetComponent<BaseView>();
}

}  // namespace Ostrel
