// `online backup` and `online restore` against a server the test plays: the code printed and
// kept, what a copy holds shown before anything changes, a refusal or a "no" that changes nothing.
#include "app/online_saves_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/progress_keys.h"
#include "platform/storage/record_lock.h"
#include "tests/storage/store_test_util.h"
#include "tests/support/fake_http_client.h"

namespace pi {
namespace {

// Canonical spelling of the code: upper case, four groups of five joined by dashes. The restore
// test also passes it as lower case with spaces and expects the request to carry this form.
constexpr const char* kCode = "ABCDE-FGHJK-MNPQR-STVWX";
// Differs from the record SetUp writes (stage 5 against 2, 777 coins against 5), so one look at
// COIN_COUNT tells whether a restore happened. It holds no recovery code among its entries.
const std::string kCopy = R"({"version":2,"stored_at":"2027-01-02T12:00:05Z","game_version":"1.0.0","client_version":4,
  "entries":[{"key":"POOPOO_GAMELEVEL","type":"int","value":5},{"key":"COIN_COUNT","type":"int","value":777},
  {"key":"PARTS_COUNT","type":"int","value":4},{"key":"NICK_NAME","type":"string","value":"똥침왕"}]})";

// Leaves the response's error text unset; a test that plays a failed connection has to fill it in
// itself.
HttpResponse Answer(int status, const std::string& body) {
    HttpResponse r;
    r.status = status;
    r.body.assign(body.begin(), body.end());
    return r;
}

class OnlineSavesCommand : public ::testing::Test {
protected:
    // The store is a local, so it is closed before a test body starts and the command opens the
    // file for itself. The 5 coins are the mark of an unchanged record in the tests below.
    void SetUp() override {
        KeyValueStore store(dir / "progress.db");
        store.SetInt(keys::COIN_COUNT, 5);
        store.SetInt(keys::POOPOO_GAMELEVEL, 2);
    }
    // Returns the command's exit code. Both streams are emptied first, so expectations on `out`
    // and `err` must come before the next Run. `typed` is what the confirmation prompt reads, and
    // `yes` stands for --yes.
    int Run(std::vector<std::string> words, bool yes = false, const std::string& typed = "") {
        OnlineSavesRequest r;
        r.words = std::move(words);
        r.storePath = dir / "progress.db";
        // The fake client answers in place of a network, so this address matters only as the start
        // of the URL that the responder sees.
        r.server = "http://127.0.0.1:1";
        r.yes = yes;
        r.gameVersion = "1.0.0";
        out.str("");
        err.str("");
        std::istringstream in(typed);
        return RunOnlineSavesCommand(r, http, in, out, err);
    }
    test::TempDir dir;
    test::FakeHttpClient http;
    std::ostringstream out, err;
};

TEST_F(OnlineSavesCommand, BackupPrintsTheCodeAndTheRecordKeepsIt) {
    http.responder = [](const HttpRequest& r) {
        EXPECT_EQ(r.method, "PUT");
        EXPECT_NE(test::BodyOf(r).find("\"COIN_COUNT\""), std::string::npos);
        return Answer(201, R"({"code":"ABCDE-FGHJK-MNPQR-STVWX","version":1,"stored_at":"2027-01-02T12:00:00Z"})");
    };
    ASSERT_EQ(Run({"backup"}), 0) << err.str();
    // Compared whole: a further word or line on the output would fail here.
    EXPECT_EQ(out.str(), std::string(kCode) + "\n");
    // A newly opened store shows what reached the file, not what some object still has in memory.
    EXPECT_EQ(KeyValueStore(dir / "progress.db").GetString(keys::ONLINE_RECOVERY_CODE), kCode);
}

TEST_F(OnlineSavesCommand, RestoreShowsTheCopyAndReplacesOnlyAfterAYes) {
    http.responder = [](const HttpRequest& r) {
        // Runs for both restores below, so the loosely typed code and the canonical one must end
        // in the same URL.
        EXPECT_EQ(r.url, std::string("http://127.0.0.1:1/v1/saves/") + kCode);
        return Answer(200, kCopy);
    };
    EXPECT_EQ(Run({"restore", "abcde fghjk mnpqr stvwx"}, false, "n\n"), 1);
    // Traced from kCopy: POOPOO_GAMELEVEL 5 gives the stage, PARTS_COUNT 4 gives 4/9, and
    // 12:00:05Z is shown to the minute as 12:00.
    EXPECT_NE(out.str().find("stage 5, coins 777, ship parts 4/9, stored 2027-01-02 12:00 UTC"), std::string::npos)
        << out.str();
    EXPECT_NE(err.str().find("nothing changed"), std::string::npos);
    EXPECT_EQ(KeyValueStore(dir / "progress.db").GetInt(keys::COIN_COUNT), 5);

    ASSERT_EQ(Run({"restore", kCode}, false, "y\n"), 0) << err.str();
    KeyValueStore after(dir / "progress.db");
    EXPECT_EQ(after.GetInt(keys::COIN_COUNT), 777);
    EXPECT_EQ(after.GetString(keys::NICK_NAME), "똥침왕");
    // The copy has no such key, so the restore must add the code to the new record on its own.
    EXPECT_EQ(after.GetString(keys::ONLINE_RECOVERY_CODE), kCode);
    EXPECT_NE(out.str().find("replaced-records/progress-"), std::string::npos) << out.str();
}

TEST_F(OnlineSavesCommand, WhatCannotBeRestoredChangesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int status;
        std::string body;
        int exit;
        const char* says;
    };
    // Exit 1 goes with a failed or unusable answer from the server, exit 2 with words that are
    // wrong in themselves. The last two get a good copy from the responder, so only the words can
    // cause their refusal.
    const Case cases[] = {
        {"unknown code", {"restore", kCode}, 404, R"({"error":"not_found","reason":"no such copy"})", 1, "no copy"},
        {"no answer", {"restore", kCode}, 0, "", 1, "no answer"},
        {"no json", {"restore", kCode}, 200, "{\"entries\": [", 1, "not JSON"},
        {"too big an int",
         {"restore", kCode},
         200,
         R"({"game_version":"1","client_version":1,"entries":[{"key":"A","type":"int","value":9999999999}]})",
         1,
         "32 bits"},
        {"no code", {"restore", "ABCDE"}, 200, kCopy, 2, "no recovery code"},
        {"two codes", {"restore", kCode, kCode}, 200, kCopy, 2, "one recovery code"},
    };
    for (const Case& c : cases) {
        http.responder = [&](const HttpRequest&) {
            HttpResponse r = Answer(c.status, c.body);
            // Status 0 with an error text plays a server that gave no answer.
            if (c.status == 0) r.error = "connection refused";
            return r;
        };
        // Passing yes rules out the prompt as the reason why nothing changed.
        EXPECT_EQ(Run(c.words, true), c.exit) << c.name;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << c.name << ": " << err.str();
        KeyValueStore store(dir / "progress.db");
        EXPECT_EQ(store.GetInt(keys::COIN_COUNT), 5) << c.name;
        EXPECT_FALSE(store.HasKey(keys::ONLINE_RECOVERY_CODE)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir / "replaced-records")) << c.name;
    }
}

TEST_F(OnlineSavesCommand, RefusesWhileTheGameHoldsTheRecord) {
    // Taken in this same process, so the test depends on two RecordLocks of one process excluding
    // each other.
    RecordLock game(dir / "progress.db", "game");
    ASSERT_TRUE(game.Held());
    http.responder = [](const HttpRequest&) { return Answer(200, kCopy); };
    EXPECT_EQ(Run({"restore", kCode}, true), 2);
    EXPECT_NE(err.str().find("the game is running"), std::string::npos) << err.str();
    // The lock has to be tried before the copy is fetched, or a request would be counted here.
    EXPECT_EQ(http.sent(), 0u);
    EXPECT_EQ(KeyValueStore(dir / "progress.db").GetInt(keys::COIN_COUNT), 5);
}

}  // namespace
}  // namespace pi
