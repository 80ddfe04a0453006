// The rank screen's world table, its answers given by a client of the test's own.
#include <gtest/gtest.h>

#include <fstream>

#include "core/online_scores.h"
#include "screens/world_table_ctrl.h"
#include "screens_fixture.h"
#include "tests/storage/store_test_util.h"

namespace pi::test {
namespace {

// Keeps what was sent; the test answers it, and Poll hands the answers back.
class FakeClient final : public HttpClient {
public:
    // The callback stays with its request, so a test can read the URL that was asked and then
    // answer that same request.
    struct Sent {
        HttpRequest request;
        Done done;
    };
    void Send(HttpRequest request, Done done) override {
        ++sent_;
        // Nothing is answered from inside Send. The request waits here until the test calls
        // Answer, which is how a test can look at the screen while it is still loading.
        waiting.push_back({std::move(request), std::move(done)});
    }
    void Poll() override {
        // The answers are taken out before the first callback runs. A callback may send again, and
        // an answer added meanwhile waits for the next Poll instead of growing the list being
        // walked. A moved-from vector has no promised content, hence the clear.
        auto ready = std::move(answered);
        answered.clear();
        for (auto& [done, response] : ready) done(std::move(response));
    }
    int pending() const override { return static_cast<int>(waiting.size()); }
    std::uint64_t sent() const override { return sent_; }
    /// Answers the oldest waiting request.
    void Answer(int status, const std::string& body) {
        // A failed assertion returns from Answer only, not from the test. It keeps front() from
        // being called on an empty vector.
        ASSERT_FALSE(waiting.empty());
        HttpResponse r;
        r.status = status;
        r.body.assign(body.begin(), body.end());
        // The callback is moved out before its entry is erased. Requests are answered strictly in
        // the order they were sent.
        answered.emplace_back(std::move(waiting.front().done), std::move(r));
        waiting.erase(waiting.begin());
    }
    std::vector<Sent> waiting;
    std::vector<std::pair<Done, HttpResponse>> answered;

private:
    // Counts every request ever sent and does not go down when one is answered, unlike pending().
    std::uint64_t sent_ = 0;
};

const std::string kMine(64, 'a');
const std::string kOther(64, 'b');

// Row i has place i + 1, score 10000 - i and a nickname with markup in it. Row 1 therefore reads
// place 2, score 9999, and alone carries the replay id kMine. Table(0) is a valid table with an
// empty list. The stage in the body is 1 whatever was asked.
std::string Table(int rows) {
    std::string body = R"({"stage": 1, "scores": [)";
    for (int i = 0; i < rows; ++i) {
        body += std::string(i ? "," : "") + R"({"place": )" + std::to_string(i + 1) + R"(, "nickname": "<b>n)" +
                std::to_string(i) + R"(</b>", "score": )" + std::to_string(10000 - i) +
                R"(, "when": "2027-01-02T12:00:00Z", "replay": ")" + (i == 1 ? kMine : kOther) + "\"}";
    }
    return body + "]}";
}

class WorldTableTest : public ScreensTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "online");
        // Names kMine as the player's own replay, which is what makes row 1 of every longer Table
        // the marked one.
        std::ofstream(dir / "online/mine.txt") << kMine << "\n";
        auto fake = std::make_unique<FakeClient>();
        // The pointer is taken before the move, as the unique_ptr is empty afterwards.
        client = fake.get();
        online().UseClient(std::move(fake));
        online().Configure("http://scores.test", dir / "online");
        store.SetInt(keys::ONLINE_SCORES, 1);
    }
    OnlineScores& online() { return engine.System<OnlineScores>(); }
    WorldTableCtrl& table() { return Controller<WorldTableCtrl>(); }
    void OpenWorld() {
        Open("GameRank");
        ASSERT_TRUE(Tap("btn_TabWorld"));
        engine.Frame(kFrame);
    }
    // Answer only queues the response; the frame after it is when the callback runs and the screen
    // changes.
    void Reply(int status, const std::string& body) {
        client->Answer(status, body);
        engine.Frame(kFrame);
    }

    TempDir dir;
    // Not owned: the object belongs to the online system once SetUp has handed it over.
    FakeClient* client = nullptr;
};

TEST_F(WorldTableTest, AStagesTableIsShownBestFirstWithThePlayersOwnRowMarked) {
    OpenWorld();
    EXPECT_EQ(table().state(), WorldTableCtrl::State::Loading);
    EXPECT_TRUE(Shown("go_ShipRanks") == false && Shown("go_WorldTable"));
    ASSERT_EQ(client->waiting.size(), 1u);
    EXPECT_EQ(client->waiting[0].request.url, "http://scores.test/v1/scores?stage=1&limit=7");
    Reply(200, Table(9));  // more than the screen holds: the best seven
    EXPECT_EQ(table().state(), WorldTableCtrl::State::Shown);
    const auto& rows = table().rows;
    for (int i = 0; i < WorldTableCtrl::kRows; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "go_WorldRows[" + std::to_string(i) + "]";
        EXPECT_TRUE(Shown(name));
        EXPECT_EQ(TextOf(name + "/place"), std::to_string(i + 1));
        EXPECT_EQ(TextOf(name + "/nickname"), "<b>n" + std::to_string(i) + "</b>");  // text, as it came
        // Table gives kMine to index 1 only, so one row has the player's colour and the six others
        // the plain one.
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].back->color, i == 1 ? table().myRowColor : table().rowColor);
    }
    EXPECT_EQ(TextOf("go_WorldRows[0]/score"), "10,000");
    EXPECT_EQ(TextOf("txt_WorldStatus"), "");
}

TEST_F(WorldTableTest, EveryStateWithoutRowsSaysWhy) {
    const struct {
        int status;
        std::string body;
        WorldTableCtrl::State state;
        const char* says;
    } cases[] = {
        {0, "", WorldTableCtrl::State::Offline, "(Cannot reach the server"},
        {503, R"({"error": "busy"})", WorldTableCtrl::State::Busy, "(The server is busy"},
        {429, R"({"error": "rate_limited"})", WorldTableCtrl::State::Busy, "(The server is busy"},
        {404, "<html>", WorldTableCtrl::State::NotTable, "(The server's answer is not a world table.)"},
        {200, "{}", WorldTableCtrl::State::NotTable, "(The server's answer is not a world table.)"},
        {200, Table(0), WorldTableCtrl::State::Empty, "(No scores on this stage yet.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Each case opens the table anew and so sends a new request. The one before has been
        // answered by then, so Reply meets this case's request and not an older one.
        OpenWorld();
        Reply(c.status, c.body);
        EXPECT_EQ(table().state(), c.state);
        // Searched for rather than compared, since some of the expected texts are only the
        // beginning of the message.
        EXPECT_NE(TextOf("txt_WorldStatus").find(c.says), std::string::npos) << TextOf("txt_WorldStatus");
        EXPECT_FALSE(Shown("go_WorldRows[0]"));
    }
}

TEST_F(WorldTableTest, WithTheSettingOffOrNoServerNothingIsAsked) {
    store.SetInt(keys::ONLINE_SCORES, 0);
    OpenWorld();
    EXPECT_EQ(table().state(), WorldTableCtrl::State::Off);
    EXPECT_NE(TextOf("txt_WorldStatus").find("(Online scores are off"), std::string::npos);
    // The setting goes back on first, so that the missing address is the only reason left for not
    // asking.
    store.SetInt(keys::ONLINE_SCORES, 1);
    online().Configure("", dir / "online");
    OpenWorld();
    EXPECT_EQ(table().state(), WorldTableCtrl::State::NoServer);
    // Covers both openings, because the count is never reset.
    EXPECT_EQ(client->sent(), 0u);
}

TEST_F(WorldTableTest, AnAnswerForAStageNoLongerShownIsDropped) {
    OpenWorld();
    // None of these taps waits for an answer. With the request from opening, the stages asked are
    // 1, 2, 1 and 9, which makes the four waiting below.
    ASSERT_TRUE(Tap("btn_WorldStageNext"));
    ASSERT_TRUE(Tap("btn_WorldStagePrev"));
    ASSERT_TRUE(Tap("btn_WorldStagePrev"));  // 1 -> 2 -> 1 -> 9: wraps
    EXPECT_EQ(table().stage(), 9);
    ASSERT_EQ(client->waiting.size(), 4u);
    EXPECT_EQ(client->waiting[3].request.url, "http://scores.test/v1/scores?stage=9&limit=7");
    Reply(200, Table(3));  // the answer for stage 1
    EXPECT_EQ(table().state(), WorldTableCtrl::State::Loading);
    EXPECT_FALSE(Shown("go_WorldRows[0]"));
    // These two only queue, for stage 2 and for the second visit to stage 1. The Reply after them
    // queues stage 9's answer, and a single frame delivers all three in order.
    client->Answer(200, Table(0));
    client->Answer(200, Table(0));
    Reply(200, Table(2));  // stage 9's
    EXPECT_EQ(table().state(), WorldTableCtrl::State::Shown);
    // Two rows fill indexes 0 and 1. Index 2 would show if the dropped three-row answer had left
    // anything behind. The body still says stage 1, so an answer is matched by its request and not
    // by what it claims.
    EXPECT_TRUE(Shown("go_WorldRows[1]"));
    EXPECT_FALSE(Shown("go_WorldRows[2]"));
}

TEST_F(WorldTableTest, ARowsReplayIsFetchedAndOneThatCannotBePlayedIsSaidSo) {
    OpenWorld();
    Reply(200, Table(2));
    // The table's own request is already answered, so the one waiting next is the replay's, with
    // row 1's id.
    ASSERT_TRUE(Tap("go_WorldRows[1]/watch"));
    ASSERT_EQ(client->waiting.size(), 1u);
    EXPECT_EQ(client->waiting[0].request.url, "http://scores.test/v1/replays/" + kMine);
    // The status is a success, so the failure has to come from reading the bytes. The player stays
    // on the rank screen.
    Reply(200, "not a replay");
    EXPECT_EQ(table().state(), WorldTableCtrl::State::ReplayFailed);
    EXPECT_NE(TextOf("txt_WorldStatus").find("(The replay could not be loaded.)"), std::string::npos);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "GameRank");
}

}  // namespace
}  // namespace pi::test
