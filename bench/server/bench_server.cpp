// The online server's goals, one run on loopback against a PostgreSQL of its own:
//   tampered replays accepted (of a table of ways to tamper, >= 500), verification throughput
//   in game-seconds per wall-second per core (in one process, and through the verifier
//   children), GET /v1/scores at 500 requests/s from 50 clients (P99, errors), and 2,000
//   submissions from 200 clients (lost, stored twice). Prints a table; options are ignored
//   (make bench passes Google Benchmark's).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "server/sha256.h"
#include "server/verifier_child.h"
#include "server/verifier_pool.h"
#include "tests/server/online_fixture.h"
#include "tests/server/recorded_games.h"

namespace pi {
namespace {

using Clock = std::chrono::steady_clock;
using test::Answer;

// A duration of double counts whole and part seconds, so short waits are not cut to zero. Callers
// multiply by 1000 for milliseconds.
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Sizes both the pool in Throughput and the sandbox's workers, and divides the pool's figure to
// give a rate per core.
constexpr int kVerifierWorkers = 3;  // the cores this machine lends a benchmark

// A stage-9 game of the autoplayer with items to last, about a minute (as bench_replay's).
const test::RecordedGame& MinuteGame() {
    // A local static, so the search for a game runs once, on the first call, and later calls share
    // the recording.
    static const test::RecordedGame game = [] {
        // Takes the first seed whose game reaches 3,300 frames, which is 55 seconds at 60 frames a
        // second.
        for (std::uint64_t seed = 1; seed < 200; ++seed) {
            auto g = test::RecordGame({.stage = 9, .items = 30, .seed = seed});
            if (g && g->replay.outcome.frames >= 55 * 60) return *g;
        }
        throw std::runtime_error("no stage-9 game lasted a minute");
    }();
    return game;
}

// Measures the same game twice: played in this process one after another, then spread over child
// processes. Both figures are game time over wall time, so they can be compared directly.
void Throughput() {
    const test::RecordedGame& g = MinuteGame();
    const double gameSeconds = g.replay.outcome.frames / 60.0;
    constexpr int kRuns = 20;
    const auto start = Clock::now();
    for (int i = 0; i < kRuns; ++i)
        if (server::VerifyHere(g.file).verdict != server::Verdict::Match) throw std::runtime_error("no match");
    const double wall = Seconds(Clock::now() - start);
    // For a 60 s game, 20 runs in 1.2 s of wall time print 60 ms a game and 1000 game-seconds per
    // second.
    std::printf(
        "| verification, one process (a %.1f s stage-9 game) | %.1f ms a game, %.0f game-s per wall-s per core |\n",
        gameSeconds, 1000 * wall / kRuns, gameSeconds * kRuns / wall);

    // All 60 games are submitted before any verdict is read, and each result of Submit is
    // dereferenced straight away, so keep the capacity well above kGames.
    server::VerifierPool pool(
        {.program = PI_SERVER_BIN, .workers = kVerifierWorkers, .queueCapacity = 1000, .timeoutMs = 60000});
    // Warm: every child started and has played once.
    std::vector<std::future<server::Verification>> warm;
    for (int i = 0; i < kVerifierWorkers; ++i) warm.push_back(*pool.Submit(g.file));
    // Waits for every warm-up verdict, so none of that work runs on into the timed part.
    for (auto& f : warm) f.get();
    constexpr int kGames = 60;
    std::vector<std::future<server::Verification>> verdicts;
    // The clock starts before the first submission, so handing over the games and their wait in
    // the queue are part of the figure.
    const auto poolStart = Clock::now();
    for (int i = 0; i < kGames; ++i) verdicts.push_back(*pool.Submit(g.file));
    int matched = 0;
    // Here a mismatch only lowers the printed count. In the loop above it throws.
    for (auto& f : verdicts) matched += f.get().verdict == server::Verdict::Match;
    const double poolWall = Seconds(Clock::now() - poolStart);
    std::printf("| verification, %d verifier children (%d games, %d matched) | %.0f game-s per wall-s per core |\n",
                kVerifierWorkers, kGames, matched, gameSeconds * kGames / poolWall / kVerifierWorkers);
}

// Ways to tamper with a game's replay: each changes what it claims or what it plays.
std::vector<std::pair<std::string, Replay>> Tampered(const Replay& good) {
    using Edit = std::function<void(Replay&, int)>;
    // The edits below that need the game's length capture this by value, so it stays the original
    // length whatever an edit does to its copy.
    const std::uint32_t frames = good.outcome.frames;
    const std::vector<std::pair<const char*, Edit>> ways = {
        {"score raised", [](Replay& r, int k) { r.outcome.score += 1 + k * 37; }},
        {"score lowered", [](Replay& r, int k) { r.outcome.score -= 1 + k; }},
        {"coins raised", [](Replay& r, int k) { r.outcome.coins += 1 + k; }},
        {"lives raised", [](Replay& r, int k) { r.outcome.lives += 0.5f * static_cast<float>(1 + k); }},
        {"parts raised", [](Replay& r, int k) { r.outcome.parts += 1 + k; }},
        {"result turned", [](Replay& r, int) { r.outcome.result = 3 - r.outcome.result; }},
        {"another seed", [](Replay& r, int k) { r.seed ^= 1ull << (k % 64); }},
        {"another digest", [](Replay& r, int k) { r.outcome.digest ^= 1ull << (k % 64); }},
        {"another stage played",
         [](Replay& r, int k) {
             // Moves the stage on by 1 to 8 places, wrapping after 9, so it never stays the same:
             // stage 9 with k = 0 becomes 1 and with k = 7 becomes 8. The stored value has to be a
             // 32-bit integer, or std::get throws.
             for (StoreEntry& e : r.entries)
                 if (e.key == keys::POOPOO_GAMELEVEL)
                     e.value = std::int32_t{1 + (std::get<std::int32_t>(e.value) + k % 8) % 9};
         }},
        {"frames cut, claim kept",
         [frames](Replay& r, int k) {
             const std::uint32_t cut = 10 + static_cast<std::uint32_t>(k) * 40;
             // Keeps the first frames - cut frames: with 3600 frames and a cut of 10, frames 0 to
             // 3589 stay. Adding on the left avoids an unsigned subtraction that would wrap when
             // the cut is longer than the game.
             r.tape = test::Retaped(r.tape, [&](std::uint32_t i, TapeFrame&) { return i + cut < frames; });
         }},
        {"frames cut, claim cut",
         [frames](Replay& r, int k) {
             const std::uint32_t cut = 10 + static_cast<std::uint32_t>(k) * 40;
             r.tape = test::Retaped(r.tape, [&](std::uint32_t i, TapeFrame&) { return i + cut < frames; });
             // Now the claimed length agrees with the shortened tape, while score and digest are
             // still those of the whole game.
             r.outcome.frames -= cut;
         }},
        {"a frame longer",
         [frames](Replay& r, int k) {
             // Spreads the changed frame over the game: with 3600 frames, k = 0 picks frame 100
             // and k = 13 picks frame 2310. The subtraction is unsigned, so the game has to be
             // longer than 200 frames.
             const std::uint32_t at = 100 + static_cast<std::uint32_t>(k) * (frames - 200) / 20;
             r.tape = test::Retaped(r.tape, [&](std::uint32_t i, TapeFrame& f) {
                 if (i == at) f.ticks += 30;
                 return true;
             });
         }},
        {"the stick reversed from a frame on",
         [frames](Replay& r, int k) {
             // With 3600 frames the reversal starts at frame 60 for k = 0 and at frame 1932 for k
             // = 13, so some copies differ nearly from the start and others only in their second
             // half.
             const std::uint32_t from = 60 + static_cast<std::uint32_t>(k) * (frames / 25);
             r.tape = test::Retaped(r.tape, [&](std::uint32_t i, TapeFrame& f) {
                 for (std::size_t e = 0; e < f.eventCount; ++e)
                     if (i >= from && f.events[e].channel == 2) f.events[e].value = -f.events[e].value;
                 return true;
             });
         }},
    };
    std::vector<std::pair<std::string, Replay>> out;
    for (const auto& [name, edit] : ways)
        for (int k = 0; k < 14; ++k) {
            // Each edit works on a fresh copy, so changes never add up from one file to the next.
            Replay r = good;
            edit(r, k);
            out.emplace_back(std::string(name) + " #" + std::to_string(k), std::move(r));
        }
    return out;
}

// Posts every tampered file once from 16 threads and counts the answers by status. All files are
// built before the threads start and only read afterwards, so they need no lock.
void TamperedAccepted(const test::Sandbox& sandbox) {
    std::vector<std::vector<std::uint8_t>> files;
    std::vector<std::string> names;
    for (const test::RecordedGame* g : {&test::BotGame(1, 3), &test::BotGame(4, 7), &test::BotGame(8, 2)})
        for (const auto& [name, r] : Tampered(g->replay)) {
            files.push_back(WriteReplay(r));
            names.push_back(name);
        }
    // The shared work list: next++ hands each index to one thread, and a thread stops when the
    // index it gets is past the end.
    std::atomic<std::size_t> next{0};
    std::atomic<int> accepted{0};
    std::mutex mutex;
    std::map<int, int> statuses;
    std::vector<std::thread> clients;
    for (int c = 0; c < 16; ++c)
        clients.emplace_back([&] {
            for (std::size_t i; (i = next++) < files.size();) {
                const Answer a = sandbox.api().Post("/v1/scores", files[i]);
                // Taken only after the answer has come, so the posts themselves still run side by
                // side.
                std::lock_guard lock(mutex);
                // Either status counts as accepted, and the name printed tells which edit and
                // which k got through.
                if (a.status == 200 || a.status == 201) {
                    ++accepted;
                    std::fprintf(stderr, "accepted: %s\n", names[i].c_str());
                }
                ++statuses[a.status];
            }
        });
    for (std::thread& t : clients) t.join();
    std::string spread;
    for (const auto& [status, n] : statuses) spread += std::to_string(status) + ": " + std::to_string(n) + " ";
    std::printf("| tampered replays accepted (13 ways x 14 x 3 games) | %d of %zu (%s); rows stored %lld |\n",
                accepted.load(), files.size(), spread.c_str(),
                static_cast<long long>(sandbox.Count("SELECT count(*) FROM scores")));
}

// Sends 2,000 submissions of 500 games, so each game arrives four times. Afterwards it looks for
// games that cannot be fetched and for games with more than one row.
void Submissions(const test::Sandbox& sandbox) {
    constexpr int kClients = 200, kEach = 10, kGames = 500;
    std::vector<const test::RecordedGame*> games;
    // Done before the clock starts, so preparing the games is not counted.
    for (int g = 0; g < kGames; ++g) games.push_back(&test::ShortGame(1000 + static_cast<std::uint64_t>(g)));
    std::mutex mutex;
    std::set<std::string> acknowledged;
    std::map<int, int> statuses;
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            for (int i = 0; i < kEach; ++i) {
                // Clients 0, 50, 100 and 150 all send games 0 to 9, so copies of one game come
                // from different clients at about the same time.
                const auto& g = *games[static_cast<std::size_t>((c * kEach + i) % kGames)];
                Answer a;
                // A client waits 200 ms after each 503, about 4 s in all. If the last attempt is
                // still a 503, that is the status counted.
                for (int attempt = 0; attempt < 20; ++attempt) {  // a 503 is retried, as the game's queue does
                    a = sandbox.api().Post("/v1/scores", g.file);
                    if (a.status != 503) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
                std::lock_guard lock(mutex);
                ++statuses[a.status];
                if (a.status == 201 || a.status == 200) acknowledged.insert(a.json["id"]);
            }
        });
    for (std::thread& t : clients) t.join();
    const double wall = Seconds(Clock::now() - start);
    const long long rows = sandbox.Count("SELECT count(*) FROM scores WHERE stage = 9");
    // Rows less distinct pairs gives the extra copies: 501 rows with 500 different pairs print as
    // one stored twice.
    const long long distinct = sandbox.Count("SELECT count(DISTINCT (seed, digest)) FROM scores WHERE stage = 9");
    int lost = 0;
    for (const test::RecordedGame* g : games) {
        // A game is looked up by the hash of its file, and anything but a 200 counts as lost. The
        // wall time was taken before this loop, so these requests do not lower the rate.
        const Answer a = sandbox.api().Get("/v1/replays/" + server::Sha256Hex(g->file));
        lost += a.status != 200;
    }
    std::string spread;
    for (const auto& [status, n] : statuses) spread += std::to_string(status) + ": " + std::to_string(n) + " ";
    std::printf("| %d submissions of %d games from %d clients | %d lost, %lld stored twice (%s; %.1f s, %.0f/s) |\n",
                kClients * kEach, kGames, kClients, lost, rows - distinct, spread.c_str(), wall,
                kClients * kEach / wall);
}

// Sends reads at a fixed pace for ten seconds, 5,000 in all, and reports how long the answers
// took.
void TableReads(const test::Sandbox& sandbox) {
    constexpr int kClients = 50, kPerClient = 10;  // per second each: 500 requests a second
    constexpr double kSeconds = 10;
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<int> errors{0};
    std::vector<std::thread> clients;
    const std::string url = sandbox.api().url();
    const auto start = Clock::now();
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client(url);  // one kept-alive connection, as a page's
            client.set_keep_alive(true);
            // Each thread collects its own times and merges them once at the end, so no client
            // waits for a lock between requests.
            std::vector<double> mine;
            // Starts the clients 2 ms apart, from 0 to 98 ms, so the 50 requests of each 100 ms
            // are spread out and do not arrive in one burst.
            auto due = start + std::chrono::milliseconds(c * 100 / kClients);
            for (int i = 0; i < static_cast<int>(kSeconds * kPerClient); ++i) {
                std::this_thread::sleep_until(due);
                // Moves on from the planned time and not from the answer, so a slow answer does
                // not lower the pace: a due time already past makes the next sleep return at once.
                due += std::chrono::milliseconds(1000 / kPerClient);
                const auto sent = Clock::now();
                auto r = client.Get("/v1/scores?stage=9&limit=20");
                mine.push_back(1000 * Seconds(Clock::now() - sent));
                // A 200 whose body has no scores field counts as an error too. Its time is still
                // among the latencies.
                if (!r || r->status != 200 || r->body.find("\"scores\"") == std::string::npos) ++errors;
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    for (std::thread& t : clients) t.join();
    const double wall = Seconds(Clock::now() - start);
    std::sort(latencies.begin(), latencies.end());
    // Needs the sorted list. The position is rounded down: of 5,000 values, P99 is the one at
    // index 4949.
    const auto at = [&](double q) { return latencies[static_cast<std::size_t>(q * (latencies.size() - 1))]; };
    std::printf(
        "| GET /v1/scores (20 rows) at %.0f requests/s from %d clients | P50 %.2f ms, P99 %.2f ms, max %.2f ms, %d "
        "errors of %zu |\n",
        latencies.size() / wall, kClients, at(0.5), at(0.99), latencies.back(), errors.load(), latencies.size());
}

}  // namespace
}  // namespace pi

int main() {
    using namespace pi;
    std::printf("| measure | figure |\n| --- | --- |\n");
    // Runs before the sandbox exists, so the sandbox's workers do not compete with it for the
    // cores.
    Throughput();
    test::Sandbox sandbox({"--workers", std::to_string(kVerifierWorkers)});
    // Comes first on the sandbox because it prints the row count of the whole scores table, which
    // Submissions would add to. TableReads comes last, when the table has stage 9 rows to return.
    TamperedAccepted(sandbox);
    Submissions(sandbox);
    TableReads(sandbox);
    return 0;
}
