// BaseView: base of every screen of the application.
//
// A view is a full-screen UI rectangle whose scene object carries a BaseView; the view
// stack (ViewManager) creates it from a template, runs its transitions and calls the
// hooks below. Every hook does nothing here; concrete views override what they need.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FaultBoundary.h"

namespace Ostrel {

class BaseView : public engine::Component {
public:
    // True while this is the fully opened top view; only then does it receive OnUpdate.
    bool IsActiveView = false;

    // Once, right after the view is created and placed, before its opening starts.
    virtual void Initialize() {}
    // Each frame while this is the current view and IsActiveView is true.
    virtual void OnUpdate() {}
    virtual void OnStartOpen() {}
    // After IsActiveView became true.
    virtual void OnFinishOpen() {}
    // Closing happens only through a pop.
    virtual void OnStartClose() {}
    virtual void OnFinishClose() {}

    // How the stack calls a hook: a throw is one reported failure of this view, and the
    // stack's own steps around the hook go on, so it stays usable.
    void CallHook(const char* name, void (BaseView::*hook)()) {
        engine::InvokeCallback({name, this}, [&] { (this->*hook)(); });
    }
};

}  // namespace Ostrel
