// The server under many clients at once and killed while storing: every accepted score is
// stored once, and nothing is ever half-stored.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "server/sha256.h"
#include "tests/server/online_fixture.h"
#include "tests/server/recorded_games.h"

namespace pi {
namespace {

using test::Answer;
using test::Sandbox;

// Every stored row is whole: its bytes are the replay its id names, and its stage, score and
// game are what that replay claims.
void ExpectEveryRowWhole(const Sandbox& sandbox) {
    // Reads the tables over a connection of its own, so the check does not depend on what a server
    // answers.
    auto db = sandbox.Database();
    auto conn = db->Borrow();
    const server::SqlResult r = conn->Exec("SELECT id, seed, digest, stage, score, nickname, replay FROM scores");
    ASSERT_TRUE(r.ok()) << r.error();
    for (int i = 0; i < r.rows(); ++i) {
        const std::string bytes = r.bytes(i, 6);
        const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
        EXPECT_EQ(server::Sha256Hex(file), r.text(i, 0));
        ReplayReadError error;
        const auto replay = ReadReplay(file, error);
        ASSERT_TRUE(replay) << error.message;
        // The column is read as a signed 64-bit number and the cast brings the unsigned value
        // back: 2^64 - 1 stored as -1 compares equal again. The digest is treated the same way.
        EXPECT_EQ(static_cast<std::uint64_t>(r.integer(i, 1)), replay->seed);
        EXPECT_EQ(static_cast<std::uint64_t>(r.integer(i, 2)), replay->outcome.digest);
        EXPECT_EQ(r.integer(i, 3), 9);
        EXPECT_EQ(r.integer(i, 4), replay->outcome.score);
        EXPECT_FALSE(r.text(i, 5).empty());
    }
    // The id covers the file's bytes, so two different files of one game would have different ids.
    // Grouping by seed and digest finds such a pair too.
    EXPECT_EQ(sandbox.Count(
                  "SELECT count(*) FROM (SELECT seed, digest FROM scores GROUP BY seed, digest HAVING count(*) > 1) d"),
              0);
}

TEST(OnlineLoad, TwoHundredConcurrentClientsEachAcceptedScoreStoredOnce) {
    Sandbox sandbox;
    // Client c sends game c % 25, so each game is sent by 8 clients: one should create it and 7
    // should be told it is a duplicate.
    constexpr int kClients = 200, kGames = 25;
    std::vector<const test::RecordedGame*> games;
    for (int g = 0; g < kGames; ++g) games.push_back(&test::ShortGame(100 + static_cast<std::uint64_t>(g)));
    std::mutex mutex;
    std::map<std::string, int> created, repeated;  // id: answers
    std::atomic<int> other{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            // Posted outside the lock, so the requests really overlap; the mutex guards only the
            // two maps.
            const Answer a = sandbox.api().Post("/v1/scores", games[static_cast<std::size_t>(c % kGames)]->file);
            std::lock_guard lock(mutex);
            if (a.status == 201) ++created[a.json["id"]];
            else if (a.status == 200 && a.json["duplicate"] == true) ++repeated[a.json["id"]];
            else if (++other <= 3) ADD_FAILURE() << "answer " << a.status << ": " << a.body;
        });
    // The maps are read without the lock below, which is allowed only once every client has been
    // joined.
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(other.load(), 0) << "every client got 201 or a duplicate's 200\n" << sandbox.serverLog().substr(0, 3000);
    EXPECT_EQ(created.size(), static_cast<std::size_t>(kGames));
    for (const auto& [id, n] : created) EXPECT_EQ(n, 1) << id << " was created " << n << " times";
    int answers = 0;
    for (const auto& [id, n] : repeated) {
        EXPECT_TRUE(created.count(id)) << "a duplicate of a game never created";
        answers += n;
    }
    // 200 clients less 25 creations leaves 175 duplicates. Together with the checks above, no
    // answer is unaccounted for.
    EXPECT_EQ(answers, kClients - kGames);
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), kGames);
    ExpectEveryRowWhole(sandbox);
}

TEST(OnlineLoad, AServerKilledWhileStoringLeavesTheDatabaseWholeAndLosesNoAcceptedScore) {
    Sandbox sandbox;
    constexpr int kGames = 24, kSenders = 6;
    std::vector<const test::RecordedGame*> games;
    for (int g = 0; g < kGames; ++g) games.push_back(&test::ShortGame(200 + static_cast<std::uint64_t>(g)));
    std::set<std::string> accepted;
    {
        // Runs beside the sandbox's own server on the same database, so the database outlives the
        // kill. The inner scope ends this server before the second one is started.
        test::ServerProcess victim(sandbox, {"--submit-rate", "1000000"}, "victim.log");
        std::mutex mutex;
        std::atomic<int> next{0}, stored{0};
        std::vector<std::thread> senders;
        for (int s = 0; s < kSenders; ++s)
            senders.emplace_back([&] {
                // The atomic increment gives each game to one sender. Once the server is dead a
                // post comes back without a 201, so the senders run through the remaining games
                // and end by themselves.
                for (int g; (g = next++) < kGames;) {
                    const Answer a = victim.api().Post("/v1/scores", games[static_cast<std::size_t>(g)]->file);
                    if (a.status == 201) {
                        std::lock_guard lock(mutex);
                        // Only games whose 201 reached the client are recorded. The counter beside
                        // the set is atomic, so the main thread can watch it without the lock.
                        accepted.insert(a.json["id"]);
                        ++stored;
                    }
                }
            });
        // Killed with submissions in flight: some stored, some being stored, some not yet read.
        // (Up to a minute for the first quarter: a sanitizer tree on two cores verifies slowly.)
        for (int i = 0; i < 30000 && stored.load() < kGames / 4; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Kill returns after the process has been reaped, so nothing more is written by it. The
        // joins follow, and only then is the accepted set read.
        victim.Kill();
        for (std::thread& t : senders) t.join();
    }
    ASSERT_GT(accepted.size(), 0u);
    // With all 24 accepted, the kill would have interrupted nothing and the test would prove
    // nothing.
    EXPECT_LT(accepted.size(), static_cast<std::size_t>(kGames)) << "the kill came after every submission";
    // Checked before anything is sent again, so it sees the rows just as the kill left them.
    ExpectEveryRowWhole(sandbox);
    // Every 201 is in the database; after a restart every game goes in once.
    test::ServerProcess restarted(sandbox, {"--submit-rate", "1000000"}, "restarted.log");
    for (const std::string& id : accepted) EXPECT_EQ(restarted.api().Get("/v1/replays/" + id).status, 200) << id;
    for (const test::RecordedGame* g : games) {
        const Answer a = restarted.api().Post("/v1/scores", g->file);
        // The id is the SHA-256 of the file, so it can be worked out here without asking the
        // server. A game that got no 201 may still be stored, if the server died between storing
        // and answering.
        const bool before = accepted.count(server::Sha256Hex(g->file)) > 0;
        if (before) EXPECT_EQ(a.status, 200) << a.body;
        else EXPECT_TRUE(a.status == 201 || a.status == 200) << a.body;  // 200: stored as the server died
    }
    // Old rows and new ones add up to 24, so sending everything again neither lost nor doubled a
    // game.
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), kGames);
    ExpectEveryRowWhole(sandbox);
}

TEST(OnlineLoad, AFullVerificationQueueAnswers503Busy) {
    Sandbox sandbox;
    // One worker and one place in the queue cannot hold twelve submissions at once. The high rate
    // keeps the rate limit from refusing them first.
    test::ServerProcess narrow(sandbox, {"--workers", "1", "--queue", "1", "--submit-rate", "1000000"}, "narrow.log");
    std::vector<const test::RecordedGame*> games;  // recorded here: the recorder is the test thread's
    for (std::uint64_t seed = 300; seed < 312; ++seed) games.push_back(&test::ShortGame(seed));
    std::atomic<int> busy{0}, created{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 12; ++c)
        clients.emplace_back([&, c] {
            const Answer a = narrow.api().Post("/v1/scores", games[static_cast<std::size_t>(c)]->file);
            if (a.status == 503) {
                EXPECT_EQ(a.json["error"], "busy");
                ++busy;
            }
            if (a.status == 201) ++created;
        });
    for (std::thread& t : clients) t.join();
    EXPECT_GT(busy.load(), 0);
    EXPECT_GT(created.load(), 0);
    // Each client got either 503 or 201; any other answer would make the sum fall short of 12.
    EXPECT_EQ(busy.load() + created.load(), 12);
    // A refused submission leaves no row behind.
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), created.load());
}

}  // namespace
}  // namespace pi
