// The whole game, headless, through the real program: scripts, traces, the autopilot.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRoots.h"
#include "support/TempDirectory.h"

namespace app {
namespace {

// Starts the built game as a child process for each test and judges it by its exit status, its
// printed text, its trace and the files it leaves behind. A test writes a script or prepares
// assets in its own temporary folder, passes them to RunGame as arguments, then searches the trace
// with Find and the output with Count. The trace holds one JSON event per line, and its frame
// numbers let tests measure delays exactly. The run must be over before its files are read.
struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// Every run has a limit of game time, so a run that never ends fails in seconds instead
// of holding the suite until ctest gives up. `shell` runs first in the same shell
// (limits, environment), then the program.
ProgramRun RunGame(const std::string& arguments, int maxSeconds, const std::string& shell = {}) {
    // The status stays -1 until the program has really exited, so a run that could not be started
    // fails a check for 0, 1 or 2.
    ProgramRun run;
    // The parts are joined with spaces and read by the shell as they stand. A prefix of plain
    // assignments such as "DISPLAY=" therefore reaches just this program, while a prefix made of
    // commands must bring its own closing semicolon. Paths in the arguments are not quoted, so
    // they must hold nothing the shell would split.
    const std::string command = shell + " " + std::string(PR_PHASE_RUNNER) + " " + arguments + " --max-seconds " +
                                std::to_string(maxSeconds) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // The pipe is read to its end before pclose, because a child that prints more than the pipe
    // holds would otherwise block and never exit.
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, so it has to be unpacked. A shell ended by a
    // signal has no exit code and is reported as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file that cannot be opened gives an empty trace. A line that is not complete JSON makes parse
// throw, which GoogleTest reports as a failure of the test, so a half-written last line does not
// go unnoticed.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

// A missing file reads as an empty string, the same as an empty one. Tests that compare two files
// therefore first assert that the runs which wrote them succeeded.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Matches do not overlap, since the search goes on behind the last match: "aa" is counted twice in
// "aaaa". The part must not be empty, or the search would stay at one place for ever.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The first event of a kind (and, if given, with that name), or null.
const nlohmann::json* Find(const std::vector<nlohmann::json>& trace, const std::string& event,
                           const std::string& name = {}, size_t from = 0) {
    // The search starts at an index, so a caller can skip events that came before a known point,
    // such as the title shown at the start of a run.
    for (size_t i = from; i < trace.size(); ++i) {
        if (trace[i]["event"] != event) continue;
        // Contact events are matched by their zone: the "zone" field stands in when an event has
        // no "name". An event with neither compares as empty and so never matches a given name.
        if (!name.empty() && trace[i].value("name", trace[i].value("zone", "")) != name) continue;
        // The pointer leads into the caller's vector. It holds while that vector lives and does
        // not grow, and its address can be compared with the elements to find the index.
        return &trace[i];
    }
    return nullptr;
}

class GameRunTest : public ::testing::Test {
protected:
    std::string Write(const char* name, const std::string& text) {
        const auto path = dir.Path() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Common() const { return "--headless --seed 7 --data-dir " + (dir.Path() / "data").string(); }
    // A folder of links to the game's assets, whose catalogue or settings a test can then
    // replace without touching the real ones. Returns --assets DIR.
    std::string Assets() {
        const auto assets = dir.Path() / "assets";
        const auto& roots = engine::AssetRoots::Get();
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(*root)) {
                if (!entry.is_regular_file()) continue;
                const auto link = assets / std::filesystem::relative(entry.path(), *root);
                std::filesystem::create_directories(link.parent_path());
                std::filesystem::remove(link);
                std::filesystem::create_symlink(entry.path(), link);
            }
        }
        return " --assets " + assets.string();
    }
    // The linked catalogue without the line of `address`.
    std::string CatalogueWithout(const std::string& address) const {
        std::string catalogue;
        std::ifstream in(dir.Path() / "assets" / "catalogue.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(address + " ", 0) != 0) catalogue += line + "\n";
        return catalogue;
    }
    void Replace(const std::string& asset, const std::optional<std::string>& text) {
        const auto file = dir.Path() / "assets" / asset;
        std::filesystem::remove(file);
        if (text) std::ofstream(file) << *text;
    }

    testing_support::TempDirectory dir;
};

TEST_F(GameRunTest, AnUnsteeredRunFailsAtAnObstacleAndTheTitleComesBack) {
    const std::string script = Write("play.txt",
                                     "wait 1\n"
                                     "tap PlayButton\n"
                                     "wait 60   # the run ends on the first obstacle it is not fit for\n"
                                     "tap BackToTitleButton\n"
                                     "wait 2\n");
    const auto tracePath = dir.Path() / "trace.jsonl";
    const ProgramRun run = RunGame(Common() + " --script " + script + " --trace " + tracePath.string(), 120);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto trace = ReadTrace(tracePath);

    ASSERT_TRUE(Find(trace, "view", "TitleView"));
    ASSERT_TRUE(Find(trace, "view", "MainView"));
    const nlohmann::json* running = Find(trace, "actor");
    ASSERT_TRUE(Find(trace, "camera", "Player"));
    ASSERT_TRUE(running);
    const nlohmann::json* stop = nullptr;
    // There is no break, so the last Idle event wins. Events of the first frame are left out, as
    // an actor idle at the start has not stopped.
    for (const auto& e : trace)
        if (e["event"] == "actor" && e["state"] == "Idle" && e["frame"] > 1) stop = &e;
    ASSERT_TRUE(stop) << "the actor never stopped";
    const nlohmann::json* dialog = Find(trace, "dialog-open", "HcgResultModal");
    ASSERT_TRUE(dialog);
    // The failure dialog one second after the hit.
    EXPECT_EQ(dialog->at("frame").get<int>() - stop->at("frame").get<int>(), 60);
    const nlohmann::json* result = Find(trace, "result");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->at("text"), "Failed");
    // Back on a title that shows the level still to play.
    size_t afterDialog = 0;
    // Find returns a pointer, while a search from a given point needs an index. Without it the
    // title search below would be satisfied by the title shown before the run began.
    for (size_t i = 0; i < trace.size(); ++i)
        if (&trace[i] == dialog) afterDialog = i;
    EXPECT_TRUE(Find(trace, "dialog-closed", "HcgResultModal", afterDialog));
    const nlohmann::json* title = Find(trace, "view", "TitleView", afterDialog);
    ASSERT_TRUE(title);
    // The record in its exact stored form, under the key of the build's environment.
    const auto stored = nlohmann::json::parse(ReadText(dir.Path() / "data" / "prefs.json"));
    std::string record;
    // The key starts with the environment's name, which the test does not know, so the record is
    // found by its ending. The value is itself JSON kept as a string, and is compared as text,
    // field order included.
    for (const auto& [key, value] : stored.items())
        if (key.ends_with("_HcgPlayerData")) record = value.get<std::string>();
    // The run's coins are the dialog's reward, credited; nobody steered, so the hint stays.
    const std::string score = std::to_string(result->at("score").get<int>());
    EXPECT_EQ(record, "{\"level\":1,\"highScore\":" + score + ",\"coin\":" + score + ",\"hasSteered\":false}");
}

TEST_F(GameRunTest, WithoutADisplayTheWindowedGameSaysOneLineWithTheWayToPlayWithoutAWindow) {
    // Common() is not used here because it would add --headless, and the windowed start is what is
    // tested. The empty variables hide any display of the machine running the tests.
    const ProgramRun run = RunGame("--data-dir " + (dir.Path() / "data").string(), 5,
                                   "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(Count(run.output, "\n"), 1u) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless --autopilot"), std::string::npos) << run.output;
}

TEST_F(GameRunTest, TheSameScriptAndSeedGiveTheSameTrace) {
    const std::string script = Write("play.txt", "wait 0.5\ntap PlayButton\nwait 20\n");
    const auto first = dir.Path() / "first.jsonl";
    const auto second = dir.Path() / "second.jsonl";
    ASSERT_EQ(RunGame(Common() + " --script " + script + " --trace " + first.string(), 60).status, 0);
    // Progress stored by the first run would change the start of the second, so both begin without
    // a data folder. The trace files lie outside it and survive.
    std::filesystem::remove_all(dir.Path() / "data");
    ASSERT_EQ(RunGame(Common() + " --script " + script + " --trace " + second.string(), 60).status, 0);
    EXPECT_EQ(ReadText(first), ReadText(second));
}

TEST_F(GameRunTest, TheAutopilotClearsLevelOneWithTheGoalAndFinishShots) {
    const auto tracePath = dir.Path() / "trace.jsonl";
    const ProgramRun run = RunGame(Common() + " --autopilot --trace " + tracePath.string(), 120);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 1: clear, score "), std::string::npos) << run.output;
    const auto trace = ReadTrace(tracePath);
    ASSERT_TRUE(Find(trace, "camera", "Goal"));
    ASSERT_TRUE(Find(trace, "camera", "FinishCamera"));
    const nlohmann::json* finish = Find(trace, "contact", "FinishArea");
    const nlohmann::json* banner = Find(trace, "banner");
    ASSERT_TRUE(finish && banner);
    // Two seconds at 60 frames each: a finish contact in frame 1000 must give a banner in frame
    // 1120.
    EXPECT_EQ(banner->at("frame").get<int>() - finish->at("frame").get<int>(), 120);
    // rfind with position 0 can match at the very start or not at all, so this is a test for a
    // prefix. The rest of the banner's text is left open.
    EXPECT_EQ(banner->at("text").get<std::string>().rfind("Clear!\n", 0), 0u);
    const nlohmann::json* level = nullptr;
    // The last level event is kept, which is the one after the clear; the level to play next is
    // then 2.
    for (const auto& e : trace)
        if (e["event"] == "level") level = &e;
    EXPECT_EQ(level->at("value"), 2);
}

// The trace hears the run: every coin picked up shows as the score of that frame, every
// gate's temperature as the phase at the end of its frame.
TEST_F(GameRunTest, TheTraceShowsTheScoreOfEachCoinAndTheTemperatureOfEachGate) {
    const auto tracePath = dir.Path() / "trace.jsonl";
    ASSERT_EQ(RunGame(Common() + " --autopilot --trace " + tracePath.string(), 120).status, 0);
    const auto trace = ReadTrace(tracePath);
    int coins = 0, gates = 0;
    double score = -1, temperature = -1000;
    int checkedFrame = -1;
    double expectedScore = -1, expectedTemperature = -1000;
    // The comparison waits for the end of the contact's frame, because score and phase events of
    // that frame may follow the contact in the trace. If the third coin is met in frame 100, the
    // expected score becomes 3, and it is compared when the first event of another frame arrives.
    auto checkFrameEnd = [&] {
        // A frame of -1 means no contact is waiting to be checked, so frames without a coin or
        // gate pass through without a comparison.
        if (checkedFrame < 0) return;
        EXPECT_EQ(score, expectedScore) << "frame " << checkedFrame;
        EXPECT_EQ(temperature, expectedTemperature) << "frame " << checkedFrame;
        checkedFrame = -1;
    };
    for (const auto& e : trace) {
        const int frame = e["frame"].get<int>();
        // This must run before the event's own values are taken over. Otherwise a score from the
        // new frame would be compared with what the old frame was expected to show.
        if (frame != checkedFrame) checkFrameEnd();
        if (e["event"] == "score") score = e["value"].get<double>();
        if (e["event"] == "phase") temperature = e["value"].get<double>();
        if (e["event"] != "contact") continue;
        if (e["zone"] == "ScoreArea") {
            ++coins;
            checkedFrame = frame;
            // Each coin is worth one point, so the score must equal the number of coins met so
            // far. The temperature is expected to stay as it was at the contact.
            expectedScore = coins;
            expectedTemperature = temperature;
        } else if (e["zone"] == "SuperTempArea") {
            ++gates;
            checkedFrame = frame;
            expectedScore = score;
            // Dropping the first four characters, "Gate", leaves the signed number: "Gate-15"
            // becomes "-15" and so -15.
            expectedTemperature = std::stod(e["object"].get<std::string>().substr(4));  // "Gate-15"
        }
    }
    // No later event may follow the last contact's frame, so its check would otherwise be left
    // out.
    checkFrameEnd();
    // A trace without contacts would pass all the comparisons by making none, so the run must have
    // met at least one of each.
    EXPECT_GT(coins, 0);
    EXPECT_GT(gates, 0);
}

// Every level a player can reach soon must stay clearable: a piece that cannot be passed
// in any lane fails here.
TEST_F(GameRunTest, TheAutopilotClearsTheFirstFiftyLevels) {
    const ProgramRun run = RunGame(Common() + " --autopilot --levels 1-50", 3600);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("levels: 50 clear, 0 failed"), std::string::npos) << run.output;
}

TEST_F(GameRunTest, LevelValidationRepeatsItselfAndEachLevelHasItsOwnCourse) {
    const auto tracePath = dir.Path() / "trace.jsonl";
    const ProgramRun first = RunGame(Common() + " --autopilot --levels 1-3 --trace " + tracePath.string(), 300);
    std::filesystem::remove_all(dir.Path() / "data");
    const ProgramRun second = RunGame(Common() + " --autopilot --levels 1-3", 300);
    ASSERT_EQ(first.status, 0) << first.output;
    // One run writes a trace and the other does not, so equal output also shows that tracing
    // changes nothing that is printed.
    EXPECT_EQ(first.output, second.output);
    // The zones met in each level, in order, differ from level to level.
    std::vector<std::string> courses(1);
    for (const auto& e : ReadTrace(tracePath)) {
        if (e["event"] == "contact") courses.back() += e["object"].get<std::string>() + " ";
        // A banner closes a level and opens an empty course for the next. Three cleared levels
        // thus give four entries, the last for whatever follows the third banner.
        if (e["event"] == "banner") courses.emplace_back();
    }
    ASSERT_GE(courses.size(), 3u);
    EXPECT_NE(courses[0], courses[1]);
    EXPECT_NE(courses[1], courses[2]);
    EXPECT_NE(courses[0], courses[2]);
}

TEST_F(GameRunTest, SteeringIntoTheWrongGateFailsAtThatFenceWall) {
    const auto tracePath = dir.Path() / "trace.jsonl";
    const ProgramRun run = RunGame(Common() + " --autopilot --wrong-gate-before 1 --trace " + tracePath.string(), 120);
    // A failed level makes an autopilot run exit with 1, whereas a script that plays into an
    // obstacle, as in the first test, still ends with 0.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("level 1: failed at FenceWall ("), std::string::npos) << run.output;
    const auto trace = ReadTrace(tracePath);
    const nlohmann::json* hit = Find(trace, "contact", "FenceWall");
    const nlohmann::json* dialog = Find(trace, "dialog-open", "HcgResultModal");
    ASSERT_TRUE(hit && dialog);
    EXPECT_EQ(dialog->at("frame").get<int>() - hit->at("frame").get<int>(), 60);
}

// A fast tap on a touch screen, or a slow frame, brings a press and its release in one
// frame: they are a click on what is under them, whatever came before.
TEST_F(GameRunTest, APressAndReleaseInOneFrameCloseTheInformationDialog) {
    const std::pair<const char*, const char*> before[] = {
        {"nothing", ""},
        {"a tap on a link", "tap TermButton\nwait 0.5\n"},
        {"a held press on the dialog", "press 540 900\nframes 3\nrelease\nwait 0.5\n"},
    };
    for (const auto& [what, commands] : before) {
        // No "frames" or "wait" stands between the final press and release, which puts both into
        // one frame. The held press among the earlier commands has "frames 3" between them, so it
        // spans several.
        const std::string script = Write("tap.txt", std::string("wait 1\ntap AppInfoButton\nwait 1\n") + commands +
                                                        "press 20 940\nrelease\nwait 1\n");
        const auto tracePath = dir.Path() / "trace.jsonl";
        const ProgramRun run =
            RunGame(Common() + " --script " + script + " --trace " + tracePath.string(), 10);
        ASSERT_EQ(run.status, 0) << run.output;
        const auto trace = ReadTrace(tracePath);
        ASSERT_TRUE(Find(trace, "dialog-open", "HcgAppInfoModal")) << what;
        EXPECT_TRUE(Find(trace, "dialog-closed", "HcgAppInfoModal")) << "after " << what;
    }
}

TEST_F(GameRunTest, BadCommandLinesAndScriptsStopWithOneClearMessage) {
    const std::string bad = Write("bad.txt", "wait 1\nfly 3\n");
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"--headless --script /nonexistent/script.txt", "cannot read the script: cannot open /nonexistent/script.txt"},
        {"--headless --script " + bad, "line 2: unknown command 'fly'"},
        {"--headless --seed x", "--seed needs a whole number"},
        {"--headless --max-seconds nan", "--max-seconds needs a finite positive number"},
        // Not a file: a folder read as empty, a device read for ever.
        {"--headless --script " + dir.Path().string(), "is not a regular file"},
        {"--headless --script /dev/zero", "cannot read /dev/zero: it is not a regular file"},
        {"--headless --autopilot --script " + Write("feed.txt", "wait 1\npress 10 10\n"),
         "line 2: 'press' feeds input, which beside --autopilot would fight the autopilot's own"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunGame(c.arguments, 10);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(GameRunTest, TappingAButtonThatIsNotShownStopsTheScript) {
    const std::string script = Write("tap.txt", "wait 1\ntap PlayAgainButton\n");
    const ProgramRun run = RunGame(Common() + " --script " + script, 10);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: no button named 'PlayAgainButton' is shown"), std::string::npos) << run.output;
}

TEST_F(GameRunTest, AWebPanelUrlThatWouldRunCodeIsRefusedBeforeTheRunStarts) {
    for (const char* url : {"javascript:alert(1)", "DATA:text/html,x", "blob:https://example.com/1"}) {
        const std::string script = Write("panel.txt", std::string("wait 1\nwebpanel ") + url + "\n");
        const ProgramRun run = RunGame(Common() + " --script " + script, 10);
        EXPECT_EQ(run.status, 2) << url;
        EXPECT_NE(run.output.find("line 2: a "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(": URL would run code made by the URL's writer in the game"), std::string::npos) << run.output;
    }
}

TEST_F(GameRunTest, ADataFolderThatCannotKeepProgressStopsAHeadlessRunWithOneLine) {
    Write("a-file", "x");
    const struct {
        const char* name;
        std::string folder;
        std::string shell;
    } cases[] = {
        {"a file", (dir.Path() / "a-file").string(), ""},
        {"under a file", (dir.Path() / "a-file" / "data").string(), ""},
        {"a name too long", (dir.Path() / std::string(300, 'n')).string(), ""},
        // No file may grow: as good as a full disk.
        {"a full disk", (dir.Path() / "full").string(), "trap '' XFSZ; ulimit -f 0;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the full disk the shell sets a file size limit of zero and ignores XFSZ. The program
        // inherits both, so a write to a file fails with an error instead of killing it. Its
        // output still arrives, since the limit does not apply to a pipe.
        const ProgramRun run = RunGame("--headless --autopilot --data-dir " + c.folder, 120, c.shell);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(Count(run.output, "phase-runner: progress will not be kept: "), 1u) << run.output;
        // The run must stop before a level is played, so no result line may appear.
        EXPECT_EQ(run.output.find("level 1:"), std::string::npos) << run.output;
    }
}

// The folder passes its check, then every save fails (the stored file has grown past
// what may be written): the clear is played and printed, but the run must not exit 0.
TEST_F(GameRunTest, ARunWhoseProgressCouldNotBeSavedExitsNonZeroAndSaysSoOnce) {
    std::filesystem::create_directories(dir.Path() / "data");
    // The 8000 padding characters exceed the limit of 4 blocks, which is 2048 or 4096 bytes
    // depending on the shell's block size. A small test file still fits, but the stored file with
    // its padding can no longer be written whole.
    Write("data/prefs.json", "{\"padding\":\"" + std::string(8000, 'p') + "\"}");
    const ProgramRun run = RunGame(Common() + " --autopilot", 120, "trap '' XFSZ; ulimit -f 4;");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 1: clear"), std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output, "storage: not saved"), 1u) << run.output;
}

TEST_F(GameRunTest, ATraceThatCannotBeWrittenEndsTheRunNonZero) {
    const std::string script = Write("wait.txt", "wait 2\n");
    // On Linux /dev/full opens normally and then refuses each write as if the disk were full, so
    // the error comes up while writing and not at the start.
    const ProgramRun run = RunGame(Common() + " --script " + script + " --trace /dev/full", 10);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(Count(run.output, "cannot write the trace '/dev/full': No space left on device"), 1u) << run.output;
}

TEST_F(GameRunTest, ARunCutOffByMaxSecondsSaysWhatWasLeftUnfinished) {
    const std::string script = Write("long.txt", "wait 100\n");
    const struct {
        std::string arguments;
        int limit;
        const char* message;
    } cases[] = {
        {" --autopilot", 2, "stopped by --max-seconds 2 before the autopilot had finished"},
        {" --script " + script, 1, "stopped by --max-seconds 1 before the script had finished"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunGame(Common() + c.arguments, c.limit);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(Count(run.output, c.message), 1u) << run.output;
    }
    // With neither autopilot nor script there is nothing to leave unfinished, so reaching the
    // limit is the normal end: status 0 and no output.
    const ProgramRun plain = RunGame(Common(), 1);
    EXPECT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(plain.output, "");
}

// The pause dialog holds game time, not the run's own clock: a script still waits out its
// seconds behind it, and --max-seconds still ends a run left paused. `timeout` is the
// limit of a run whose own limit does not hold.
TEST_F(GameRunTest, AScriptsWaitsAndTheTimeLimitGoOnBehindThePauseDialog) {
    const std::string paused = "wait 1\ntap PlayButton\nwait 1.5\ntap PauseButton\n";
    const struct {
        const char* name;
        std::string script;
        int limit;
        int status;
        const char* message;
    } cases[] = {
        {"waits", paused + "wait 1\nquit\n", 30, 0, ""},
        {"cut off", paused + "wait 100\n", 6, 1, "stopped by --max-seconds 6 before the script had finished"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunGame(Common() + " --script " + Write("paused.txt", c.script), c.limit, "timeout 60");
        EXPECT_EQ(run.status, c.status) << run.output;
        if (*c.message) {
            EXPECT_EQ(Count(run.output, c.message), 1u) << run.output;
        }
    }
}

// Without the dialog templates the game must stay playable: "i" says it cannot open its
// dialog (which fails the run, though it goes on), and a failed run goes back to the title
// instead of waiting on a dialog that never comes, which the autopilot reports as a failure.
TEST_F(GameRunTest, WithoutTheDialogTemplatesTheGameStaysUsableAndSaysSo) {
    const std::string assets = Assets();
    std::string audioOnly;
    {
        std::ifstream in(dir.Path() / "assets" / "catalogue.txt");
        for (std::string line; std::getline(in, line);)
            if (line.find("ModalPrefab") == std::string::npos) audioOnly += line + "\n";
    }
    const std::string script = Write("info.txt", "wait 1\ntap AppInfoButton\nwait 1\ntap PlayButton\nwait 1\n");
    // A catalogue that loads but lacks the dialogs' lines is said at start-up too, once.
    const struct {
        const char* name;
        std::optional<std::string> catalogue;
        bool loads;
    } cases[] = {
        {"missing", std::nullopt, false},
        {"empty", "", true},
        {"damaged", "HcgResultModal Template\n", false},
        {"no dialog label", audioOnly, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Replace("catalogue.txt", c.catalogue);
        std::filesystem::remove_all(dir.Path() / "data");
        const ProgramRun tapped = RunGame(Common() + assets + " --script " + script, 30);
        EXPECT_EQ(tapped.status, 1) << tapped.output;
        EXPECT_EQ(Count(tapped.output, "HcgAppInfoModalが見つかりません"), 1u) << tapped.output;
        EXPECT_EQ(Count(tapped.output, "callback failed: onClick of AppInfoButton"), 1u) << tapped.output;
        EXPECT_EQ(Count(tapped.output, "the catalogue lists no \"ModalPrefab\" template for the dialogs HcgResultModal, "
                                       "HcgAppInfoModal,"),
                  c.loads ? 1u : 0u)
            << tapped.output;

        const ProgramRun failed = RunGame(Common() + assets + " --autopilot --wrong-gate-before 1", 120);
        EXPECT_EQ(failed.status, 1) << failed.output;
        EXPECT_EQ(Count(failed.output, "callback failed: result dialog of RunPresenter"), 1u) << failed.output;
        EXPECT_NE(failed.output.find("level 1: failed at FenceWall ("), std::string::npos) << failed.output;
        EXPECT_EQ(failed.output.find("stopped by --max-seconds"), std::string::npos) << failed.output;
    }
}

// A dialog that the game registers but the catalogue does not list is found at start-up,
// not when someone first opens it: one line, and the run fails though nothing opened it.
TEST_F(GameRunTest, ADialogMissingFromTheCatalogueIsNamedAtStartUpAndFailsTheRun) {
    const std::string assets = Assets();
    Replace("catalogue.txt", CatalogueWithout("HcgPauseModal"));
    const ProgramRun run = RunGame(Common() + assets + " --script " + Write("quit.txt", "wait 0.5\nquit\n"), 30);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output,
              "[error] assets: the catalogue lists no \"ModalPrefab\" template for the dialog HcgPauseModal, "
              "which cannot be opened\n")
        << run.output;
}

// The information dialog's template alone is missing: tapping "i" throws out of the button.
// The throw is said once, the run goes on to the end of its script and trace, keeps what it
// stored (the volume the script set), and exits non-zero.
TEST_F(GameRunTest, ACallbackThatThrowsFailsTheRunWhichStillPlaysOnTracesAndKeepsItsProgress) {
    const std::string assets = Assets();
    Replace("catalogue.txt", CatalogueWithout("HcgAppInfoModal"));
    const std::string script =
        Write("info.txt", "wait 1\ntap AppInfoButton\nwait 1\ntap VolumeButton\nwait 0.5\ntap PlayButton\nwait 2\n");
    const auto tracePath = dir.Path() / "trace.jsonl";
    const ProgramRun run = RunGame(Common() + assets + " --script " + script + " --trace " + tracePath.string(), 30);

    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(Count(run.output, "callback failed: "), 1u) << run.output;
    EXPECT_EQ(Count(run.output,
                    "[error] callback failed: onClick of AppInfoButton (Ostrel::IgnoreDoubleTapButton) threw "
                    "Ostrel::ModalPickError: Ostrel::HcgAppInfoModalが見つかりません\n"),
              1u)
        << run.output;
    EXPECT_EQ(Count(run.output, "phase-runner: the run failed: 1 callback threw\n"), 1u) << run.output;
    const auto trace = ReadTrace(tracePath);
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(),
                            [](const nlohmann::json& e) { return e["event"] == "volume" && e["level"] == 0; }))
        << "the taps after the throw still land";
    EXPECT_TRUE(Find(trace, "view", "MainView"));
    ASSERT_FALSE(trace.empty());
    EXPECT_GE(trace.back()["t"].get<double>(), 3.5) << "the trace runs to the end of the script";
    EXPECT_NE(ReadText(dir.Path() / "data" / "prefs.json").find("-AudioVolume\":0"), std::string::npos);
}

// A headless run stopped by a signal (a terminal closed, an interrupt, a kill) ends its
// loop, keeps what it stored and exits non-zero.
TEST_F(GameRunTest, AHeadlessRunStoppedByASignalKeepsItsProgressAndSaysSo) {
    const std::string script = Write("long.txt", "wait 0.5\ntap VolumeButton\nwait 100000\n");
    for (const char* signal : {"TERM", "INT", "HUP"}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(dir.Path() / "data");
        const std::string trace = (dir.Path() / "trace.jsonl").string();
        std::filesystem::remove(trace);
        // The outer timeout is the time limit should the signal be ignored. The signal comes
        // once the trace shows the volume turned off (at most 20 s of waiting).
        const std::string command = "timeout -s KILL 30 " + std::string(PR_PHASE_RUNNER) + " " + Common() +
                                    " --script " + script + " --trace " + trace + " --max-seconds 200000 > " +
                                    (dir.Path() / "out.txt").string() + " 2>&1 & pid=$!; for i in $(seq 200); do " +
                                    "grep -q '\"event\":\"volume\",\"level\":0' " + trace +
                                    " 2>/dev/null && break; sleep 0.1; done; kill -" + signal + " $pid; wait $pid";
        const int status = std::system(command.c_str());
        const std::string output = ReadText(dir.Path() / "out.txt");
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 1) << output;
        EXPECT_EQ(Count(output, "phase-runner: the run stopped: interrupted by a signal\n"), 1u) << output;
        EXPECT_NE(ReadText(dir.Path() / "data" / "prefs.json").find("-AudioVolume\":0"), std::string::npos);
    }
}

// Without a web view a page never loads: the script is refused before the run, not left waiting.
TEST_F(GameRunTest, AHeadlessScriptWithAWebPanelLineIsRefusedAtOnce) {
    for (const char* line : {"webpanel http://127.0.0.1:9/panel.html", "webpanel-js document.title"}) {
        SCOPED_TRACE(line);
        const std::string script = Write("panel.txt", std::string("wait 0.5\n") + line + "\nquit\n");
        const ProgramRun run = RunGame(Common() + " --script " + script, 30);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(Count(run.output, "\n"), 1u) << run.output;
        EXPECT_NE(run.output.find(script + ": line 2: '" + std::string(line).substr(0, std::string(line).find(' ')) +
                                  "' needs a web view"),
                  std::string::npos)
            << run.output;
    }
}

TEST_F(GameRunTest, ABrokenAppSettingIsNamedAndAHeadlessRunEndsWithinSeconds) {
    const std::string assets = Assets();
    const struct {
        const char* name;
        const char* text;
        const char* problem;
    } cases[] = {
        {"not JSON", "{\"environment\": ", "is not valid JSON"},
        {"empty", "", "is not valid JSON"},
        {"missing", nullptr, "settings asset \"AppSetting\" not found"},
        {"no views", R"({"environment":"Production","multiTouchEnabled":false,"viewPrefabs":[],"termsOfService":"",
                        "privacy":"","license":"","faq":""})",
         "lists no views"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null text stands for a missing file and an empty one for an empty file; turning null
        // into an empty optional keeps the two apart for Replace.
        Replace("settings/AppSetting.json", c.text ? std::optional<std::string>(c.text) : std::nullopt);
        for (const char* mode : {"", " --autopilot"}) {
            // A plain headless run lasts 10 s, as long as a start may take.
            const ProgramRun run = RunGame(Common() + assets + mode, *mode ? 300 : 10);
            EXPECT_EQ(run.status, 2) << run.output;
            EXPECT_NE(run.output.find("AppSetting"), std::string::npos) << run.output;
            EXPECT_EQ(Count(run.output, c.problem), 1u) << run.output;
            EXPECT_EQ(Count(run.output, "no screen opened within 10 s"), 1u) << run.output;
        }
    }
}

// Validating levels must never touch the player's own progress.
TEST_F(GameRunTest, LevelValidationWithoutADataFolderLeavesTheStoredProgressAlone) {
    const auto home = dir.Path() / "home";
    std::filesystem::create_directories(home / ".local/share/phase-runner");
    std::string stored = "{";
    // The test does not know the build's environment, so the same record is stored under all three
    // names. The backslashes stay in the raw string, because the record is a JSON text inside a
    // JSON string.
    for (const char* environment : {"Develop", "Staging", "Production"})
        stored += std::string(stored.size() > 1 ? "," : "") + "\"" + environment +
                  R"(_HcgPlayerData":"{\"level\":50,\"highScore\":9,\"coin\":4}")";
    stored += "}";
    Write("home/.local/share/phase-runner/prefs.json", stored);
    // No --data-dir is given, as the choice of folder is under test. Empty XDG variables count as
    // unset, so the player's folder is the one under HOME that was filled above.
    const ProgramRun run = RunGame("--headless --seed 7 --autopilot --levels 1-2", 600,
                                   "HOME=" + home.string() + " XDG_DATA_HOME= XDG_CACHE_HOME=");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("levels: 2 clear, 0 failed"), std::string::npos) << run.output;
    // The file is compared as a whole, so even rewriting it with the same values in another form
    // would fail.
    EXPECT_EQ(ReadText(home / ".local/share/phase-runner/prefs.json"), stored);
    const std::string said = "level validation keeps its progress in ";
    const size_t at = run.output.find(said);
    ASSERT_NE(at, std::string::npos) << run.output;
    // The folder's path is the text between the announcement and the next comma. Taking it from
    // the output lets the test check that this very folder is gone once the run is over.
    const std::string folder = run.output.substr(at + said.size(), run.output.find(',', at) - at - said.size());
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

}  // namespace
}  // namespace app
