/*
 * Switches a rank screen between two tabs and, for the world tab, fetches one stage's scores over
 * HTTP and draws them into rows. ShowTab and ClickStage lead to Load, which sends the request;
 * Loaded turns the answer into a State, and Show draws that state's text and rows. ask_ numbers
 * table and replay requests alike, so a late answer can be told from the current one. ClickWatch
 * fetches a row's replay, hands it to watch and leaves the stage in Last() for the next Awake.
 */
#include "screens/world_table_ctrl.h"

#include <algorithm>
#include <cstdint>

#include "core/online_scores.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/text/number_format.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

// Where a watched replay was chosen: the screen opened again after it shows that stage's table.
struct Remembered {
    bool back = false;  // the next opening comes back from watching
    int stage = 1;
};
// A function-local static lives until the program ends, so the remembered stage outlasts the
// component that stored it.
Remembered& Last() {
    static Remembered last;
    return last;
}

struct StateText {
    WorldTableCtrl::State state;
    const char* text;
};

// clang-format off
constexpr StateText kStateTexts[] = {
    {WorldTableCtrl::State::Off, "온라인 점수가 꺼져 있어요.\r\n메뉴의 설정에서 켤 수 있어요.\r\n(Online scores are off: turn them on in the menu's settings.)"},
    {WorldTableCtrl::State::NoServer, "이 게임에는 순위 서버가 없어요.\r\n(This game has no world table server.)"},
    {WorldTableCtrl::State::Loading, "불러오는 중…\r\n(Loading…)"},
    {WorldTableCtrl::State::Offline, "서버에 연결할 수 없어요.\r\n스테이지를 다시 눌러 보세요.\r\n(Cannot reach the server; tap a stage arrow to try again.)"},
    {WorldTableCtrl::State::Busy, "서버가 바빠요. 잠시 후 다시 해 보세요.\r\n(The server is busy; try again in a moment.)"},
    {WorldTableCtrl::State::NotTable, "서버의 답을 읽을 수 없어요.\r\n(The server's answer is not a world table.)"},
    {WorldTableCtrl::State::Empty, "이 스테이지에는 아직 점수가 없어요.\r\n(No scores on this stage yet.)"},
    {WorldTableCtrl::State::Shown, ""},
    {WorldTableCtrl::State::LoadingReplay, "리플레이를 불러오는 중…\r\n(Loading the replay…)"},
    {WorldTableCtrl::State::ReplayFailed, "리플레이를 불러올 수 없어요.\r\n(The replay could not be loaded.)"},
};
// clang-format on

int RecordStage() {
    // The stored level is used as a stage only within 1..kStages; anything else falls back to
    // stage 1.
    const int stage = Prefs().GetInt(keys::POOPOO_GAMELEVEL);
    return stage >= 1 && stage <= online::kStages ? stage : 1;
}

}  // namespace

// The back flag works once: it is read, then cleared, so a later ordinary opening starts on the
// ship ranks. stage_ must be set before ShowTab, which may call Load at once.
void WorldTableCtrl::Awake() {
    const bool back = Last().back;
    Last().back = false;
    stage_ = back ? Last().stage : RecordStage();
    ShowTab(back);
}

// Redraws the rows when the set of the player's own replays has changed, so their marking keeps
// up. Show stores the new change number, which limits this to one redraw per change.
void WorldTableCtrl::Update() {
    if (state_ != State::Shown) return;
    if (Engine::Current().System<OnlineScores>().myReplaysChanges() != mineSeen_) Show(state_);
}

void WorldTableCtrl::ClickShipRanks() { ShowTab(false); }

void WorldTableCtrl::ClickWorldTable() { ShowTab(true); }

void WorldTableCtrl::ClickStage(int step) {
    // Counts from zero, wraps, and counts from one again. With nine stages, stage 9 and step 1
    // give (8 + 1 + 9) % 9 + 1 = 1; stage 1 and step -1 give (0 - 1 + 9) % 9 + 1 = 9. Adding
    // kStages keeps the left side of the last % from being negative.
    stage_ = (stage_ - 1 + step % online::kStages + online::kStages) % online::kStages + 1;
    Load();
}

// Choosing the world tab loads again even when it is already shown, so a tap on it doubles as a
// retry. Leaving it does not raise ask_, which is why Loaded also tests worldShown_.
void WorldTableCtrl::ShowTab(bool world) {
    worldShown_ = world;
    if (go_ShipRanks) go_ShipRanks->SetActive(!world);
    if (go_WorldTable) go_WorldTable->SetActive(world);
    if (img_TabShipRanks) img_TabShipRanks->color = world ? tabColor : tabShownColor;
    if (img_TabWorld) img_TabWorld->color = world ? tabShownColor : tabColor;
    if (world) Load();
}

void WorldTableCtrl::Load() {
    if (txt_Stage) txt_Stage->SetText("스테이지 " + std::to_string(stage_) + "  Stage " + std::to_string(stage_));
    ++ask_;  // whatever is on its way for another stage is dropped when it comes
    OnlineScores& online = Engine::Current().System<OnlineScores>();
    if (!OnlineScores::Enabled()) return Show(State::Off);
    if (online.server().empty()) return Show(State::NoServer);
    Show(State::Loading);
    // The answer can arrive after this component is gone; the callback tests the Ref before it
    // touches any member.
    Ref<WorldTableCtrl> self(*this);
    const std::uint64_t ask = ask_;
    online.client().Send(online::TopRequest(online.server(), stage_, kRows), [self, ask](const HttpResponse& response) {
        if (self) self->Loaded(ask, response);
    });
}

void WorldTableCtrl::Loaded(std::uint64_t ask, const HttpResponse& response) {
    if (ask != ask_ || !worldShown_) return;
    if (!response.ok()) {
        Log::Write("online: the world table of stage " + std::to_string(stage_) +
                   " did not come: " + online::DescribeFailure(response));
        // Status 0 means that no HTTP answer came at all. Of the other failures, 429 and 503 count
        // as Busy, while a 404 ends as NotTable.
        if (response.status == 0) return Show(State::Offline);
        return Show(response.status == 429 || response.status >= 500 ? State::Busy : State::NotTable);
    }
    const auto top = online::ReadTop(response);
    if (!top) return Show(State::NotTable);
    shown_ = top->rows;
    // The request asks for kRows, but the answer's length is the server's choice, so it is cut to
    // what the screen can hold.
    if (shown_.size() > static_cast<std::size_t>(kRows)) shown_.resize(kRows);
    Show(shown_.empty() ? State::Empty : State::Shown);
}

// The single place where state_ changes after construction. The two replay states keep shown_
// while hiding its rows; the states other than these and Shown empty it.
void WorldTableCtrl::Show(State state) {
    state_ = state;
    if (state != State::Shown && state != State::LoadingReplay && state != State::ReplayFailed) shown_.clear();
    // Each State has an entry in the table; one without would leave the previous text standing.
    // Shown has an empty text, which clears the status line.
    for (const StateText& s : kStateTexts)
        if (s.state == state && txt_Status) txt_Status->SetText(s.text);
    const OnlineScores& online = Engine::Current().System<OnlineScores>();
    const auto& mine = online.myReplays();
    mineSeen_ = online.myReplaysChanges();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        const bool filled = i < shown_.size() && state != State::LoadingReplay && state != State::ReplayFailed;
        if (row.go) row.go->SetActive(filled);
        if (!filled) continue;
        const online::TopRow& r = shown_[i];
        if (row.place) row.place->SetText(std::to_string(r.place));
        if (row.nickname) row.nickname->SetText(r.nickname);  // plain text: the widget draws it, nothing reads it
        // The score is clamped before it is narrowed to int: 5000000000 is drawn as INT32_MAX, and
        // a negative score as 0.
        if (row.score)
            row.score->SetText(FormatGrouped(static_cast<int>(std::clamp<long long>(r.score, 0, INT32_MAX)), "{0:,0}"));
        if (row.back) row.back->color = mine.count(r.replay) ? myRowColor : rowColor;
    }
}

void WorldTableCtrl::ClickWatch(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size() || state_ != State::Shown) return;
    // A copy of the id, so that it does not depend on shown_ while Show runs.
    const std::string id = shown_[static_cast<std::size_t>(row)].replay;
    OnlineScores& online = Engine::Current().System<OnlineScores>();
    if (!online::IsReplayId(id) || online.server().empty()) return Show(State::ReplayFailed);
    Show(State::LoadingReplay);
    Ref<WorldTableCtrl> self(*this);
    // Changing the stage during the download raises ask_ again in Load, and the replay is then
    // dropped instead of played.
    const std::uint64_t ask = ++ask_;
    // Takes the response by value so that its body can be moved into watch without a copy.
    online.client().Send(online::ReplayRequest(online.server(), id), [self, ask](HttpResponse response) {
        if (!self || ask != self->ask_) return;
        if (!response.ok() || response.body.empty() || !self->watch) {
            Log::Write("online: the replay did not come: " + online::DescribeFailure(response));
            return self->Show(State::ReplayFailed);
        }
        if (!self->watch(std::move(response.body))) return self->Show(State::ReplayFailed);
        // Stored only once watch has accepted the replay; after a failure the next opening is an
        // ordinary one.
        Last() = {.back = true, .stage = self->stage_};
    });
}

}  // namespace pi
