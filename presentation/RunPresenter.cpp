/*
 * Turns the run's events into calls on the camera director, the score and coin displays, the clear
 * banner and the result dialog. OnCreated subscribes one handler for each event type, and a
 * handler looks up its display or camera singleton when the event comes, doing nothing if there is
 * none. The banner and the dialog both receive the action from BackToTitleAction, which ends in
 * BackToTitle.
 */
#include "presentation/RunPresenter.h"

#include <fmt/format.h>

#include "engine/core/FaultBoundary.h"
#include "game/RunEvents.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/dialogs/HcgResultModal.h"
#include "presentation/display/CoinViewLayout.h"
#include "presentation/display/ScoreViewLayout.h"
#include "presentation/overlay/ResultViewLayout.h"
#include "presentation/screens/TitleView.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/ViewManager.h"

namespace Ostrel::HyperCasualGame {

namespace {
const engine::Color FailedColor{0.0f, 0.0f, 1.0f, 1.0f};

// A template, so a literal name and the camera an event carries both reach a matching Switch
// overload.
void SwitchCamera(const auto& target) {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->Switch(target);
}
}  // namespace

// Event must be named in each call, since it cannot be deduced from a lambda passed as a
// std::function.
template <class Event>
void RunPresenter::On(std::function<void(const Event&)> handler) {
    subscriptions.push_back(
        engine::EventHub::Current().Subscribe<Event>("RunPresenter", *this, std::move(handler)));
}

void RunPresenter::OnCreated() {
    SingletonBehaviour::OnCreated();
    On<RunReset>([](const RunReset&) {
        if (CameraManager* cameras = CameraManager::Instance()) cameras->ResetCamera();
    });
    On<RunStarted>([](const RunStarted&) { SwitchCamera("Player"); });
    On<GoalReached>([](const GoalReached&) { SwitchCamera("Goal"); });
    On<ActorGoaled>([](const ActorGoaled&) { SwitchCamera("Goal"); });
    On<FinishReached>([](const FinishReached& finish) { SwitchCamera(finish.camera); });
    On<ScoreChanged>([](const ScoreChanged& change) {
        ScoreViewLayout* display = ScoreViewLayout::Instance();
        if (!display) return;
        const std::string text = fmt::format("{0}", change.score);
        // A restarted score is set without the pulse, so a new run's starting value does not look
        // like a gain.
        if (change.restarted)
            display->InitializeScoreText(text);
        else
            display->UpdateScoreText(text);
    });
    On<CoinsCredited>([](const CoinsCredited&) {
        if (CoinViewLayout* coins = CoinViewLayout::Instance()) coins->ShowCredited();
    });
    On<RunCleared>([this](const RunCleared& clear) {
        if (ResultViewLayout* banner = ResultViewLayout::Instance())
            banner->Show(fmt::format("Clear!\n{0} pt!!", clear.score), BackToTitleAction());
    });
    On<FailureDialogDue>([this](const FailureDialogDue& due) { PresentFailure(due); });
}

void RunPresenter::PresentFailure(const FailureDialogDue& due) {
    // A second report while the dialog is up is dropped; another Setup would credit the reward
    // again.
    if (ModalManager::IsModalOpened<HcgResultModal>()) return;
    try {
        if (HcgResultModal* dialog = ModalManager::Open<HcgResultModal>()) {
            // With a score of 120, Setup gets 120 as the score and 120 as the coins to credit; the
            // empty last argument hides the play-again button.
            resultDialog = dialog;
            // The reward is the run's coins, credited by the dialog; the counter shows them.
            dialog->Setup("Failed", FailedColor, due.isNewRecord, due.score, due.score, BackToTitleAction(),
                          {});
            // Must come after Setup, which credits the coins; before it the label would show the
            // old amount.
            if (CoinViewLayout* coins = CoinViewLayout::Instance()) coins->RefreshLabel();
        }
    } catch (const ModalPickError&) {
        // A fault of the build, so the run fails; but without its dialog the run would
        // leave the player on a stopped screen.
        engine::ReportCallbackFailure({"result dialog", this});
        BackToTitle();
    }
}

std::function<void()> RunPresenter::BackToTitleAction() {
    // The banner and the dialog hold the action; it must not outlive the presenter.
    return [self = engine::Ref<RunPresenter>(this)] {
        if (self) BackToTitle();
    };
}

void RunPresenter::BackToTitle() {
    ViewManager::Change<TitleView>();
    ModalManager::CloseAll();
}

}  // namespace Ostrel::HyperCasualGame
