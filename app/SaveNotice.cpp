/*
 * Shows a save failure to the player in a dialog, at most once per object, when the title screen
 * is the active view.
 */
#include "app/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveFailures.h"
#include "presentation/dialogs/HcgMessageModal.h"
#include "presentation/screens/TitleView.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/ViewManager.h"

namespace app {

void SaveNotice::BeforeFrame() {
    if (shown_) return;
    // The failure is taken once and kept here over the frames until the title appears.
    if (problem_.empty()) {
        if (!engine::SaveFailureWaiting()) return;
        problem_ = engine::TakeSaveFailure();
    }
    auto* view = Ostrel::ViewManager::CurrentView();
    if (!view || !view->IsActiveView || !dynamic_cast<Ostrel::HyperCasualGame::TitleView*>(view)) return;
    // Set before the dialog is opened, so an attempt that fails is not repeated every frame.
    shown_ = true;
    try {
        if (auto* dialog = Ostrel::ModalManager::Open<Ostrel::HcgMessageModal>())
            dialog->Setup("進行状況を保存できません。\n" + problem_, "とじる", {}, "", {});
    } catch (const Ostrel::ModalPickError& error) {
        // The problem itself was said as it happened; the dialog is only its echo.
        engine::Log::Error(error.what());
    }
}

}  // namespace app
