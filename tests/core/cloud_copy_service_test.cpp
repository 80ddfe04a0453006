// The running game's cloud copy: a confirmed restore waits for the scene change and is said
// once; the end of a run waits for the last backup's answer, not for a server that is away.
#include "core/cloud_copy_service.h"

#include <gtest/gtest.h>

#include "core/progress_keys.h"
#include "tests/storage/store_test_util.h"
#include "tests/support/fake_http_client.h"

namespace pi::cloud {
namespace {

HttpResponse Created() {
    HttpResponse r;
    r.status = 201;
    const std::string body = R"({"code":"ABCDE-FGHJK-MNPQR-STVWX","version":1,"stored_at":"2027-01-02T12:00:00Z"})";
    r.body.assign(body.begin(), body.end());
    return r;
}

TEST(CloudCopyService, ARestoreGoesInWhenAskedForAndIsSaidOnce) {
    test::TempDir dir;
    KeyValueStore store(dir / "progress.db");
    store.SetInt(keys::VACCINE_COUNT, 2);
    auto http = std::make_unique<test::FakeHttpClient>();
    std::string keptFolder;
    CloudCopyService service(store, std::move(http), "http://127.0.0.1:1", "1.0.0",
                             [&](const std::string& folder) { keptFolder = folder; });
    EXPECT_EQ(CloudCopyService::Current(), &service);
    RecordCopy copy;
    copy.gameVersion = "1.0.0";
    copy.clientVersion = 3;
    copy.entries = {{keys::VACCINE_COUNT, std::int32_t{9}}};
    service.RequestRestore(copy, "ABCDE-FGHJK-MNPQR-STVWX");
    store.SetInt(keys::VACCINE_COUNT, 2);  // the leaving screen's last write
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 2) << "nothing goes in before the scene changes";
    service.ApplyPendingRestore();
    EXPECT_EQ(store.GetInt(keys::VACCINE_COUNT), 9);
    EXPECT_EQ(keptFolder, dir / "replaced-records") << "the page is told to keep the replaced record";
    const auto outcome = service.TakeRestoreOutcome();
    ASSERT_TRUE(outcome && outcome->ok);
    EXPECT_FALSE(service.TakeRestoreOutcome()) << "said once";
    service.ApplyPendingRestore();  // nothing pending: nothing happens
    EXPECT_FALSE(service.TakeRestoreOutcome());
}

TEST(CloudCopyService, TheEndOfARunWaitsForTheLastBackupButNotForAnAbsentServer) {
    test::TempDir dir;
    KeyValueStore store(dir / "progress.db");
    store.SetInt(keys::ONLINE_BACKUP, 1);
    auto owned = std::make_unique<test::FakeHttpClient>();
    test::FakeHttpClient& http = *owned;
    http.responder = [](const HttpRequest&) { return Created(); };
    CloudCopyService service(store, std::move(owned), "http://127.0.0.1:1", "1.0.0");
    service.Finish(0, 2.0);
    EXPECT_EQ(store.GetString(keys::ONLINE_RECOVERY_CODE), "ABCDE-FGHJK-MNPQR-STVWX");
    EXPECT_TRUE(service.backup().Settled());

    http.responder = nullptr;  // the next request hangs
    store.SetInt(keys::COIN_COUNT, 5);
    service.Finish(10, 0.2);  // returns: the patience bounds the wait
    EXPECT_EQ(http.waiting.size(), 1u) << "the copy was sent and is still unanswered";
    EXPECT_FALSE(service.backup().Settled());
}

}  // namespace
}  // namespace pi::cloud
