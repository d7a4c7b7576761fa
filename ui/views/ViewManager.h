// ViewManager: the stack of open screens and the way between them.
//
// The stack is not a list of its own: it is the live children of `mainWrapper`, bottom
// first, so the scene hierarchy and the stack can never disagree. Only the top two are
// ever addressed. Every change of the top runs a transition (ViewTransition); the busy
// flag ignores Push, Pop and Change while one is running. The stack also insets
// `mainWrapper` for wide screens, notches and banner strips, and gives the fully opened
// top view its OnUpdate each frame.
//
// Views come from the templates registered in AppSetting::ViewPrefabs(); a view type is
// served by the first template that carries a component of that type. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Session.h"
#include "engine/uikit/UiRect.h"
#include "shell/SingletonBehaviour.h"
#include "ui/views/BaseView.h"
#include "ui/views/TransitionBase.h"

namespace Ostrel {

class ViewTransition;

class ViewManager : public SingletonBehaviour<ViewManager> {
public:
    using Callback = std::function<void()>;

    // Parent of every view; its live children in sibling order are the stack.
    engine::Ref<engine::UiRect> mainWrapper;

    // The settings below, kept per engine in its session.
    struct Settings {
        bool hasTopBanner = false;
        bool hasBottomBanner = false;
        float transitionDuration = 0.3f;
    };
    // Reserve strips for banners; read only by Initialize, so set them before it.
    static inline engine::SessionField<&Settings::hasTopBanner> HasTopBanner;
    static inline engine::SessionField<&Settings::hasBottomBanner> HasBottomBanner;
    // Seconds of one tween of a transition.
    static inline engine::SessionField<&Settings::transitionDuration> TransitionDuration;

    // The top view, or none.
    static BaseView* CurrentView();
    // The view below the top, or none.
    static BaseView* PreviousView();
    // The size of the manager's own rectangle (the canvas), canvas units.
    static engine::Vec2 CanvasSize();

    // Opens a new view of type T on top. A null transition means fade. Returns the new
    // view's T, or none when busy (onFinish is then never called) or when no registered
    // template carries T (onFinish is then called at once).
    template <class T>
    static T* Push(std::unique_ptr<TransitionBase> transition = nullptr, Callback onFinish = {});
    // Opens a new view of type T on top, then destroys the view that was on top.
    template <class T>
    static T* Change(std::unique_ptr<TransitionBase> transition = nullptr, Callback onFinish = {});
    // Closes and destroys the top view; on an empty stack opens the initial view.
    static void Pop(std::unique_ptr<TransitionBase> transition = nullptr, Callback onFinish = {});

    // Called once by start-up: insets the wrapper, finds the transition runner and opens
    // the first registered view when the stack is empty.
    void Initialize();

    void OnFrame(float deltaTime) override;

private:
    // Whether a template's root object serves the requested view type.
    using Carries = bool (*)(const engine::SceneObject& root);
    template <class T>
    static bool CarriesType(const engine::SceneObject& root) {
        return root.GetComponent<T>() != nullptr;
    }

    // Null when the manager is missing or busy; otherwise the manager, now busy.
    static ViewManager* Begin();
    // The first registered template that carries the type; empty when none does.
    static engine::ObjectTemplate FindPrefab(Carries carries);
    // Both end at once, calling onFinish, when no registered template carries the type.
    BaseView* PushType(Carries carries, std::unique_ptr<TransitionBase> transition, Callback onFinish);
    BaseView* ChangeType(Carries carries, std::unique_ptr<TransitionBase> transition, Callback onFinish);
    BaseView* PushTemplate(const engine::ObjectTemplate& prefab, std::unique_ptr<TransitionBase> transition,
                           Callback completion);
    BaseView* CreateView(const engine::ObjectTemplate& prefab);
    void OpenInitialViewIfNeeded();
    void SetMargins();
    // The view on the live child `fromTop` places below the top (0 is the top).
    BaseView* ViewFromTop(int fromTop) const;
    // The view of `child`, the live child `fromTop` places below the top.
    BaseView* ViewOf(const engine::SceneObject& child, int fromTop) const;
    // The completion of an operation that took the busy flag.
    static Callback Finish(engine::Ref<ViewManager> manager, Callback onFinish);

    engine::Ref<ViewTransition> viewTransition;
    bool isWorking = false;
    // The views last found on the top two children, so that a frame's look-ups read a
    // handle instead of asking the child for its components.
    static constexpr int KeptViews = 2;
    struct KeptView {
        engine::Ref<const engine::SceneObject> child;
        engine::Ref<BaseView> view;
    };
    mutable KeptView keptViews[KeptViews];
};

template <class T>
T* ViewManager::Push(std::unique_ptr<TransitionBase> transition, Callback onFinish) {
    ViewManager* self = Begin();
    if (!self) return nullptr;
    BaseView* view = self->PushType(&CarriesType<T>, std::move(transition), std::move(onFinish));
    return view ? view->GetSceneObject().GetComponent<T>() : nullptr;
}

template <class T>
T* ViewManager::Change(std::unique_ptr<TransitionBase> transition, Callback onFinish) {
    ViewManager* self = Begin();
    if (!self) return nullptr;
    BaseView* view = self->ChangeType(&CarriesType<T>, std::move(transition), std::move(onFinish));
    return view ? view->GetSceneObject().GetComponent<T>() : nullptr;
}

}  // namespace Ostrel
