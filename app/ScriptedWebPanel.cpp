/*
 * Opens a web page inside a text dialog and runs scripts in it, through calls that are repeated
 * until they return true. The first call of Open or Evaluate starts the work and returns false; a
 * callback later sets a flag, and the next call sees it, clears the running mark and returns true.
 * False with `error` filled means failure instead.
 */
#include "app/ScriptedWebPanel.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/WebView.h"
#include "presentation/dialogs/HcgTextModal.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/web/WebViewRect.h"

namespace app {

// Held by shared_ptr so that the callbacks can keep weak ones: an answer that comes after the
// owner is gone is printed and changes nothing here.
struct ScriptedWebPanel::State {
    engine::Ref<Ostrel::WebViewRect> panel;
    bool opening = false;
    bool loaded = false;
    bool evaluating = false;
    bool answered = false;
};

ScriptedWebPanel::ScriptedWebPanel() : state_(std::make_shared<State>()) {}
ScriptedWebPanel::~ScriptedWebPanel() = default;

bool ScriptedWebPanel::Open(const std::string& url, std::string& error) {
    State& state = *state_;
    if (state.opening) {
        if (!state.loaded) return false;
        state.opening = false;
        return true;
    }
    Ostrel::HcgTextModal* modal = nullptr;
    try {
        modal = Ostrel::ModalManager::Open<Ostrel::HcgTextModal>();
    } catch (const Ostrel::ModalPickError& failure) {
        error = failure.what();
        return false;
    }
    if (!modal || !modal->textLabel) {
        error = "the text dialog for the web panel cannot be opened";
        return false;
    }
    modal->Setup("Web", "");
    Ostrel::WebViewRect& panel = modal->textLabel->GetSceneObject().AddComponent<Ostrel::WebViewRect>();
    state.panel = panel;
    state.opening = true;
    // Cleared before Initialize and Open, so that a page reported during those calls still counts.
    state.loaded = false;
    panel.Initialize([weak = std::weak_ptr<State>(state_)](const std::string& loadedUrl) {
        std::printf("webpanel: loaded %s\n", loadedUrl.c_str());
        std::fflush(stdout);
        if (auto alive = weak.lock()) alive->loaded = true;
    });
    panel.Open(url);
    return false;
}

bool ScriptedWebPanel::Evaluate(const std::string& script, std::string& error) {
    State& state = *state_;
    if (state.evaluating) {
        if (!state.answered) return false;
        state.evaluating = false;
        return true;
    }
    // Needs the panel that an earlier Open put into the state.
    engine::WebView* view = state.panel ? state.panel->GetSceneObject().GetComponent<engine::WebView>() : nullptr;
    if (!view) {
        error = "no web panel is open";
        return false;
    }
    state.evaluating = true;
    state.answered = false;
    view->EvaluateJs(script, [weak = std::weak_ptr<State>(state_)](std::optional<std::string> value) {
        std::printf("webpanel-js: %s\n", value ? value->c_str() : "no value");
        std::fflush(stdout);
        // An answer without a value counts too, or the script would hold for good.
        if (auto alive = weak.lock()) alive->answered = true;
    });
    return false;
}

}  // namespace app
