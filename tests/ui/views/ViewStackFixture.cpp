/*
 * Builds the scene for the view tests: a canvas with a stretched wrapper, a black full-screen
 * overlay, and the transition and manager components pointed at both. RegisterViews hands the
 * registry templates whose factories build a probe view with a full-screen button on each call.
 * Views made under the wrapper are numbered and tied to the journal, which the frames run by Tap
 * also feed. Stack reads the wrapper's children, so it reflects the scene itself rather than the
 * manager's own record.
 */
#include "ViewStackFixture.h"

#include <algorithm>

#include "../ScreenTap.h"

namespace Ostrel::testing {

ViewStackFixture::ViewStackFixture() {
    scene.Build([&] {
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();

        engine::SceneObject& wrapperObject = scene.CreateObject("MainWrapper", &canvas.GetTransform());
        wrapper = &wrapperObject.AddComponent<engine::UiRect>();
        wrapper->Stretch();

        engine::SceneObject& fade = scene.CreateObject("FadeImage", &canvas.GetTransform());
        fade.AddComponent<engine::UiRect>().Stretch();
        fade.AddComponent<engine::Image>().color = {0, 0, 0, 1};
        overlay = &fade.AddComponent<engine::UiGroup>();
        // The reader holds a Ref, which tests false once the group is gone, so a later look reads
        // the overlay as not blocking instead of reaching a dead object.
        journal.Watch("overlay", FlagReader([overlay = engine::Ref<engine::UiGroup>(*overlay)] {
                          return overlay && overlay->blocksRaycasts;
                      }, "blocks", "free"));

        transition = &canvas.AddComponent<ViewTransition>();
        transition->fadeImage = *overlay;
        manager = &canvas.AddComponent<ViewManager>();
        manager->mainWrapper = *wrapper;
    });
}

template <class View>
engine::ObjectTemplate ViewStackFixture::ViewTemplate(std::string name, std::string tag) {
    // The factory captures this for the scene, wrapper and journal, so it may run only while the
    // fixture lives; name and tag are copied because the parameters end with this call.
    return engine::ObjectTemplate(name, [this, name, tag](engine::Transform* parent) -> engine::SceneObject& {
        // Only the views made for the stack are told apart and watched, not the prototype.
        const bool forTheStack = parent == &wrapper->GetTransform();
        std::string who = tag;
        if (forTheStack) {
            auto made = std::find_if(madeViews.begin(), madeViews.end(), [&](const auto& m) { return m.first == tag; });
            // A new tag starts at 0 and the next line raises it to 1, so the first view stays
            // "Title"; the second call reaches 2 and gives "Title2".
            if (made == madeViews.end()) made = madeViews.insert(madeViews.end(), {tag, 0});
            if (++made->second > 1) who += std::to_string(made->second);
        }

        engine::SceneObject& root = scene.CreateObject(name, parent);
        root.AddComponent<engine::UiRect>().Stretch();
        // The whole view is one button, so a tap shows whether input reaches it.
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>().onClick.AddListener([this, who] {
            ++taps;
            journal.Note(who + ":tap");
        });
        View& view = root.AddComponent<View>();
        view.tag = who;
        if (!forTheStack) return root;
        // A probe notes nothing while its journal is null, so hooks that run before this line, and
        // those of a prototype, leave no trace.
        view.journal = &journal;
        const engine::Ref<BaseView> watched = view;
        journal.Watch(who, [watched] { return watched ? "" : "destroyed"; });
        journal.Watch(who, [watched]() -> std::string {
            if (!watched) return "";
            return watched->IsActiveView ? "IsActiveView=true" : "IsActiveView=false";
        });
        return root;
    });
}

void ViewStackFixture::RegisterViews() {
    // The settings asset of the project registers "TitleView" first, then "MainView".
    engine::TemplateRegistry::Register(ViewTemplate<TitleProbeView>("TitleView", "Title"));
    engine::TemplateRegistry::Register(ViewTemplate<MainProbeView>("MainView", "Main"));
}

std::vector<BaseView*> ViewStackFixture::Stack() const {
    std::vector<BaseView*> views;
    for (engine::Transform* child : wrapper->GetTransform().Children()) {
        // A destroyed view may still be listed as a child, and must not count as part of the
        // stack.
        if (!child->GetSceneObject().IsAlive()) continue;
        views.push_back(child->GetSceneObject().GetComponent<BaseView>());
    }
    return views;
}

// Passing Step makes the frames of a tap go through the journal too, so changes during a tap are
// not missed.
void ViewStackFixture::Tap() { TapScreenCentre(engine, [this] { Step(); }); }

}  // namespace Ostrel::testing
