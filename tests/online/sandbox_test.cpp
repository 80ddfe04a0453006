// The game's side against a scratch server of its own (scripts/online-sandbox): real games'
// replays, sent by the command and by the queue, through restarts and a server that was away.
#include <gtest/gtest.h>

#include "core/online_scores.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "tests/online/online_test_util.h"

namespace pi::test {
namespace {

using namespace std::chrono_literals;

// The script's path is quoted here once, so callers can append a verb and its arguments directly.
std::string Sandbox() { return Quoted(PI_SANDBOX); }

// One server serves every test of the suite, so what one test sends is still in the table when the
// next one looks. The checks therefore count a particular id or name, not the size of the table,
// and each test plays a game number of its own (21, 22, 23).
class OnlineSandbox : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir;
        // An empty port leaves the choice of port to the script; the address it settled on is read
        // back into url_.
        StartServer("");
    }
    static void TearDownTestSuite() {
        // The stop command needs the path that dir_ holds, so it has to run before the delete.
        RunCommand(Sandbox() + " stop " + Quoted(*dir_ / "sb"));
        delete dir_;
        dir_ = nullptr;
    }
    static void StartServer(const std::string& port) {
        // The variable assignment in front of the command applies to this one command only, not to
        // the test process.
        const Ran started = RunCommand("POOPISLAND_SERVER=" + Quoted(PI_SERVER) + " " + Sandbox() + " start " +
                                       Quoted(*dir_ / "sb") + " " + port);
        // A failed ASSERT leaves only this helper, with url_ as it was; the caller carries on.
        ASSERT_EQ(started.exit, 0) << started.out;
        url_ = started.out.substr(started.out.rfind("http://"));
        while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r')) url_.pop_back();
    }
    static std::string Bin() { return PI_BINARY; }
    // Lines of `online top` for a stage that hold `text`.
    static int TopLinesWith(int stage, const std::string& text) {
        const Ran top =
            RunCommand(Bin() + " online top --stage " + std::to_string(stage) + " --limit 100 --server " + url_);
        // The function returns a value, so it can't use ASSERT; a failed command is reported and
        // the count goes on over whatever was printed.
        EXPECT_EQ(top.exit, 0) << top.out;
        int n = 0;
        // This counts occurrences, so it equals the number of lines only for a text that stands
        // once on a line.
        for (std::size_t at = top.out.find(text); at != std::string::npos; at = top.out.find(text, at + 1)) ++n;
        return n;
    }
    void SetUp() override {
        // The store is installed before a test body builds its Engine, and the setting is on, so
        // nothing is held back for want of consent.
        SetPrefs(&record_);
        record_.SetInt(keys::ONLINE_SCORES, 1);
    }
    // The global pointer is cleared while record_ still exists, since record_ dies with the
    // fixture.
    void TearDown() override { SetPrefs(nullptr); }
    // Runs only the EndFrame of the online system, not whole engine frames, and tests the
    // condition after each one. Returns false once the limit has passed; the short sleep keeps the
    // wait from spinning.
    static bool FramesUntil(OnlineScores& online, const std::function<bool()>& until, std::chrono::seconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            online.EndFrame();
            if (until()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    static ScratchDir* dir_;
    static std::string url_;
    KeyValueStore record_;
};

ScratchDir* OnlineSandbox::dir_ = nullptr;
std::string OnlineSandbox::url_;

TEST_F(OnlineSandbox, ARealGamesReplayIsAcceptedOnceListedAndATamperedOneRefusedWithItsReason) {
    ScratchDir dir;
    const std::string store = dir / "game21/record.db";
    // The name is stored before the game is played. Its Korean letters check that text outside
    // ASCII survives the way to the table and back.
    ASSERT_EQ(RunCommand(Bin() + " prefs set NICK_NAME string 'Sandbox Kim 김' --store " + Quoted(store)).exit, 0);
    const std::vector<std::uint8_t> replay = PlayOneGame(dir, 21);
    ASSERT_FALSE(replay.empty());
    const std::string file = dir / "game21/replays/best.pireplay";

    const Ran sent = RunCommand(Bin() + " online submit " + Quoted(file) + " --server " + url_);
    ASSERT_EQ(sent.exit, 0) << sent.out;
    EXPECT_NE(sent.out.find("accepted: stage 1 score "), std::string::npos) << sent.out;
    // The id is the 64 characters after the last space; the fixed length leaves out the line end
    // that follows.
    const std::string id = sent.out.substr(sent.out.rfind(' ') + 1, 64);
    EXPECT_EQ(TopLinesWith(1, "Sandbox Kim 김"), 1);
    EXPECT_EQ(TopLinesWith(1, id), 1);

    // Sending the same file twice counts as success (exit 0), but must not add a second row.
    const Ran again = RunCommand(Bin() + " online submit " + Quoted(file) + " --server " + url_);
    EXPECT_EQ(again.exit, 0) << again.out;
    EXPECT_NE(again.out.find("already in the table"), std::string::npos) << again.out;
    EXPECT_EQ(TopLinesWith(1, id), 1);

    std::vector<std::uint8_t> tampered = replay;
    // XOR with a value other than zero is certain to change the byte, so the file differs from the
    // accepted one.
    tampered[tampered.size() / 2] ^= 0x5a;
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the command reads it.
    std::ofstream(dir / "tampered.pireplay", std::ios::binary)
        .write(reinterpret_cast<const char*>(tampered.data()), static_cast<std::streamsize>(tampered.size()));
    const Ran refused = RunCommand(Bin() + " online submit " + Quoted(dir / "tampered.pireplay") + " --server " + url_);
    EXPECT_EQ(refused.exit, 1) << refused.out;
    // Only the first digit is matched, so any 4xx status passes.
    EXPECT_NE(refused.out.find("the server answered 4"), std::string::npos) << refused.out;
}

TEST_F(OnlineSandbox, AGameQueuedWhileTheServerWasOutOfReachIsSentOnceAfterARestart) {
    ScratchDir dir;
    std::string gone;
    {
        // This server lives just long enough to lend its address; after the block nothing listens
        // there.
        CountingServer was([](const httplib::Request&, httplib::Response&) {});
        gone = was.url();
    }
    // The game itself queues its finished game; nothing answers where it sends it.
    const std::string store = dir / "game22/record.db";
    ASSERT_EQ(RunCommand(Bin() + " prefs set ONLINE_SCORES int 1 --store " + Quoted(store)).exit, 0);
    ASSERT_FALSE(PlayOneGame(dir, 22, "--online-server " + gone).empty());
    const std::string folder = dir / "game22/online";
    ASSERT_TRUE(std::filesystem::exists(folder));

    // The next start, with the server there: sent, and once only, whatever later starts do.
    std::string id;
    // Each pass is a fresh Engine on the same folder. The first finds one queued replay and sends
    // it; the second finds none, sends nothing, yet still knows the replay's id, which must
    // therefore have come from the folder.
    for (int start = 0; start < 2; ++start) {
        Engine engine;
        OnlineScores& online = engine.System<OnlineScores>();
        online.Configure(url_, folder);
        EXPECT_EQ(online.queued(), start == 0 ? 1 : 0);
        ASSERT_TRUE(FramesUntil(
            online, [&] { return online.queued() == 0 && online.client().pending() == 0; }, 30s));
        ASSERT_EQ(online.myReplays().size(), 1u);
        id = *online.myReplays().begin();
        EXPECT_EQ(online.client().sent(), start == 0 ? 1u : 0u);
    }
    EXPECT_EQ(TopLinesWith(1, id), 1);
}

TEST_F(OnlineSandbox, AServerThatWasAwayIsSentToWhenItIsBackInTheSameRun) {
    ScratchDir dir;
    const std::vector<std::uint8_t> replay = PlayOneGame(dir, 23);
    ASSERT_FALSE(replay.empty());
    const std::string port = url_.substr(url_.rfind(':') + 1);
    RunCommand(Sandbox() + " stop " + Quoted(*dir_ / "sb"));

    Engine engine;
    OnlineScores& online = engine.System<OnlineScores>();
    online.Configure(url_, dir / "online");
    ASSERT_TRUE(online.Queue(replay, "20270102-130000-s1.pireplay"));
    // The first try finds nobody; the replay stays queued.
    ASSERT_TRUE(FramesUntil(
        online, [&] { return online.client().sent() == 1 && online.client().pending() == 0; }, 30s));
    // The failed try has already raised sent() to 1, so that counter counts attempts, not accepted
    // replays.
    EXPECT_EQ(online.queued(), 1);
    EXPECT_TRUE(online.myReplays().empty());

    // Nothing below asks for another try: running frames alone must make the client send again.
    StartServer(port);
    ASSERT_TRUE(FramesUntil(
        online, [&] { return online.queued() == 0; }, 60s));
    ASSERT_EQ(online.myReplays().size(), 1u);
    EXPECT_EQ(TopLinesWith(1, *online.myReplays().begin()), 1);
}

}  // namespace
}  // namespace pi::test
