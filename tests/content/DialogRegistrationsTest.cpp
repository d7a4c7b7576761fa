// Every dialog the game registers: it opens by its own type and name from the real
// catalogue, and a catalogue that lacks its line is named at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameSceneFixture.h"
#include "content/DialogTemplates.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"
#include "engine/core/Ref.h"
#include "ui/dialogs/BaseModal.h"
#include "ui/dialogs/ModalManager.h"

namespace Ostrel {
namespace {

// Checks the dialog registrations against the asset catalogue from both sides. One test opens and
// closes each registered dialog in the running game; the other feeds edited copies of the real
// manifest to fresh catalogues and compares the exact message MissingDialogLines returns, where an
// empty string means nothing to report.
class DialogRegistrationsTest : public GameSceneFixture {};

TEST_F(DialogRegistrationsTest, EveryRegisteredDialogOpensFromTheRealCatalogueByItsTypeAndName) {
    Start();
    EXPECT_EQ(content::MissingDialogLines(engine::Assets::Catalogue()), "");
    // Without this an empty list would pass the loop below unnoticed.
    ASSERT_FALSE(content::DialogRegistrations().empty());
    for (const content::DialogRegistration& dialog : content::DialogRegistrations()) {
        SCOPED_TRACE(dialog.name);
        BaseModal* opened = nullptr;
        ASSERT_NO_THROW(opened = dialog.open(dialog.name));
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->GetSceneObject().Name(), dialog.name);
        // The wait after closing relies on this reference turning false once the dialog is
        // destroyed, when the raw pointer can no longer be used.
        const engine::Ref<BaseModal> shown(opened);
        ASSERT_TRUE(RunUntil([&] { return shown && shown->IsActive; }, 60));
        ModalManager::CloseLast();
        // Waits until the dialog is gone before the next one opens, so CloseLast meets one dialog
        // at a time.
        ASSERT_TRUE(RunUntil([&] { return !shown; }, 60));
    }
    EXPECT_FALSE(ModalManager::IsOpened());
}

// The check reads what the start-up loaded: the real catalogue, less or changed by a line.
TEST_F(DialogRegistrationsTest, ACatalogueWithoutADialogsLineIsNamedInOneLine) {
    Start();
    std::string real;
    {
        const auto path = engine::AssetRoots::Find(engine::Assets::ManifestFile);
        ASSERT_TRUE(path);
        std::ifstream in(*path);
        std::stringstream text;
        text << in.rdbuf();
        real = text.str();
    }
    // Drops the lines that begin with the address and a space; the space keeps a longer address
    // that merely starts the same.
    const auto without = [](const std::string& text, const std::string& address) {
        std::istringstream in(text);
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(address + " ", 0) != 0) kept += line + "\n";
        return kept;
    };
    // Stops right after "dialog" so that a case can add " Name" for one or "s A, B" for several.
    const std::string prefix = "assets: the catalogue lists no \"ModalPrefab\" template for the dialog";
    // A line counts only if address, label and template name all fit, so two cases put back a line
    // with one of these changed. The unreadable manifest, a line of two fields, expects no message
    // rather than a list of every dialog.
    const struct {
        const char* name;
        std::string catalogue;
        std::string said;
    } cases[] = {
        {"every line", real, ""},
        {"one gone", without(real, "HcgPauseModal"), prefix + " HcgPauseModal, which cannot be opened"},
        {"two gone", without(without(real, "HcgTextModal"), "KivTextModal"),
         prefix + "s HcgTextModal, KivTextModal, which cannot be opened"},
        {"under another label",
         without(real, "KivTextModal") + "KivTextModal Template SE template:KivTextModal\n",
         prefix + " KivTextModal, which cannot be opened"},
        {"another template's name",
         without(real, "KivLoadingModal") + "KivLoadingModal Template ModalPrefab template:X\n",
         prefix + " KivLoadingModal, which cannot be opened"},
        {"unreadable", "HcgResultModal Template\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = data.Path() / "catalogue.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadManifest reads it; each case overwrites the last.
        std::ofstream(file) << c.catalogue;
        // A new catalogue for each case, so no entries carry over.
        engine::AssetCatalogue catalogue(*engine);
        catalogue.LoadManifest(file);
        EXPECT_EQ(content::MissingDialogLines(catalogue), c.said);
    }
}

}  // namespace
}  // namespace Ostrel
