// The queue of finished games against a loopback server of the test's own.
#include <gtest/gtest.h>

#include "core/online_scores.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "tests/online/online_test_util.h"

namespace pi::test {
namespace {

using namespace std::chrono_literals;

// The id is 64 characters long, and the replay bytes need not form a real game, because the
// servers here answer without looking at the body.
const std::string kId = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::vector<std::uint8_t> kReplay = {'P', 'I', 0, 1, 2, 3, 0xff};

std::function<void(const httplib::Request&, httplib::Response&)> Answering(int status, std::string body) {
    // Captured by value: the server calls this handler long after Answering has returned.
    return [status, body](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    };
}

std::string Accepted(bool duplicate) {
    return R"({"id": ")" + kId + R"(", "stage": 1, "score": 900, "place": 1, "duplicate": )" +
           (duplicate ? "true" : "false") + "}";
}

// Plays the part of a game restarted on the same machine: dir_ and record_ last for the whole
// test, while Start replaces the engine and its queue. engine_ is declared last and so destroyed
// first, while the folder and the record still exist.
class OnlineQueue : public ::testing::Test {
protected:
    void SetUp() override {
        SetPrefs(&record_);
        record_.SetInt(keys::ONLINE_SCORES, 1);
    }
    void TearDown() override { SetPrefs(nullptr); }

    // A fresh game's queue on the folder: what a restart finds.
    OnlineScores& Start(const std::string& server) {
        // The old engine is destroyed by this assignment, so a reference returned by an earlier
        // Start must not be used afterwards.
        engine_ = std::make_unique<Engine>();
        OnlineScores& online = engine_->System<OnlineScores>();
        online.Configure(server, dir_.path() + "/online");
        return online;
    }
    // Frames, for at most `limit` of wall time, until `until` holds.
    static bool FramesUntil(OnlineScores& online, const std::function<bool()>& until,
                            std::chrono::milliseconds limit = 10s) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            // The queue moves on only as frames end, so the loop has to keep calling this while it
            // waits.
            online.EndFrame();
            if (until()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // The condition never holds, so frames run for the whole span. Tests use it to give an
    // unwanted request time to show up.
    static void Frames(OnlineScores& online, std::chrono::milliseconds span) {
        FramesUntil(
            online, [] { return false; }, span);
    }
    int QueuedFiles() const {
        int n = 0;
        std::error_code ec;
        // With the error code, a folder that does not exist counts as zero files instead of
        // throwing. Only the last suffix is compared, so "b.pireplay.part" is not counted.
        for (const auto& e : std::filesystem::directory_iterator(dir_.path() + "/online", ec))
            n += e.path().extension() == ".pireplay" ? 1 : 0;
        return n;
    }

    ScratchDir dir_;
    KeyValueStore record_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(OnlineQueue, AFinishedGameIsSentOnceAndItsIdKeptAcrossARestart) {
    CountingServer server(Answering(201, Accepted(false)));
    OnlineScores& online = Start(server.url());
    ASSERT_TRUE(online.Queue(kReplay, "20270102-120000-s1.pireplay"));
    // No frame has run yet: Queue itself puts the replay on disk, so a game killed right after it
    // loses nothing.
    EXPECT_EQ(QueuedFiles(), 1);
    ASSERT_TRUE(FramesUntil(online, [&] { return online.queued() == 0; }));
    EXPECT_EQ(QueuedFiles(), 0);
    EXPECT_EQ(online.myReplays(), std::set<std::string>{kId});
    Frames(online, 100ms);
    EXPECT_EQ(server.paths(), std::vector<std::string>{"POST /v1/scores"});

    // Only the folder and the record carry over to this queue, so the id it knows must have been
    // stored in one of them.
    OnlineScores& again = Start(server.url());
    EXPECT_EQ(again.queued(), 0);
    EXPECT_EQ(again.myReplays(), std::set<std::string>{kId});
    Frames(again, 100ms);
    EXPECT_EQ(server.paths().size(), 1u);  // nothing sent twice
}

TEST_F(OnlineQueue, TheServersDuplicateAnswerCountsAsSent) {
    // Status 200 with "duplicate": true is the answer for a replay the server already has. It
    // clears the queue and keeps the id just as a 201 does.
    CountingServer server(Answering(200, Accepted(true)));
    OnlineScores& online = Start(server.url());
    ASSERT_TRUE(online.Queue(kReplay, "a.pireplay"));
    ASSERT_TRUE(FramesUntil(online, [&] { return online.queued() == 0; }));
    EXPECT_EQ(online.myReplays().count(kId), 1u);
    EXPECT_EQ(QueuedFiles(), 0);
}

TEST_F(OnlineQueue, ARefusalForGoodDropsTheReplayWithoutTryingAgain) {
    // Each turn queues the same name in the same folder, so a file left by one status would upset
    // the count of the next.
    for (int status : {400, 409, 413, 422}) {
        SCOPED_TRACE(status);
        CountingServer server(Answering(status, R"({"error": "no", "reason": "because"})"));
        OnlineScores& online = Start(server.url());
        ASSERT_TRUE(online.Queue(kReplay, "a.pireplay"));
        ASSERT_TRUE(FramesUntil(online, [&] { return online.queued() == 0; }));
        EXPECT_EQ(QueuedFiles(), 0);
        EXPECT_TRUE(online.myReplays().empty());
        Frames(online, 50ms);
        EXPECT_EQ(server.paths().size(), 1u);
    }
}

TEST_F(OnlineQueue, ABusyOrAbsentServerKeepsTheReplayForALaterTry) {
    std::string gone;
    {
        CountingServer was(Answering(201, ""));
        gone = was.url();  // a port nothing listens on any more
    }
    // 0 is no real status: it stands for no server at all, and the queue is pointed at the closed
    // port instead.
    for (int status : {0, 429, 500, 503}) {
        SCOPED_TRACE(status);
        std::unique_ptr<CountingServer> server;
        if (status) server = std::make_unique<CountingServer>(Answering(status, R"({"error": "busy"})"));
        OnlineScores& online = Start(server ? server->url() : gone);
        ASSERT_TRUE(online.Queue(kReplay, "a.pireplay"));
        // One try, then a pause: the frames after it send nothing.
        Frames(online, 300ms);
        if (server) {
            EXPECT_EQ(server->paths().size(), 1u);
        }
        EXPECT_EQ(online.queued(), 1);
        EXPECT_EQ(QueuedFiles(), 1);

        // The next start finds it and sends it to a server that takes it, once.
        CountingServer back(Answering(201, Accepted(false)));
        // This replaces the engine, and with it the queue that was pausing; the replay reaches the
        // new one through its file alone.
        OnlineScores& later = Start(back.url());
        EXPECT_EQ(later.queued(), 1);
        ASSERT_TRUE(FramesUntil(later, [&] { return later.queued() == 0; }));
        Frames(later, 50ms);
        EXPECT_EQ(back.paths().size(), 1u);
        EXPECT_EQ(QueuedFiles(), 0);
    }
}

TEST_F(OnlineQueue, TheSameRunTriesAgainAfterItsPause) {
    std::atomic<int> calls{0};
    CountingServer server([&calls](const httplib::Request&, httplib::Response& res) {
        // The first request gets 503 and the second 201, so the replay goes out on the second try.
        // The counter is atomic because this runs on the server's threads.
        res.status = ++calls == 1 ? 503 : 201;
        res.set_content(calls == 1 ? R"({"error": "busy"})" : Accepted(false), "application/json");
    });
    OnlineScores& online = Start(server.url());
    ASSERT_TRUE(online.Queue(kReplay, "a.pireplay"));
    // The bound is the pause itself plus slack, 2 s + 5 s = 7 s, so it follows RetryPause if that
    // changes.
    ASSERT_TRUE(FramesUntil(
        online, [&] { return online.queued() == 0; }, OnlineScores::RetryPause(1) + 5s));
    EXPECT_EQ(calls.load(), 2);
}

TEST_F(OnlineQueue, WithTheSettingOffNothingIsQueuedOrSent) {
    CountingServer server(Answering(201, Accepted(false)));
    OnlineScores& online = Start(server.url());
    ASSERT_TRUE(online.Queue(kReplay, "kept-before.pireplay"));  // queued while it was on
    record_.SetInt(keys::ONLINE_SCORES, 0);
    OnlineScores& off = Start(server.url());
    EXPECT_FALSE(off.Queue(kReplay, "b.pireplay"));
    // The replay queued earlier is still found and counted with the setting off; the refused one
    // adds nothing, so the count stays at 1.
    EXPECT_EQ(off.queued(), 1);
    Frames(off, 200ms);
    EXPECT_TRUE(server.paths().empty());  // what waits is not sent while the setting is off
    // Switched back on without another Start: the running queue has to notice the change and send
    // what waits.
    record_.SetInt(keys::ONLINE_SCORES, 1);
    ASSERT_TRUE(FramesUntil(off, [&] { return off.queued() == 0; }));
    EXPECT_EQ(server.paths().size(), 1u);
}

TEST_F(OnlineQueue, AWriteAKillCutShortIsNeitherQueuedNorSent) {
    std::filesystem::create_directories(dir_ / "online");
    // The temporary stream closes at the end of the statement, so the text is on disk before Start
    // looks at the folder.
    std::ofstream(dir_ / "online/b.pireplay.part") << "half a replay";
    CountingServer server(Answering(201, Accepted(false)));
    OnlineScores& online = Start(server.url());
    EXPECT_EQ(online.queued(), 0);
    // The unfinished file is deleted at the start, not merely passed over, so such leftovers do
    // not pile up.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "online/b.pireplay.part"));
    Frames(online, 100ms);
    EXPECT_TRUE(server.paths().empty());
}

TEST_F(OnlineQueue, TwoGamesOfOneNameAreBothKeptAndSent) {
    CountingServer server(Answering(201, Accepted(false)));
    OnlineScores& online = Start(server.url());
    record_.SetInt(keys::ONLINE_SCORES, 1);
    ASSERT_TRUE(online.Queue(kReplay, "20270102-120500-s2.pireplay"));
    ASSERT_TRUE(online.Queue(kReplay, "20270102-120500-s2.pireplay"));  // the same name: kept beside it
    ASSERT_TRUE(FramesUntil(online, [&] { return online.queued() == 0; }));
    // Two requests show that the second file did not overwrite the first, and that equal bytes are
    // not merged into one send either.
    EXPECT_EQ(server.paths().size(), 2u);
}

// The pause is 2 to the power of the try, in seconds: the ninth gives 512, the tenth would give
// 1024 and is held at 600. Try 1000 checks that the doubling does not overflow on the way to the
// cap.
TEST(OnlineRetry, ThePauseDoublesUpToTenMinutes) {
    EXPECT_EQ(OnlineScores::RetryPause(1), 2s);
    EXPECT_EQ(OnlineScores::RetryPause(2), 4s);
    EXPECT_EQ(OnlineScores::RetryPause(3), 8s);
    EXPECT_EQ(OnlineScores::RetryPause(9), 512s);
    EXPECT_EQ(OnlineScores::RetryPause(10), 600s);
    EXPECT_EQ(OnlineScores::RetryPause(1000), 600s);
}

}  // namespace
}  // namespace pi::test
