// The web panels of an Android build over a fake activity: what each view asks of its Java
// panel, and the panels' reports, which arrive on another thread and reach their view only
// from the pump.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakeActivity.h"
#include "engine/backend/AndroidWebViews.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(AndroidWebViewsTest, EachViewDrivesItsOwnPanel) {
    testing::FakeActivity java;
    java.answers["createWebPanel"] = testing::FakeActivity::Always(testing::FakeActivity::Object("panel"));
    AndroidWebViews views(java);
    {
        // The view lives only in this block, so its destruction puts the closing panel.destroy
        // into the journal before the comparison.
        const auto view = views.Create({.transparent = true, .zoom = false, .userAgent = "Runner/1"}, {});
        view->LoadUrl("https://example.com/news");
        view->SetMargins({.left = 1, .top = 2, .right = 3, .bottom = 4});
        view->SetVisible(true);
        view->EvaluateScript("document.title", {});
    }
    // The 1 in createWebPanel is the panel's id, and the 1 in evaluateScript is the number of the
    // request. Reports carry both back, which is how an answer finds its callback.
    const std::vector<std::string> expected = {
        "activity.createWebPanel (IZZLjava/lang/String;)Lcom/ostrel/engine/WebPanel; (1, true, false, \"Runner/1\")",
        "panel.loadUrl (Ljava/lang/String;)V (\"https://example.com/news\")",
        "panel.setMargins (IIII)V (1, 2, 3, 4)",
        "panel.setVisible (Z)V (true)",
        "panel.evaluateScript (ILjava/lang/String;)V (1, \"document.title\")",
        "panel.destroy ()V ()",
    };
    EXPECT_EQ(java.calls, expected);
}

TEST(AndroidWebViewsTest, ReportsFromAnotherThreadReachTheirViewAtThePumpOnly) {
    testing::FakeActivity java;
    // Both views are handed the same Java object, so only the ids can tell their reports apart.
    java.answers["createWebPanel"] = testing::FakeActivity::Always(testing::FakeActivity::Object("panel"));
    AndroidWebViews views(java);
    testing_support::LogCapture log;
    std::vector<std::string> heard;
    // Panel ids run from 1 in the order the views are made: this view is 1 and the next is 2.
    const auto first = views.Create({}, [&](const std::string& url) { heard.push_back("first loaded " + url); });
    const auto second = views.Create({}, [&](const std::string& url) { heard.push_back("second loaded " + url); });
    const auto answer = [&](const char* who) {
        // who is captured by value because the returned callback outlives this call's parameter;
        // heard belongs to the test and can be held by reference.
        return [&heard, who](std::optional<std::string> value) {
            heard.push_back(std::string(who) + " script: " + value.value_or("no value"));
        };
    };
    // Requests are numbered per panel: the first view's scripts are 1 and 2, and the second view's
    // only script is 1 again.
    first->EvaluateScript("1 + 1", answer("first"));
    first->EvaluateScript("fail()", answer("first"));
    second->EvaluateScript("document.title", answer("second"));

    std::thread ui([&] {
        // Request 2 is answered before request 1, so answers must be matched by number and not by
        // the order of asking.
        views.ScriptDone(1, 2, std::nullopt);
        views.PageLoaded(2, "https://example.com/b");
        views.ScriptDone(1, 1, "2");
        // Request 1 was used up by the line above, so this answer finds no callback and is dropped
        // without an error line; so is the next one, for panel 3.
        views.ScriptDone(1, 1, "an answer to a request already answered");
        views.ScriptDone(3, 1, "a panel never made");
        views.PageLoaded(1, "https://example.com/a");
    });
    // Joining first means that all six reports are in before the check, and that heard is not read
    // while the other thread might still touch it.
    ui.join();
    EXPECT_TRUE(heard.empty()) << "a report was delivered outside the pump";
    views.Pump();
    // Reports are delivered in the order they arrived, across both panels, not grouped by view.
    const std::vector<std::string> expected = {
        "first script: no value", "second loaded https://example.com/b", "first script: 2",
        "first loaded https://example.com/a"};
    EXPECT_EQ(heard, expected);
    heard.clear();
    // The second view's request stayed open through the first pump. A report made on the pumping
    // thread waits for the pump as well, and its value arrives with its quotes untouched.
    views.ScriptDone(2, 1, "\"News\"");
    views.Pump();
    EXPECT_EQ(heard, std::vector<std::string>{"second script: \"News\""});
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(AndroidWebViewsTest, NothingReachesAViewThatIsGone) {
    testing::FakeActivity java;
    java.answers["createWebPanel"] = testing::FakeActivity::Always(testing::FakeActivity::Object("panel"));
    AndroidWebViews views(java);
    int heard = 0;
    auto view = views.Create({}, [&](const std::string&) { ++heard; });
    view->EvaluateScript("1", [&](std::optional<std::string>) { ++heard; });
    views.PageLoaded(1, "https://example.com/");
    views.ScriptDone(1, 1, "1");
    // The order is the point: both reports are already waiting when the view goes, so the pump has
    // to find that their view is gone and drop them.
    view.reset();
    views.Pump();
    EXPECT_EQ(heard, 0);
}

// Without an activity (or when it makes no panel) a view still answers its scripts, with
// no value, from the pump; it is said once.
TEST(AndroidWebViewsTest, AViewWithoutAPanelAnswersScriptsWithNoValue) {
    // No answer is set for createWebPanel, so even with an activity the call gives an empty value
    // and the view has no panel.
    for (const bool hasActivity : {false, true}) {
        SCOPED_TRACE(hasActivity ? "the activity made no panel" : "no activity");
        testing::FakeActivity java;
        java.hasActivity = hasActivity;
        AndroidWebViews views(java);
        testing_support::LogCapture log;
        const auto view = views.Create({}, {});
        std::vector<std::optional<std::string>> answers;
        // Without a panel this makes no Java call and adds no second error line, as the counts
        // below show.
        view->LoadUrl("https://example.com/");
        view->EvaluateScript("1", [&](std::optional<std::string> value) { answers.push_back(value); });
        // The missing value is not handed over inside EvaluateScript, so callers see the same
        // order of events with or without a panel.
        EXPECT_TRUE(answers.empty());
        views.Pump();
        EXPECT_EQ(answers, std::vector<std::optional<std::string>>{std::nullopt});
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(java.calls.size(), hasActivity ? 1u : 0u);  // the request for a panel only
    }
}

}  // namespace
}  // namespace engine
