// RunPresenter: what the player sees of a run.
//
// It hears the run's events on the engine's event hub and makes the calls the run
// controller's steps stand for: the camera director's shots, the score display, the coin
// display, the clear banner and the result dialog, and from those two the way back to
// the title. Each call is made while its event is being published, so it lands at the
// run's own step (cameras first on a reset; level and coins stored before the banner).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/EventHub.h"
#include "engine/core/Ref.h"
#include "shell/SingletonBehaviour.h"

namespace Ostrel {
class HcgResultModal;
}

namespace Ostrel::HyperCasualGame {

struct FailureDialogDue;

class RunPresenter : public SingletonBehaviour<RunPresenter> {
public:
    // The result dialog opened for a failed run, until it is destroyed.
    HcgResultModal* ResultDialog() const { return resultDialog.Get(); }
    // Changes to a new title screen and closes the dialogs.
    static void BackToTitle();

    void OnCreated() override;

private:
    template <class Event>
    void On(std::function<void(const Event&)> handler);
    void PresentFailure(const FailureDialogDue& due);
    std::function<void()> BackToTitleAction();

    std::vector<engine::Subscription> subscriptions;
    engine::Ref<HcgResultModal> resultDialog;
};

}  // namespace Ostrel::HyperCasualGame
