// The world table against a real PostgreSQL: real games accepted and placed, the same game
// counted once, tampered replays refused with nothing stored, bad requests answered with a
// 4xx while the server stays up, limits, CORS and the request log.
#include <gtest/gtest.h>

#include <algorithm>

#include "server/sha256.h"
#include "tests/server/online_fixture.h"
#include "tests/server/recorded_games.h"

namespace pi {
namespace {

using test::Answer;
using test::Sandbox;

// Posts recorded games to a running server and checks the answers, the table and the stored rows
// against what the recordings hold. A new game is answered 201, a game already stored 200 with the
// first one's id, and a replay that does not play out as claimed 422. The games come from caches
// shared by the whole process, so tests edit copies and never the cached recordings. Each test has
// its own Sandbox, so table sizes and row counts are exact. A replay's id is the SHA-256 of its
// whole file in hex, which lets a test work it out without asking the server.
std::string IdOf(const std::vector<std::uint8_t>& file) { return server::Sha256Hex(file); }

// The default of 100 is the highest limit a request may ask for, since 101 is refused below, so
// the small tables here come back whole.
Answer Table(const Sandbox& s, int stage, int limit = 100) {
    return s.api().Get("/v1/scores?stage=" + std::to_string(stage) + "&limit=" + std::to_string(limit));
}

TEST(OnlineScores, RealGamesAreAcceptedPlacedAndServedBack) {
    Sandbox sandbox;
    // Pointers into the caches stay good while later calls record more games, because a std::map
    // does not move its elements.
    const std::vector<const test::RecordedGame*> games = {&test::BotGame(1, 3), &test::BotGame(1, 8),
                                                          &test::ShortGame(1, "똥싸개"), &test::BotGame(2, 4)};
    std::vector<int> stage1Scores;
    for (const test::RecordedGame* g : games) {
        const Answer a = sandbox.api().Post("/v1/scores", g->file);
        ASSERT_EQ(a.status, 201) << a.body;
        EXPECT_EQ(a.json["id"], IdOf(g->file));
        EXPECT_EQ(a.json["score"], g->replay.outcome.score);
        EXPECT_EQ(a.json["duplicate"], false);
        const int stage = a.json["stage"];
        if (stage != 1) continue;
        // Its place among the stage's scores so far: one more than those above it.
        stage1Scores.push_back(g->replay.outcome.score);
        // Only strictly higher scores count, so the game just added does not count itself and
        // equal scores share a place number. With 300 stored, a 500 is placed first; with 500
        // stored, a 300 has one above it and is placed second.
        const auto above =
            std::count_if(stage1Scores.begin(), stage1Scores.end(), [&](int s) { return s > g->replay.outcome.score; });
        EXPECT_EQ(a.json["place"], above + 1) << a.body;
    }
    EXPECT_EQ(stage1Scores.size(), 2u) << "the short game is on stage 9, the stage-2 game on stage 2";

    const Answer table = Table(sandbox, 1);
    ASSERT_EQ(table.status, 200) << table.body;
    ASSERT_EQ(table.json["scores"].size(), 2u);
    EXPECT_EQ(table.json["stage"], 1);
    // Sorting through reverse iterators leaves the best score first, as the table has it.
    std::sort(stage1Scores.rbegin(), stage1Scores.rend());
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& row = table.json["scores"][i];
        EXPECT_EQ(row["place"], i + 1);
        EXPECT_EQ(row["score"], stage1Scores[i]);
        EXPECT_EQ(row["nickname"], "MY Nickname(닉네임)") << "a record without a nickname";
        // Twenty characters is the length of an ISO 8601 time in whole seconds with a closing Z.
        EXPECT_EQ(row["when"].get<std::string>().size(), 20u) << row["when"];
    }
    const Answer nine = Table(sandbox, 9);
    ASSERT_EQ(nine.json["scores"].size(), 1u);
    EXPECT_EQ(nine.json["scores"][0]["nickname"], "똥싸개");
    // The table's replay field is the id under which the file is served.
    const std::string id = nine.json["scores"][0]["replay"];
    const Answer replay = sandbox.api().Get("/v1/replays/" + id);
    ASSERT_EQ(replay.status, 200);
    EXPECT_EQ(replay.header("Content-Type"), "application/octet-stream");
    const auto& sent = test::ShortGame(1, "똥싸개").file;
    // The file has to come back byte for byte, or its hash would no longer match its id.
    EXPECT_EQ(replay.body, std::string(sent.begin(), sent.end()));
    // A well-formed id that belongs to no game; the next line sends a malformed one, and both get
    // the same 404.
    EXPECT_EQ(sandbox.api().Get("/v1/replays/" + std::string(64, 'a')).status, 404);
    EXPECT_EQ(sandbox.api().Get("/v1/replays/not-an-id").status, 404);
    EXPECT_EQ(sandbox.api().Get("/v1/replays/" + std::string(64, 'A')).status, 404) << "ids are lowercase";
}

TEST(OnlineScores, TheTableIsBestFirstTiesEarlierFirstAndHonoursItsLimit) {
    Sandbox sandbox;
    // Six short games; two of them the same game under two names (one place, stored once).
    std::vector<std::pair<int, std::string>> sent;  // score, id
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const auto& g = test::ShortGame(seed);
        const Answer a = sandbox.api().Post("/v1/scores", g.file);
        ASSERT_EQ(a.status, 201) << a.body;
        sent.emplace_back(g.replay.outcome.score, IdOf(g.file));
    }
    // The sort has to be stable: games of equal score stay in the order they were sent, which is
    // the tie rule the table is checked against.
    std::stable_sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const Answer all = Table(sandbox, 9);
    ASSERT_EQ(all.json["scores"].size(), 6u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(all.json["scores"][i]["score"], sent[i].first) << i;
        EXPECT_EQ(all.json["scores"][i]["replay"], sent[i].second) << i << " (ties: the earlier first)";
    }
    const Answer top2 = Table(sandbox, 9, 2);
    ASSERT_EQ(top2.json["scores"].size(), 2u);
    // The limit cuts the sorted table, so the second row of two is the second best of all six.
    EXPECT_EQ(top2.json["scores"][1]["replay"], sent[1].second);
    EXPECT_EQ(sandbox.api().Get("/v1/scores?stage=9").json["scores"].size(), 6u) << "default limit 20";
    // A stage nobody has played gives an empty list and not an error.
    EXPECT_EQ(Table(sandbox, 3).json["scores"].size(), 0u);
    // A missing stage, a stage outside 1 to 9, a limit outside 1 to 100 and numbers with anything
    // after them. The last one is a quote and a semicolon, URL-encoded.
    for (const char* bad : {"", "?stage=0", "?stage=10", "?stage=x", "?stage=1&limit=0", "?stage=1&limit=101",
                            "?stage=1&limit=5x", "?stage=-1", "?stage=1.5", "?stage=%27%3B"}) {
        const Answer a = sandbox.api().Get(std::string("/v1/scores") + bad);
        EXPECT_EQ(a.status, 400) << bad;
        EXPECT_EQ(a.json["error"], "bad_request") << bad;
    }
}

TEST(OnlineScores, TheSameGameCountsOnceWhateverElseDiffers) {
    Sandbox sandbox;
    const auto& g = test::ShortGame(2, "first");
    const Answer first = sandbox.api().Post("/v1/scores", g.file);
    ASSERT_EQ(first.status, 201) << first.body;
    // The very same bytes again: 200 where the first time gave 201, and still in first place.
    const Answer again = sandbox.api().Post("/v1/scores", g.file);
    EXPECT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.json["duplicate"], true);
    EXPECT_EQ(again.json["id"], first.json["id"]);
    EXPECT_EQ(again.json["place"], 1);
    // The same game under another name and time of recording: other bytes, the same game.
    Replay renamed = g.replay;
    // Changes the nickname entry in place; adding a second one would make a record with a repeated
    // key.
    for (StoreEntry& e : renamed.entries)
        if (e.key == keys::NICK_NAME) e.value = std::string("second");
    renamed.recordedAt += 3600;
    const Answer other = sandbox.api().Post("/v1/scores", WriteReplay(renamed));
    EXPECT_EQ(other.status, 200) << other.body;
    // The renamed file hashes to another id, yet the answer names the stored one, so games are
    // told apart by something other than the file's hash.
    EXPECT_EQ(other.json["id"], first.json["id"]);
    const Answer table = Table(sandbox, 9);
    ASSERT_EQ(table.json["scores"].size(), 1u);
    // The name sent first stays; a later copy of the game cannot rename it.
    EXPECT_EQ(table.json["scores"][0]["nickname"], "first");
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), 1);
}

TEST(OnlineScores, TamperedReplaysAreRefusedAndNothingIsStored) {
    Sandbox sandbox;
    const test::RecordedGame& g = test::BotGame(1, 3);
    using Edit = std::function<void(Replay&)>;
    const std::uint32_t frames = g.replay.outcome.frames;
    // The edited claims stay believable, so they are refused as a mismatch and not earlier as a
    // bad replay. The turned result shows it: 3 - result swaps 1 and 2, and both are possible
    // results.
    struct Case {
        const char* name;
        Edit edit;
    } cases[] = {
        {"score raised", [](Replay& r) { r.outcome.score += 500; }},
        {"score lowered", [](Replay& r) { r.outcome.score -= 1; }},
        {"coins raised", [](Replay& r) { r.outcome.coins += 10; }},
        {"result turned", [](Replay& r) { r.outcome.result = 3 - r.outcome.result; }},
        {"lives raised", [](Replay& r) { r.outcome.lives += 1; }},
        {"another seed", [](Replay& r) { r.seed ^= 0x10; }},
        {"another digest", [](Replay& r) { r.outcome.digest ^= 1; }},
        {"another stage played",
         [](Replay& r) {
             // Changes the stage in the starting record and leaves the outcome alone, so the
             // recorded inputs are played on a stage they were not made for.
             for (StoreEntry& e : r.entries)
                 if (e.key == keys::POOPOO_GAMELEVEL) e.value = std::int32_t{5};
         }},
        {"frames cut, claim kept",
         [&](Replay& r) {
             // Drops the last 200 frames: of 1,000, frames 0 to 799 stay. Adding to i instead of
             // subtracting from frames keeps the unsigned numbers from wrapping in a game shorter
             // than 200 frames.
             r.tape = test::Retaped(r.tape, [&](std::uint32_t i, TapeFrame&) { return i + 200 < frames; });
         }},
        {"frames cut, claim cut",
         [&](Replay& r) {
             r.tape = test::Retaped(r.tape, [&](std::uint32_t i, TapeFrame&) { return i + 200 < frames; });
             // Now the claimed frame count agrees with the shorter tape, so the refusal has to
             // come from another difference.
             r.outcome.frames -= 200;
         }},
        {"inputs moved",
         [](Replay& r) {
             r.tape = test::Retaped(r.tape, [](std::uint32_t i, TapeFrame& f) {
                 // Frames 0 to 300 are left alone, so the game begins as recorded and parts from
                 // it later. The event count is checked first because a frame may hold no events.
                 if (i > 300 && f.eventCount > 0 && f.events[0].channel == 2) f.events[0].value = -f.events[0].value;
                 return true;
             });
         }},
        {"frames made longer",
         [](Replay& r) {
             r.tape = test::Retaped(r.tape, [](std::uint32_t i, TapeFrame& f) {
                 // One frame gets longer while the number of frames stays the same, so counting
                 // frames would not notice.
                 if (i == 500) f.ticks += 50;
                 return true;
             });
         }},
    };
    int refused = 0;
    for (const Case& c : cases) {
        Replay r = g.replay;
        c.edit(r);
        // WriteReplay gives the edited replay a matching check sum, so it reaches the server as an
        // undamaged file.
        const Answer a = sandbox.api().Post("/v1/scores", WriteReplay(r));
        EXPECT_EQ(a.status, 422) << c.name << ": " << a.body;
        EXPECT_EQ(a.json["error"], "mismatch") << c.name;
        EXPECT_FALSE(a.json["reason"].get<std::string>().empty()) << c.name;
        refused += a.status == 422;
    }
    EXPECT_EQ(refused, static_cast<int>(std::size(cases)));
    // The first difference is named.
    Replay raised = g.replay;
    raised.outcome.score += 500;
    const Answer a = sandbox.api().Post("/v1/scores", WriteReplay(raised));
    EXPECT_NE(a.json["reason"].get<std::string>().find("score: claimed " + std::to_string(raised.outcome.score)),
              std::string::npos)
        << a.body;
    // Bytes changed without mending the check sum: a damaged file.
    for (std::size_t at = 40; at < g.file.size() - 8; at += g.file.size() / 7) {
        // Takes about seven places spread over the file, starting at byte 40 and stopping before
        // the last 8 bytes, which hold the check sum. For 7,000 bytes they are 40, 1040 and so on
        // to 6040.
        auto changed = g.file;
        changed[at] ^= 0x21;
        EXPECT_EQ(sandbox.api().Post("/v1/scores", changed).status, 400) << at;
    }
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), 0);
    EXPECT_EQ(Table(sandbox, 1).json["scores"].size(), 0u);
    // Also shows that the refused attempts did not mark the game as already sent.
    EXPECT_EQ(sandbox.api().Post("/v1/scores", g.file).status, 201) << "the untouched game is still good";
    // With the check sum mended, a changed byte is refused, or it changed nothing of the game
    // (a clock the game does not read): then it is that same game, already stored.
    const test::RecordedGame& shortGame = test::ShortGame(8);
    // Has to be stored before the loop: a changed byte that makes no difference to the game is
    // then a duplicate, answered 200.
    ASSERT_EQ(sandbox.api().Post("/v1/scores", shortGame.file).status, 201);
    for (std::size_t at = 5; at < shortGame.file.size() - 8; at += 23) {
        const Answer mended = sandbox.api().Post("/v1/scores", test::EditedByte(shortGame.file, at, 0x21));
        // A 201 is not among the accepted answers, so a changed byte that gave a second stored
        // game would fail here. A 409 is allowed because the byte may fall within the game
        // version.
        if (mended.status == 200) EXPECT_EQ(mended.json["score"], shortGame.replay.outcome.score) << at;
        else
            EXPECT_TRUE(mended.status == 400 || mended.status == 422 || mended.status == 409)
                << at << ": " << mended.body;
    }
    // The untouched bot game and the short game of seed 8; the changed files added nothing.
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), 2);
}

TEST(OnlineScores, BadBodiesAndNicknamesGetA4xxAndTheServerStaysUp) {
    Sandbox sandbox;
    const Replay& base = test::ShortGame(3).replay;
    const auto text = [](const std::vector<std::uint8_t>& file) { return std::string(file.begin(), file.end()); };
    // WriteReplay takes the name as it is, so names the server has to refuse do reach it. The base
    // game was recorded without a nickname, so this does not repeat a key.
    const auto named = [&](const std::string& name) {
        Replay r = base;
        r.entries.push_back({keys::NICK_NAME, name});
        return text(WriteReplay(r));
    };
    Replay otherVersion = base;
    otherVersion.gameVersion = "0.9.0";
    Replay implausible = base;
    // A game has to start from no points; a score already in the starting record is refused before
    // the game is played.
    implausible.entries.push_back({keys::SCORE_POINT, std::int32_t{900000}});
    // The oversized body is 1,048,577 bytes, one more than 1 MiB, and gets 413 although its
    // content is no replay either.
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* error;
    } cases[] = {
        {"empty", "", 400, "bad_replay"},
        {"text", "hello world", 400, "bad_replay"},
        {"the magic and junk", "PIRP\x01junkjunkjunkjunk", 400, "bad_replay"},
        {"json", R"({"score": 999999})", 400, "bad_replay"},
        {"over the size limit", std::string((1u << 20) + 1, 'P'), 413, "too_large"},
        {"a control character in the name", named("evil\x1b[2J"), 400, "bad_nickname"},
        {"a newline in the name", named("a\nb"), 400, "bad_nickname"},
        {"a name not in utf-8", named("caf\xe9"), 400, "bad_nickname"},
        {"a name of 41", named(std::string(41, 'n')), 400, "bad_nickname"},
        {"another version", text(WriteReplay(otherVersion)), 409, "other_version"},
        {"a starting score", text(WriteReplay(implausible)), 400, "bad_replay"},
    };
    for (const Case& c : cases) {
        const Answer a = sandbox.api().Post("/v1/scores", c.body);
        EXPECT_EQ(a.status, c.status) << c.name << ": " << a.body;
        // Reading with a default turns a missing field into a failed check that names the case,
        // where a conversion from null would throw.
        EXPECT_EQ(a.json.value("error", ""), c.error) << c.name;
        EXPECT_FALSE(a.json.value("reason", "").empty()) << c.name;
    }
    EXPECT_EQ(sandbox.api().Post("/v1/scores", text(WriteReplay(otherVersion))).json["version"], "0.9.0");
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), 0);
    // SQL-looking names are names: stored and shown as they are, the tables untouched.
    const std::string sql = "'); DROP TABLE scores; --";
    const Answer stored = sandbox.api().Post("/v1/scores", named(sql));
    EXPECT_EQ(stored.status, 201) << stored.body;
    // The game is the only one stored on stage 9, so it is the first row.
    EXPECT_EQ(Table(sandbox, 9).json["scores"][0]["nickname"], sql);
    EXPECT_EQ(sandbox.api().Post("/v1/scores", "x", {{"X-Recovery-Code", "not a code"}}).status, 400);
    // The length is given because a string built from the bare literal would end at the first zero
    // byte and send an empty body.
    EXPECT_EQ(sandbox.api().Post("/v1/scores", std::string("\0\0\0", 3)).status, 400);
    EXPECT_EQ(sandbox.api().Get("/nowhere").json["error"], "not_found");
    EXPECT_EQ(Table(sandbox, 9).status, 200) << "the server is still up";
}

TEST(OnlineScores, SubmissionsPastTheRateAre429WithRetryAfter) {
    Sandbox sandbox;
    test::ServerProcess limited(sandbox, {"--submit-rate", "3"}, "limited.log");
    // Junk spends the allowance too: three refused posts use up all three requests.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(limited.api().Post("/v1/scores", "junk").status, 400) << i;
    // A good game this time, so only the rate can be the reason for refusing it.
    const Answer a = limited.api().Post("/v1/scores", test::ShortGame(4).file);
    EXPECT_EQ(a.status, 429) << a.body;
    EXPECT_EQ(a.json["error"], "rate_limited");
    // A missing header becomes "0" and fails the check, where std::stoi on an empty string would
    // throw.
    EXPECT_GE(std::stoi(a.header("Retry-After").empty() ? "0" : a.header("Retry-After")), 1);
    EXPECT_EQ(limited.api().Get("/v1/scores?stage=1").status, 200) << "reading the table is not limited";
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), 0);
}

TEST(OnlineScores, EveryRouteAnswersTheBrowsersPreflightAndAllowsAnyOrigin) {
    Sandbox sandbox;
    for (const char* path :
         {"/v1/scores", "/v1/scores?stage=1", "/v1/replays/abc", "/v1/saves", "/v1/saves/ABCDE-FGHJK-MNPQR-STVWX"}) {
        // The paths need not lead to anything stored, since a preflight asks only what is allowed.
        const Answer a = sandbox.api().Options(path);
        EXPECT_EQ(a.status, 204) << path;
        EXPECT_EQ(a.header("Access-Control-Allow-Origin"), "*") << path;
        EXPECT_NE(a.header("Access-Control-Allow-Methods").find("POST"), std::string::npos) << path;
        // A browser sends a custom header to another origin only if the preflight answer lists it,
        // so without this a web page could not name its copy.
        EXPECT_NE(a.header("Access-Control-Allow-Headers").find("X-Recovery-Code"), std::string::npos) << path;
    }
    EXPECT_EQ(sandbox.api().Post("/v1/scores", test::ShortGame(5).file).header("Access-Control-Allow-Origin"), "*");
    // Error answers need the header as well, or the browser would hide the reason from the page.
    EXPECT_EQ(sandbox.api().Get("/v1/scores?stage=0").header("Access-Control-Allow-Origin"), "*");
}

TEST(OnlineScores, TheSchemaIsMigratedOnceAndKeptAcrossRestarts) {
    Sandbox sandbox;
    ASSERT_EQ(sandbox.api().Post("/v1/scores", test::ShortGame(6).file).status, 201);
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM schema_migrations"), 2);
    {
        // More servers on the same database, at once: each migration still applied once.
        test::ServerProcess a(sandbox, {}, "a.log"), b(sandbox, {}, "b.log");
        // Both servers find the game stored before they started, so starting on an existing
        // database does not build the tables afresh.
        EXPECT_EQ(a.api().Get("/v1/scores?stage=9").json["scores"].size(), 1u);
        EXPECT_EQ(b.api().Get("/v1/scores?stage=9").json["scores"].size(), 1u);
    }
    // Counted after both servers have stopped; a migration recorded again would make a third row.
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM schema_migrations"), 2);
    EXPECT_EQ(sandbox.Count("SELECT max(version) FROM schema_migrations"), 2);
}

TEST(OnlineScores, TheLogShowsEachRequestButNoBodyAndNoRecoveryCode) {
    Sandbox sandbox;
    const Answer put = sandbox.api().Put(
        "/v1/saves",
        R"({"format": 1, "game_version": "1.0.0", "client_version": 1, "entries": [{"key": "NICK_NAME", "type": "string", "value": "SecretName"}]})");
    ASSERT_EQ(put.status, 201) << put.body;
    const std::string code = put.json["code"];
    EXPECT_EQ(sandbox.api().Get("/v1/saves/" + code).status, 200);
    // Puts both secrets into one request, the code in a header and a nickname inside the replay.
    EXPECT_EQ(sandbox.api()
                  .Post("/v1/scores", test::ShortGame(7, "VisibleOnlyInTheTable").file, {{"X-Recovery-Code", code}})
                  .status,
              201);
    const std::string log = sandbox.serverLog();
    EXPECT_NE(log.find("PUT /v1/saves 201"), std::string::npos) << log;
    // The log keeps the route but has the word CODE where the recovery code stood in the path.
    EXPECT_NE(log.find("GET /v1/saves/CODE 200"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /v1/scores 201"), std::string::npos) << log;
    std::string bare = code;
    std::erase(bare, '-');
    // Looks for the code with and without hyphens, and for its first two groups alone, so a
    // shortened code would be found too. The second group starts at 6, past the hyphen:
    // ABCDE-FGHJK-MNPQR-STVWX gives ABCDE-FGHJK.
    for (const std::string& secret : {code, bare, code.substr(0, 5) + "-" + code.substr(6, 5),
                                      std::string("SecretName"), std::string("VisibleOnlyInTheTable")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log";
}

}  // namespace
}  // namespace pi
