// Cloud copies against a real PostgreSQL: backup then restore gives the same entries, wrong
// codes find nothing and change nothing, the last ten versions are kept, a hundred devices
// backing up at once all keep their last version, and a deleted copy takes its scores along.
#include <gtest/gtest.h>

#include <atomic>

#include "server/recovery_code.h"
#include "tests/server/online_fixture.h"
#include "tests/server/recorded_games.h"

namespace pi {
namespace {

using nlohmann::json;
using test::Answer;
using test::Sandbox;

// Drives the saves routes over HTTP and then counts rows in the database, so both the answers and
// what is stored are checked. A Put without a code creates a copy, answers 201 and hands out the
// recovery code; a Put with that code in X-Recovery-Code adds a version and answers 200. Two
// numbers run side by side: client_version is sent by the device and decides whether a backup is
// stale, while version is counted by the server from 1. Each test has its own Sandbox, so its row
// counts start from nothing.
json Entries() {
    // COIN_COUNT has to stay first: tests mark their copies by overwriting entries[0]["value"].
    return json::array({
        {{"key", "COIN_COUNT"}, {"type", "int"}, {"value", 2147483647}},
        {{"key", "VACCINE_COUNT"}, {"type", "int"}, {"value", -2147483648LL}},
        {{"key", "MUSIC_VOLUME"}, {"type", "float"}, {"value", 0.1}},
        {{"key", "PLAYER_UPGRADE_PERCENT"}, {"type", "float"}, {"value", 33.333332}},
        {{"key", "NICK_NAME"}, {"type", "string"}, {"value", "똥싸개 \"💩\" \\ </script>"}},
        {{"key", "POOPOO_GAMELEVEL"}, {"type", "int"}, {"value", 7}},
    });
}

std::string Copy(std::int64_t clientVersion, const json& entries = Entries()) {
    return json{{"format", 1}, {"game_version", "1.0.0"}, {"client_version", clientVersion}, {"entries", entries}}
        .dump();
}

TEST(OnlineSaves, BackupThenRestoreGivesTheSameEntries) {
    Sandbox sandbox;
    const Answer made = sandbox.api().Put("/v1/saves", Copy(1));
    ASSERT_EQ(made.status, 201) << made.body;
    const std::string code = made.json["code"];
    EXPECT_EQ(made.json["version"], 1);
    EXPECT_TRUE(server::NormaliseRecoveryCode(code)) << code;
    // Twenty symbols and three hyphens.
    EXPECT_EQ(code.size(), 23u);
    const Answer back = sandbox.api().Get("/v1/saves/" + code);
    ASSERT_EQ(back.status, 200) << back.body;
    // JSON numbers compare as doubles here, so a float widened on the way, such as 0.1 coming back
    // as 0.10000000149011612, would not be equal.
    EXPECT_EQ(back.json["entries"], Entries());
    EXPECT_EQ(back.json["game_version"], "1.0.0");
    EXPECT_EQ(back.json["client_version"], 1);
    EXPECT_EQ(back.json["version"], 1);
    EXPECT_EQ(back.json["stored_at"], made.json["stored_at"]);
    // Floats come back as the shortest text that reads back to the same float.
    EXPECT_NE(back.body.find("\"value\":0.1}"), std::string::npos) << back.body;
    // The code as a player may type it.
    std::string typedInPath;
    // Lowercases the code and turns each hyphen into %20, a space in a URL: ABCDE-FGHJK becomes
    // abcde%20fghjk.
    for (char c : code)
        typedInPath += c == '-' ? std::string("%20") : std::string(1, static_cast<char>(std::tolower(c)));
    EXPECT_EQ(sandbox.api().Get("/v1/saves/" + typedInPath).status, 200) << typedInPath;
    // Only the code's hash is kept.
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM saves WHERE length(code_hash) = 32"), 1);
}

TEST(OnlineSaves, WrongCodesFindNothingAndChangeNothing) {
    Sandbox sandbox;
    const Answer made = sandbox.api().Put("/v1/saves", Copy(5));
    ASSERT_EQ(made.status, 201);
    const std::string code = made.json["code"];
    for (int i = 0; i < 50; ++i) {
        // A well-formed code that belongs to no copy; with 100 random bits, hitting the real one
        // is out of the question.
        const std::string guess = *server::NewRecoveryCode();
        EXPECT_EQ(sandbox.api().Get("/v1/saves/" + guess).status, 404);
        EXPECT_EQ(sandbox.api().Delete("/v1/saves/" + guess).status, 404);
        // Client version 9 is newer than the stored 5, so the refusal cannot be for staleness.
        EXPECT_EQ(sandbox.api().Put("/v1/saves", Copy(9), {{"X-Recovery-Code", guess}}).status, 404);
    }
    std::string near = code;
    // Changes one symbol to another valid one, whatever the first was, so the code stays well
    // formed but wrong.
    near[0] = near[0] == 'A' ? 'B' : 'A';
    // Codes of the wrong length or shape get the same 404 as an unknown one when they stand in the
    // path. In the X-Recovery-Code header a malformed code is a 400 instead, as a later test
    // shows.
    for (const std::string& bad : {near, code.substr(0, 22), code + "0", std::string("nothing"), std::string("%00")}) {
        const Answer a = sandbox.api().Get("/v1/saves/" + bad);
        EXPECT_EQ(a.status, 404) << bad;
        EXPECT_EQ(a.json["error"], "not_found") << bad;
    }
    const Answer still = sandbox.api().Get("/v1/saves/" + code);
    EXPECT_EQ(still.json["version"], 1);
    EXPECT_EQ(still.json["client_version"], 5);
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM save_versions"), 1);
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM saves"), 1);
}

TEST(OnlineSaves, KeepsTheLastTenVersionsAndRefusesAStaleOne) {
    Sandbox sandbox;
    const Answer made = sandbox.api().Put("/v1/saves", Copy(1));
    const std::string code = made.json["code"];
    for (int v = 2; v <= 12; ++v) {
        json entries = Entries();
        entries[0]["value"] = v;
        // Client versions run 20, 30 up to 120 while the server counts 2 to 12, so mixing up the
        // two numbers would show.
        const Answer a = sandbox.api().Put("/v1/saves", Copy(v * 10, entries), {{"X-Recovery-Code", code}});
        ASSERT_EQ(a.status, 200) << a.body;
        EXPECT_EQ(a.json["version"], v);
        EXPECT_EQ(a.json["code"], code);
    }
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM save_versions"), 10);
    // Twelve versions were stored and ten are kept, 3 to 12, so the oldest went first.
    EXPECT_EQ(sandbox.Count("SELECT min(version) FROM save_versions"), 3);
    // One below the newest client version, 120. The 409 carries that stored number back to the
    // client.
    const Answer stale = sandbox.api().Put("/v1/saves", Copy(119), {{"X-Recovery-Code", code}});
    EXPECT_EQ(stale.status, 409) << stale.body;
    EXPECT_EQ(stale.json["error"], "stale");
    EXPECT_EQ(stale.json["client_version"], 120);
    const Answer newest = sandbox.api().Get("/v1/saves/" + code);
    EXPECT_EQ(newest.json["version"], 12);
    EXPECT_EQ(newest.json["entries"][0]["value"], 12);
    EXPECT_EQ(sandbox.api().Put("/v1/saves", Copy(120), {{"X-Recovery-Code", code}}).status, 200)
        << "the same client version again (a retried backup) is stored";
}

TEST(OnlineSaves, BadCopiesAre400AndOversizedOnes413) {
    Sandbox sandbox;
    for (const std::string& bad :
         {std::string("not json"), std::string("{}"), Copy(-1),
          Copy(1, json::array({{{"key", "ONLINE_RECOVERY_CODE"}, {"type", "string"}, {"value", "X"}}}))}) {
        const Answer a = sandbox.api().Put("/v1/saves", bad);
        EXPECT_EQ(a.status, 400) << bad;
        EXPECT_EQ(a.json["error"], "bad_copy") << bad;
        EXPECT_FALSE(a.json["reason"].get<std::string>().empty());
    }
    // 71,680 bytes of spaces are no JSON either, so a 413 here and not a 400 shows that size is
    // judged before content.
    EXPECT_EQ(sandbox.api().Put("/v1/saves", std::string(70 * 1024, ' ')).status, 413);
    // The copy itself is good; the malformed code refuses it, and no new copy is made in its
    // place.
    EXPECT_EQ(sandbox.api().Put("/v1/saves", Copy(1), {{"X-Recovery-Code", "12345"}}).status, 400);
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM saves"), 0);
}

TEST(OnlineSaves, DeletingACopyRemovesItsVersionsAndTheScoresSentWithIt) {
    Sandbox sandbox;
    const std::string code = sandbox.api().Put("/v1/saves", Copy(1)).json["code"];
    ASSERT_EQ(sandbox.api().Put("/v1/saves", Copy(2), {{"X-Recovery-Code", code}}).status, 200);
    const Answer tied = sandbox.api().Post("/v1/scores", test::ShortGame(11).file, {{"X-Recovery-Code", code}});
    ASSERT_EQ(tied.status, 201) << tied.body;
    // Sent without a code, so this score belongs to no copy and has to outlive the deletion.
    ASSERT_EQ(sandbox.api().Post("/v1/scores", test::ShortGame(12).file).status, 201);
    const Answer unknown =
        sandbox.api().Post("/v1/scores", test::ShortGame(13).file, {{"X-Recovery-Code", *server::NewRecoveryCode()}});
    EXPECT_EQ(unknown.status, 404) << "a score for a copy that is not there is not stored";
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM scores"), 2);

    EXPECT_EQ(sandbox.api().Delete("/v1/saves/" + code).status, 204);
    EXPECT_EQ(sandbox.api().Get("/v1/saves/" + code).status, 404);
    EXPECT_EQ(sandbox.api().Delete("/v1/saves/" + code).status, 404);
    // The replay file goes with its score, so an id handed out earlier stops working.
    EXPECT_EQ(sandbox.api().Get("/v1/replays/" + tied.json["id"].get<std::string>()).status, 404);
    const Answer table = sandbox.api().Get("/v1/scores?stage=9");
    ASSERT_EQ(table.json["scores"].size(), 1u);
    EXPECT_EQ(table.json["scores"][0]["score"], test::ShortGame(12).replay.outcome.score);
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM save_versions"), 0);
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM saves"), 0);
}

TEST(OnlineSaves, RequestsNamingACodeAreRateLimited) {
    Sandbox sandbox;
    test::ServerProcess limited(sandbox, {"--submit-rate", "4"}, "limited.log");
    const std::string code = limited.api().Put("/v1/saves", Copy(1)).json["code"];
    // Starts at 1 because the Put above has already spent one of the four requests allowed. Of the
    // six that follow, three are answered and three get 429, provided the loop ends before the
    // allowance refills.
    int answered = 1, limitedCount = 0;
    for (int i = 0; i < 6; ++i) {
        const Answer a =
            i % 2 ? limited.api().Get("/v1/saves/" + code) : limited.api().Delete("/v1/saves/ZZZZZ-ZZZZZ-ZZZZZ-ZZZZZ");
        if (a.status == 429) {
            ++limitedCount;
            EXPECT_FALSE(a.header("Retry-After").empty());
        } else {
            ++answered;
        }
    }
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(limitedCount, 3);
}

TEST(OnlineSaves, AHundredDevicesBackingUpAtOnceAllKeepTheirLastVersion) {
    Sandbox sandbox;
    constexpr int kDevices = 100, kBackups = 4;
    // Sized before the threads start: each thread touches only its own element, so no lock is
    // needed and nothing is reallocated under them.
    std::vector<std::string> codes(kDevices);
    std::atomic<int> failures{0};
    std::vector<std::thread> devices;
    for (int d = 0; d < kDevices; ++d)
        devices.emplace_back([&, d] {
            for (int b = 1; b <= kBackups; ++b) {
                json entries = Entries();
                // Marks device and backup in one number: device 7, backup 4 gives 704.
                entries[0]["value"] = d * 100 + b;
                httplib::Headers headers;
                if (b > 1) headers.emplace("X-Recovery-Code", codes[static_cast<std::size_t>(d)]);
                const Answer a = sandbox.api().Put("/v1/saves", Copy(b, entries), headers);
                // Failures are counted and checked after the join, because a fatal assertion in
                // here would end only this lambda. A missing version reads as 0, which no backup
                // expects.
                if (a.status != (b == 1 ? 201 : 200) || a.json.value("version", 0) != b) {
                    ++failures;
                    return;
                }
                if (b == 1) codes[static_cast<std::size_t>(d)] = a.json["code"];
            }
        });
    // The codes may be read only after the join.
    for (std::thread& t : devices) t.join();
    EXPECT_EQ(failures.load(), 0);
    for (int d = 0; d < kDevices; ++d) {
        const Answer a = sandbox.api().Get("/v1/saves/" + codes[static_cast<std::size_t>(d)]);
        ASSERT_EQ(a.status, 200) << d;
        EXPECT_EQ(a.json["version"], kBackups) << d;
        EXPECT_EQ(a.json["entries"][0]["value"], d * 100 + kBackups) << d;
    }
    EXPECT_EQ(sandbox.Count("SELECT count(DISTINCT code_hash) FROM saves"), kDevices);
    // Four versions a device is below the ten that are kept, so all 400 rows remain.
    EXPECT_EQ(sandbox.Count("SELECT count(*) FROM save_versions"), kDevices * kBackups);
}

}  // namespace
}  // namespace pi
