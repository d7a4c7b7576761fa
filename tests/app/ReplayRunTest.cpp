// Recording and replaying through the real program: a replay plays its run again to the
// same trace and end state, a failed run leaves one unasked, and a replay that does not
// fit this build or is damaged is refused with one line, unplayed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/replay/Replay.h"
#include "support/TempDirectory.h"

namespace app {
namespace {

// Binary mode keeps the bytes as they are on disk, which matters because replay files are read
// through here as well as traces. A file that cannot be opened comes back as an empty string, not
// as an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before the
// program is started on the file. Opening truncates, so a shorter replay leaves no tail of a
// longer one written earlier under the same name.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// GoogleTest builds a new fixture for each test, so the folder and the recording last for one
// test. A test that calls Recorded() makes its own run, and repeated calls within that test reuse
// it.
class ReplayRunTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const char* name) const { return dir.Path() / name; }
    // One recorded autopilot run of level 1, shared by the cases that alter it.
    const std::filesystem::path& Recorded() {
        // The path is set before the run, so a recording that fails is reported once and not tried
        // again. The EXPECT does not stop the caller, which still gets the path.
        if (recorded_.empty()) {
            recorded_ = Path("run.replay");
            const ProgramRun run = RunGame("--headless --seed 7 --data-dir " + Path("data").string() +
                                               " --autopilot --record " + recorded_.string() + " --trace " +
                                               Path("recorded.jsonl").string(),
                                           120);
            EXPECT_EQ(run.status, 0) << run.output;
        }
        return recorded_;
    }

    testing_support::TempDirectory dir;
    std::filesystem::path recorded_;
};

TEST_F(ReplayRunTest, ARecordedRunReplaysToTheSameTraceAndEndState) {
    // Recorded() is evaluated while the command is being built, so the recording has finished, and
    // recorded.jsonl is written, before the replay starts.
    const ProgramRun replayed =
        RunGame("--headless --replay " + Recorded().string() + " --trace " + Path("replayed.jsonl").string(), 120);
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    // The run clears level 1, and the end state then names level 2 as the current one.
    EXPECT_NE(replayed.output.find("phase-runner: the replay ended as recorded: {\"level\":2,\"result\":\"clear\""),
              std::string::npos)
        << replayed.output;
    const std::string trace = ReadText(Path("recorded.jsonl"));
    // Two missing traces would both read as empty and compare equal, so the recorded one must
    // first be shown to have real content.
    EXPECT_GT(trace.size(), 1000u);
    EXPECT_EQ(ReadText(Path("replayed.jsonl")), trace);

    // The same replay as a link, whole, in a text file.
    const std::string bytes = ReadText(Recorded());
    // DecodeReplay takes bytes, not text, so the string is copied into a vector. The decoded
    // replay is then turned into link text, which must carry the whole run without the original
    // file.
    const auto decoded = engine::DecodeReplay(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(decoded.replay) << decoded.error;
    std::ofstream(Path("link.txt")) << "http://127.0.0.1:8080/#replay=" << engine::ReplayLinkText(*decoded.replay) << "\n";
    const ProgramRun linked = RunGame("--headless --replay " + Path("link.txt").string(), 120);
    EXPECT_EQ(linked.status, 0) << linked.output;
    EXPECT_NE(linked.output.find("phase-runner: the replay ended as recorded: "), std::string::npos) << linked.output;
}

TEST_F(ReplayRunTest, AFailedScriptLeavesItsReplayBesideItsTraceAndAGoodRunNone) {
    // The last tap names a button that does not exist, so the run fails after it has already fed
    // input worth replaying. The good script is the same without that line.
    std::ofstream(Path("bad.txt")) << "wait 1\ntap PlayButton\nwait 2\ntap NoSuchButton\n";
    std::ofstream(Path("good.txt")) << "wait 1\ntap PlayButton\nwait 2\n";
    const std::string common = "--headless --seed 3 --data-dir " + Path("data").string();
    const ProgramRun failed = RunGame(common + " --script " + Path("bad.txt").string() + " --trace " +
                                          Path("bad.jsonl").string(),
                                      30);
    EXPECT_EQ(failed.status, 1) << failed.output;
    // The name is the whole trace name with .replay added, so bad.jsonl gives bad.jsonl.replay and
    // the trace's own extension stays.
    const auto beside = Path("bad.jsonl.replay");
    EXPECT_NE(failed.output.find("phase-runner: the failed run's replay is in " + beside.string()), std::string::npos)
        << failed.output;
    // A replay is judged by whether it ends as recorded, so replaying the failed run exits 0
    // although the run itself exited 1.
    const ProgramRun replayed = RunGame("--headless --replay " + beside.string(), 30);
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("ended as recorded"), std::string::npos) << replayed.output;

    const ProgramRun good = RunGame(common + " --script " + Path("good.txt").string() + " --trace " +
                                        Path("good.jsonl").string(),
                                    30);
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_FALSE(std::filesystem::exists(Path("good.jsonl.replay")));
}

TEST_F(ReplayRunTest, AReplayThatDoesNotFitOrIsDamagedIsRefusedWithOneLineUnplayed) {
    const std::string bytes = ReadText(Recorded());
    const std::vector<std::uint8_t> good(bytes.begin(), bytes.end());
    engine::Replay replay = *engine::DecodeReplay(good).replay;
    // Each change is made on a copy, so the cases do not add up. Encoding again gives a
    // well-formed file, which is why these cases expect a message about the changed field and not
    // "damaged or truncated".
    const auto altered = [&](auto change) {
        engine::Replay copy = replay;
        change(copy);
        return engine::EncodeReplay(copy);
    };
    std::vector<std::uint8_t> flipped = good;
    // One bit of the middle byte changes and the length stays the same, so the damage has to be
    // noticed from the content, unlike in the truncated case.
    flipped[flipped.size() / 2] ^= 0x10;
    // A '*' in `line` stands for the replay's path, known only once the file is written. Status 2
    // means refused before playing, and 1 means played to a different end.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* line;
        int status;
    };
    const Case cases[] = {
        {"another version", altered([](engine::Replay& r) { r.gameVersion = "0.0.1-old"; }),
         "will not play the replay '*': it was recorded by version 0.0.1-old, and this is version", 2},
        {"other content", altered([](engine::Replay& r) { r.contentHash ^= 1; }),
         "will not play the replay '*': it was recorded with other content", 2},
        {"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)},
         "cannot play the replay '*': damaged or truncated", 2},
        {"a flipped byte", flipped, "cannot play the replay '*': damaged or truncated", 2},
        {"not a replay", {'{', '}', '\n', 0, 0, 0, 0, 0, 0}, "cannot play the replay '*': not a replay: neither a replay file nor a replay link", 2},
        // Well formed, but its run ends elsewhere than it says: it was played, and differs.
        {"another end", altered([](engine::Replay& r) { r.endState = R"({"level":9})"; }),
         "the replay ended in another state than it was recorded in: {\"level\":2", 1},
    };
    for (const Case& c : cases) {
        const auto file = Path("altered.replay");
        WriteBytes(file, c.bytes);
        const ProgramRun run = RunGame("--headless --replay " + file.string() + " --trace " + Path("t.jsonl").string(), 60);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.output;
        std::string line = std::string("phase-runner: ") + c.line;
        // The last case has no '*', as its message does not name the file, and its line is left as
        // it is.
        if (const auto star = line.find('*'); star != std::string::npos) line.replace(star, 1, file.string());
        // rfind with position 0 can match only at the very start, so the message must be the first
        // thing printed.
        EXPECT_EQ(run.output.rfind(line, 0), 0u) << c.name << ": " << run.output;
        // A refusal is exactly one line. The case that is played is left out, since its run may
        // print more after the message.
        if (c.status == 2) {
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.name << ": " << run.output;
        }
    }
    // A hundred megabytes (sparse: nothing written) is refused unread.
    const auto huge = Path("huge.replay");
    // The file begins with a good replay, so its size is the one thing left to refuse it for.
    // Growing it to 100 << 20 gives the 104857600 bytes that the message quotes.
    WriteBytes(huge, good);
    std::filesystem::resize_file(huge, 100u << 20);
    const ProgramRun run = RunGame("--headless --replay " + huge.string(), 60);
    EXPECT_EQ(run.status, 2) << run.output;
    // The whole output is compared, so any additional line would fail the test.
    EXPECT_EQ(run.output, "phase-runner: cannot play the replay '" + huge.string() +
                              "': too large: 104857600 bytes, and a replay is at most 4 MB\n");
}

}  // namespace
}  // namespace app
