// ScriptedWebPanel: the web panel a script opens: the game's text dialog with a panel over
// its text area, one page in it, and scripts run in that page.
//
// What happens is printed for the one who runs the script: "webpanel: loaded URL" for each
// page the panel loads, "webpanel-js: VALUE" or "webpanel-js: no value" for each script.
// The dialog closes as the game's dialogs do (a tap beside its card, its close button).
#pragma once

#include <memory>
#include <string>

namespace app {

class ScriptedWebPanel {
public:
    ScriptedWebPanel();
    ~ScriptedWebPanel();

    // Called each frame until it returns true: opens the dialog and the page at the first
    // call, then holds until the page has loaded. A failure sets `error`.
    bool Open(const std::string& url, std::string& error);
    // Called each frame until it returns true: runs `script` in the panel's page at the first
    // call, then holds until it has answered. A failure sets `error`.
    bool Evaluate(const std::string& script, std::string& error);

private:
    struct State;
    std::shared_ptr<State> state_;  // shared with the callbacks, which may outlive this
};

}  // namespace app
