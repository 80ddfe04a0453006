// "Back up progress" against a server the test plays: a copy follows each change, waits and
// retries while there is no answer, keeps the code on the device only, and catches up with a
// copy another device moved on.
#include "core/auto_backup.h"

#include <gtest/gtest.h>

#include "core/progress_keys.h"
#include "core/recovery_code.h"
#include "platform/engine/log.h"
#include "tests/support/fake_http_client.h"
#include "tests/storage/store_test_util.h"

namespace pi::cloud {
namespace {

constexpr const char* kCode = "ABCDE-FGHJK-MNPQR-STVWX";
// The server's form of kCode, in lower case with spaces, so finding kCode itself in the store
// shows that the code was normalized before it was kept.
const std::string kCreated = R"({"code":"abcde fghjk mnpqr stvwx","version":1,"stored_at":"2027-01-02T12:00:00Z"})";

// Plays both the frame loop and the server. The members are built in order and destroyed in
// reverse, so the store and the client outlive the backup that was given them. The backup is
// constructed before SetUp opens the store.
class AutoBackupTest : public ::testing::Test {
protected:
    // Leaves one game value and the switch on, so the first Frame of a test already has a copy to
    // send.
    void SetUp() override {
        store.Open(dir / "progress.db");
        store.SetInt("COIN_COUNT", 10);
        store.SetInt(keys::ONLINE_BACKUP, 1);
    }
    // Time is the test's own number, so waits of seconds or minutes cost nothing. Poll runs before
    // Update so that answers handed over there are known to the backup before it decides what to
    // do in this frame.
    void Frame(double dt = 1.0 / 60) {
        now += dt;
        http.Poll();
        backup.Update(now);
    }
    test::TempDir dir;
    KeyValueStore store;
    test::FakeHttpClient http;
    // The address ends in a slash, while the expected URLs below have a single one before v1: the
    // join must not double it.
    AutoBackup backup{store, http, "http://127.0.0.1:1/", "1.0.0"};
    double now = 0;
};

TEST_F(AutoBackupTest, ACopyFollowsEachChangeAndTheCodeTravelsOnlyInItsHeader) {
    Frame();
    ASSERT_EQ(http.waiting.size(), 1u);
    HttpRequest first = http.Answer(201, kCreated);
    EXPECT_EQ(first.method, "PUT");
    EXPECT_EQ(first.url, "http://127.0.0.1:1/v1/saves");
    EXPECT_EQ(test::HeaderOf(first, "X-Recovery-Code"), "") << "the first copy is made without a code";
    EXPECT_NE(test::BodyOf(first).find("\"client_version\":1"), std::string::npos);
    Frame();
    EXPECT_EQ(backup.state(), AutoBackup::State::Saved);
    EXPECT_EQ(store.GetString(keys::ONLINE_RECOVERY_CODE), kCode) << "kept in its shown form";
    EXPECT_EQ(store.GetInt(keys::ONLINE_BACKUP_VERSION), 1);

    // The code and the version were just written to the same store that is watched for changes. If
    // those writes counted, each copy would cause the next one without end.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(http.sent(), 1u) << "noting the code is no change worth a copy";

    store.SetInt("COIN_COUNT", 11);
    Frame();
    ASSERT_EQ(http.waiting.size(), 1u);
    HttpRequest second = http.Answer(200, kCreated);
    EXPECT_EQ(test::HeaderOf(second, "X-Recovery-Code"), kCode);
    EXPECT_EQ(test::BodyOf(second).find("ABCDE"), std::string::npos) << "the code is never in the body";
    EXPECT_NE(test::BodyOf(second).find("\"client_version\":2"), std::string::npos);
    EXPECT_NE(test::BodyOf(second).find("\"value\":11"), std::string::npos);
    Frame();
    // The second answer again says version 1, so the 2 can only be the client_version that was
    // sent, not the server's count.
    EXPECT_EQ(store.GetInt(keys::ONLINE_BACKUP_VERSION), 2);
}

TEST_F(AutoBackupTest, OfflineTheNewestStateWaitsAndIsSentOnceWhenTheServerAnswers) {
    Frame();
    // Status 0 stands for no answer at all.
    http.Answer(0);
    Frame();
    EXPECT_EQ(backup.state(), AutoBackup::State::Waiting);
    // Changes while offline: none is sent before the retry, and the retry carries the newest.
    store.SetInt("COIN_COUNT", 12);
    store.SetInt("COIN_COUNT", 13);
    for (int i = 0; i < 60; ++i) Frame();  // one second: before the first retry
    EXPECT_TRUE(http.waiting.empty());
    // This makes 2.5 s since the failure was seen. With nothing sent after 1 s, the first wait
    // lies between the two.
    Frame(1.5);
    ASSERT_EQ(http.waiting.size(), 1u);
    EXPECT_NE(test::BodyOf(http.waiting.front().request).find("\"value\":13"), std::string::npos);
    http.Answer(503, R"({"error":"busy","reason":"the queue is full"})");
    Frame();
    // Three seconds would have been enough for the first wait but not for this one, and at 4.5 s
    // the request goes out. A 503 is thus waited out like silence, not taken as a refusal.
    Frame(3.0);
    EXPECT_TRUE(http.waiting.empty()) << "the wait doubles";
    Frame(1.5);
    ASSERT_EQ(http.waiting.size(), 1u);
    http.Answer(201, kCreated);
    Frame();
    EXPECT_EQ(backup.state(), AutoBackup::State::Saved);
    for (int i = 0; i < 10; ++i) Frame(10);
    // The unanswered request, the 503 and the 201. The hundred seconds after the success add none.
    EXPECT_EQ(http.sent(), 3u);
}

TEST_F(AutoBackupTest, OffSendsNothing) {
    store.SetInt(keys::ONLINE_BACKUP, 0);
    for (int i = 0; i < 100; ++i) {
        store.SetInt("COIN_COUNT", i);
        Frame();
    }
    EXPECT_EQ(http.sent(), 0u);
    EXPECT_EQ(backup.state(), AutoBackup::State::Off);
}

TEST_F(AutoBackupTest, ARefusedCopyIsSaidAndNotSentAgainUntilTheRecordChanges) {
    Frame();
    http.Answer(400, R"({"error":"bad_body","reason":"entry 3 is not a number"})");
    Frame();
    EXPECT_EQ(backup.state(), AutoBackup::State::Refused);
    EXPECT_NE(backup.why().find("entry 3 is not a number"), std::string::npos) << backup.why();
    // Ten minutes pass without a retry: the same record would get the same 400, so only a changed
    // value sends again.
    for (int i = 0; i < 10; ++i) Frame(60);
    EXPECT_EQ(http.sent(), 1u);
    store.SetInt("COIN_COUNT", 14);
    Frame();
    EXPECT_EQ(http.waiting.size(), 1u);
}

TEST_F(AutoBackupTest, ARecordThatCannotTravelIsRefusedWithoutSending) {
    // 2000 bytes is past the 1024 a string may have, so the copy fails while it is being built and
    // no request is made.
    store.SetString("NICK_NAME", std::string(2000, 'x'));
    Frame();
    EXPECT_EQ(http.sent(), 0u);
    EXPECT_EQ(backup.state(), AutoBackup::State::Refused);
    EXPECT_NE(backup.why().find("at most 1024"), std::string::npos) << backup.why();
}

// The path is upload, 409, fetch, upload. With 3 stored, the copy is refused as stale. The fetched
// copy says client_version 9, so the next upload must carry 10. The 4 beside it is the server's
// own count and plays no part in the number sent.
TEST_F(AutoBackupTest, AStaleCopyCatchesUpWithTheOtherDevicesCount) {
    store.SetString(keys::ONLINE_RECOVERY_CODE, kCode);
    store.SetInt(keys::ONLINE_BACKUP_VERSION, 3);
    Frame();
    http.Answer(409, R"({"error":"stale","reason":"version 9 is stored"})");
    Frame();
    ASSERT_EQ(http.waiting.size(), 1u);
    HttpRequest fetch =
        http.Answer(200, R"({"version":4,"stored_at":"x","game_version":"1.0.0","client_version":9,"entries":[]})");
    EXPECT_EQ(fetch.method, "GET");
    // A fetch carries the code in its path, where an upload carries it in a header.
    EXPECT_EQ(fetch.url, std::string("http://127.0.0.1:1/v1/saves/") + kCode);
    Frame();
    Frame();
    ASSERT_EQ(http.waiting.size(), 1u);
    EXPECT_NE(test::BodyOf(http.waiting.front().request).find("\"client_version\":10"), std::string::npos);
}

// A 404 means the code leads nowhere any more. It is removed from the store, and the next upload
// goes out without one, like a first copy.
TEST_F(AutoBackupTest, ACopyTheServerNoLongerKeepsIsMadeAgain) {
    store.SetString(keys::ONLINE_RECOVERY_CODE, kCode);
    Frame();
    http.Answer(404, R"({"error":"not_found","reason":"no such copy"})");
    Frame();
    Frame();
    ASSERT_EQ(http.waiting.size(), 1u);
    EXPECT_EQ(test::HeaderOf(http.waiting.front().request, "X-Recovery-Code"), "");
    EXPECT_FALSE(store.HasKey(keys::ONLINE_RECOVERY_CODE));
}

TEST(FetchCopy, AnUnansweredFetchNeverLogsTheCode) {
    test::FakeHttpClient http;
    http.responder = [](const HttpRequest& r) {
        HttpResponse none;
        // The error repeats the URL, and the URL holds the code, so the text must be masked before
        // it reaches the reason or the log.
        none.error = "GET " + r.url + ": Connection refused";  // as the client says it
        return none;
    };
    Log::BeginCapture();
    FetchResult got;
    FetchCopy(http, "http://127.0.0.1:1", "abcde-fghjk-mnpqr-stvwx", [&](const FetchResult& r) { got = r; });
    // The callback writes to got by reference, so the answer has to arrive while this test is
    // still running.
    http.Poll();
    std::string logged;
    for (const std::string& line : Log::Captured()) logged += line + "\n";
    Log::EndCapture();
    EXPECT_EQ(got.answer, Answer::Offline);
    EXPECT_EQ(got.why.find(kCode), std::string::npos) << got.why;
    EXPECT_EQ(logged.find(kCode), std::string::npos) << logged;
    // The mark shows that the line was logged with the code replaced; an empty log would pass the
    // check above as well.
    EXPECT_NE(logged.find("<code>"), std::string::npos) << logged;
}

TEST(RecoveryCode, TypedFormsReadAsTheServerReadsThem) {
    struct Case {
        const char* typed;
        const char* shown;  // "" for no code
    };
    const Case cases[] = {
        {"ABCDE-FGHJK-MNPQR-STVWX", "ABCDE-FGHJK-MNPQR-STVWX"},
        {"abcdefghjkmnpqrstvwx", "ABCDE-FGHJK-MNPQR-STVWX"},
        {" abcde fghjk-mnpqr stvwx ", "ABCDE-FGHJK-MNPQR-STVWX"},
        {"OOOOO-IIIII-LLLLL-ooooo", "00000-11111-11111-00000"},
        {"ABCDE-FGHJK-MNPQR-STVW", ""},    // one short
        {"ABCDE-FGHJK-MNPQR-STVWXY", ""},  // one over
        {"ABCDE-FGHJK-MNPQR-STVWU", ""},   // U is no code letter
        {"ABCDE/FGHJK/MNPQR/STVWX", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeRecoveryCode(c.typed).value_or(""), c.shown) << c.typed;
}

}  // namespace
}  // namespace pi::cloud
