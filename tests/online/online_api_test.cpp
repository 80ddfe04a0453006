/*
 * Checks the two halves of talking to the score server without any network: the requests built
 * from a base URL, and the reading of answers made up by Answer(). An answer is either read into a
 * whole result or refused, and separately judged as sent, worth a retry or final. A failed answer
 * is also turned into one line of text for people to read.
 */
#include "core/online_api.h"

#include <gtest/gtest.h>

namespace pi::online {
namespace {

// Sets neither a content type nor an error, so what the readers accept here they accept on status
// and body alone.
HttpResponse Answer(int status, const std::string& body) {
    HttpResponse r;
    r.status = status;
    r.body.assign(body.begin(), body.end());
    return r;
}

const std::string kId(64, 'a');

TEST(OnlineApi, RequestsNameTheServersRoutes) {
    // The base URL ends in a slash here and not below; the slash must not be doubled in the route.
    EXPECT_EQ(SubmitRequest("http://h:1/", {1, 2}).url, "http://h:1/v1/scores");
    EXPECT_EQ(SubmitRequest("http://h:1", {1, 2}).method, "POST");
    EXPECT_EQ(SubmitRequest("http://h:1", {1, 2}).contentType, "application/octet-stream");
    EXPECT_EQ(TopRequest("http://h:1", 3, 7).url, "http://h:1/v1/scores?stage=3&limit=7");
    EXPECT_EQ(ReplayRequest("http://h:1", kId).url, "http://h:1/v1/replays/" + kId);
}

TEST(OnlineApi, ReadsASubmissionOnlyWhenItIsWhole) {
    const auto ok = ReadSubmitted(
        Answer(201, R"({"id": ")" + kId + R"(", "stage": 2, "score": 2282, "place": 4, "duplicate": false})"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->id, kId);
    EXPECT_EQ(ok->stage, 2);
    EXPECT_EQ(ok->score, 2282);
    EXPECT_EQ(ok->place, 4);
    EXPECT_FALSE(ok->duplicate);
    const auto again = ReadSubmitted(
        Answer(200, R"({"id": ")" + kId + R"(", "stage": 2, "score": 2282, "place": 4, "duplicate": true})"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->duplicate);
    // Bodies refused despite the 201: no JSON, an array instead of an object, an id that is too
    // short, a stage given as text, and no stage.
    for (const std::string& body : {std::string("not json"), std::string("[]"),
                                    std::string(R"({"id": "short", "stage": 2, "score": 1, "place": 1})"),
                                    R"({"id": ")" + kId + R"(", "stage": "2", "score": 1, "place": 1})",
                                    R"({"id": ")" + kId + R"(", "score": 1, "place": 1})"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(ReadSubmitted(Answer(201, body)));
    }
    EXPECT_FALSE(ReadSubmitted(Answer(422, R"({"id": ")" + kId + R"(", "stage": 2, "score": 1, "place": 1})")));
}

TEST(OnlineApi, ReadsATableBestFirstAndRefusesAnIncompleteRow) {
    const auto top = ReadTop(Answer(200, R"({"stage": 3, "scores": [
        {"place": 1, "nickname": "<b>x</b>'; DROP", "score": 900, "when": "2027-01-02T12:00:00Z", "replay": ")" +
                                             kId + R"("},
        {"place": 2, "nickname": "둘", "score": 800, "when": "2027-01-02T12:01:00Z", "replay": ")" +
                                             kId + R"("}]})"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->stage, 3);
    ASSERT_EQ(top->rows.size(), 2u);
    EXPECT_EQ(top->rows[0].nickname, "<b>x</b>'; DROP");  // as text, as it came
    EXPECT_EQ(top->rows[1].nickname, "둘");
    EXPECT_EQ(top->rows[1].score, 800);
    // An empty table is a valid answer, while one without "scores" is refused below. The 503
    // carries this same body and is refused for its status.
    EXPECT_TRUE(ReadTop(Answer(200, R"({"stage": 3, "scores": []})")));
    // One row without its nickname, time and replay makes the whole table fail; the row is not
    // just skipped.
    EXPECT_FALSE(ReadTop(Answer(200, R"({"stage": 3, "scores": [{"place": 1, "score": 5}]})")));
    EXPECT_FALSE(ReadTop(Answer(200, R"({"stage": 3})")));
    EXPECT_FALSE(ReadTop(Answer(503, R"({"stage": 3, "scores": []})")));
}

TEST(OnlineApi, ASendIsSentRetriedOrGivenUpByItsAnswer) {
    // Status 0 means no answer came, so trying again may help, as with 429 and the 5xx codes. The
    // other 4xx codes here judge the request itself, which would be no different next time.
    const struct {
        int status;
        SendVerdict verdict;
    } cases[] = {
        {201, SendVerdict::Sent},  {200, SendVerdict::Sent},  {0, SendVerdict::Retry},   {429, SendVerdict::Retry},
        {500, SendVerdict::Retry}, {503, SendVerdict::Retry}, {400, SendVerdict::Final}, {404, SendVerdict::Final},
        {409, SendVerdict::Final}, {413, SendVerdict::Final}, {422, SendVerdict::Final},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(VerdictOf(Answer(c.status, "")), c.verdict);
    }
}

TEST(OnlineApi, AFailureIsDescribedWithTheServersReasonItsControlBytesEscaped) {
    EXPECT_EQ(DescribeFailure(Answer(422, R"({"error": "mismatch", "reason": "score 10 claimed, 5 played"})")),
              "the server answered 422 mismatch: score 10 claimed, 5 played");
    // The JSON escape decodes to the ESC byte, which starts a terminal control sequence. It must
    // not reach the line as a raw byte.
    const std::string line = DescribeFailure(Answer(400, "{\"error\": \"bad\", \"reason\": \"a\\u001b[2Jb\"}"));
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    // A body that is not JSON has no reason to give, so the status stands alone.
    EXPECT_EQ(DescribeFailure(Answer(502, "<html>")), "the server answered 502");
    HttpResponse none;
    none.error = "Connection";
    EXPECT_EQ(DescribeFailure(none), "no answer: Connection");
}

}  // namespace
}  // namespace pi::online
