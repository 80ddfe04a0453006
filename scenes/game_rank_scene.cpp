// The ranking: the best score above two tabs: the table of the seven ship ranks, the
// player's own rank marked, and the world table of a stage's best verified scores, the
// player's own marked, each row's game to watch. And the way home. No ad placement.
#include "scenes/game_rank_scene.h"

#include <string>

#include "core/game_setting.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/text/number_format.h"
#include "platform/ui/widgets.h"
#include "presentation/game_rank_manager_ctrl.h"
#include "presentation/go_any_scene.h"
#include "presentation/rank_board_view.h"
#include "presentation/ui_kit.h"
#include "scenes/replay_watch.h"
#include "screens/meta_layout.h"
#include "screens/world_table_ctrl.h"

namespace pi {
namespace {

// The seven ranks from the deck to the bridge.
constexpr const char* kRankIcons[7] = {"emoji:🧹", "emoji:⚓",       "emoji:📯", "emoji:🧭",
                                       "emoji:🔭",    "emoji:🗺️", "crown"};

// The world table (y 700..1840): the stage picker, seven rows of place, nickname, score and a
// watch button, and one line that says why there are no rows when there are none.
void BuildWorldTable(World& w, WorldTableCtrl& world) {
    // The click handlers below run long after this call has returned, so they copy this handle and
    // test it before each use; a click with no controller behind it does nothing.
    Ref<WorldTableCtrl> wt(world);
    // Parent of everything in this tab, so one SetActive shows or hides the whole table. Placed at
    // {0, 0}, it lets its direct children use plain screen coordinates.
    GameObject& table = kit::Group(w, "go_WorldTable", {0, 0});
    world.go_WorldTable = table;
    // clang-format off
    kit::ButtonWith(w, "btn_WorldStagePrev", "ui:round_blue", {150, 775}, {128, 128}, "◀",
                    [wt] { if (wt) wt->ClickStage(-1); }, &table, 48);
    kit::ButtonWith(w, "btn_WorldStageNext", "ui:round_blue", {930, 775}, {128, 128}, "▶",
                    [wt] { if (wt) wt->ClickStage(+1); }, &table, 48);
    // clang-format on
    world.txt_Stage = kit::Label(w, "txt_WorldStage", "", {540, 775}, {620, 80}, kit::TitleStyle(50), &table);
    // Centre 1345 and height 990 put the panel at y 850..1840, below the stage picker. The picture
    // is stretched to that box, hence no preserved aspect.
    UiImage& panel = kit::Image(w, "pn_WorldTable", "ui:panel_dark_solid", {540, 1345}, {1040, 990}, &table);
    panel.preserveAspect = false;
    TextStyle header = kit::BodyStyle(34, Hex(0xd9c8a0));
    header.align = TextAlign::Left;
    kit::Label(w, "txt_WorldHeader", "순위 Place    닉네임 Nickname", {530, 900}, {860, 50}, header, &table)
        .sortingOrder = 1;
    header.align = TextAlign::Right;
    kit::Label(w, "txt_WorldHeaderScore", "점수 Score", {760, 900}, {300, 50}, header, &table).sortingOrder = 1;
    TextStyle status = kit::BodyStyle(42, Hex(0xfff6d8));
    // Shares its area with the rows: the box covers y 1100..1500, where the second to fourth rows
    // also lie. It is meant for the times when those rows are empty.
    Text& statusText = kit::Label(w, "txt_WorldStatus", "", {540, 1300}, {900, 400}, status, &table);
    statusText.sortingOrder = 1;
    world.txt_Status = statusText;

    TextStyle place = kit::CounterStyle(44);
    TextStyle nick = kit::BodyStyle(40, Hex(0x3b2314));
    nick.face = FontFace::BodyBold;
    nick.align = TextAlign::Left;
    nick.shadowOffset = {0, 0};
    TextStyle score = kit::BodyStyle(42, Hex(0x6b3a12));
    score.face = FontFace::BodyBold;
    score.align = TextAlign::Right;
    score.shadowOffset = {0, 0};
    for (int i = 0; i < WorldTableCtrl::kRows; ++i) {
        // Rows are 124 apart and 112 high, which leaves a gap of 12. The first is centred at 995
        // and the seventh at 995 + 124 * 6 = 1739, ending at 1795, still inside the panel.
        const float y = 995.0f + 124.0f * static_cast<float>(i);
        const std::string name = "go_WorldRows[" + std::to_string(i) + "]";
        WorldTableCtrl::Row row;
        UiImage& back = kit::Image(w, name, "ui:slot", {540, y}, {980, 112}, &table);
        back.preserveAspect = false;
        back.sortingOrder = 1;
        row.go = back.gameObject();
        row.back = back;
        GameObject& g = back.gameObject();
        // Positions inside a row count from its centre at x 540: the place takes 70..170 on
        // screen, the nickname 180..680, the score 665..885 and the watch button 898..1022. The
        // nickname is left-aligned and the score right-aligned, so their 15 px overlap matters
        // only when both are long.
        Text& p = kit::Label(w, name + "/place", "", {-420, 0}, {100, 70}, place, &g);
        Text& n = kit::Label(w, name + "/nickname", "", {-110, 0}, {500, 70}, nick, &g);
        // Nicknames vary in length: one that does not fit stays on a single line and may shrink,
        // down to half size.
        n.wrap = false;
        n.minShrink = 0.5f;
        Text& sc = kit::Label(w, name + "/score", "", {235, 0}, {220, 70}, score, &g);
        // The handler passes the row's index, copied for each row, not a game; the controller has
        // to know which game that row shows at the moment of the click. At 124 high, the buttons
        // of neighbouring rows just touch without overlapping.
        Button& watch = kit::ButtonWith(
            w, name + "/watch", "ui:round_orange", {420, 0}, {124, 124}, "▶",
            [wt, i] {
                if (wt) wt->ClickWatch(i);
            },
            &g, 36);
        for (Widget* wd : {static_cast<Widget*>(&p), static_cast<Widget*>(&n), static_cast<Widget*>(&sc)})
            wd->sortingOrder = 2;
        // Added to, not set as for the texts above: the button's own widgets may already be
        // ordered among themselves, and a shared offset keeps that order while lifting them over
        // the row.
        for (Widget* wd : watch.gameObject().GetComponentsInChildren<Widget>()) wd->sortingOrder += 2;
        row.place = p;
        row.nickname = n;
        row.score = sc;
        row.watch = watch;
        // Rows are added in loop order, so rows[i] is the row whose watch button reports i. Keep
        // the two in step.
        world.rows.push_back(row);
    }
    world.rowColor = Color::White();
    world.myRowColor = Hex(0xffd43b);  // the player's own games glow gold, as their rank does
    // The replay bytes are taken by value and moved on, so a large recording is not copied again
    // here. "GameRank" is the name this scene is registered under at the end of the file.
    world.watch = [](std::vector<std::uint8_t> replay) {
        return Engine::Current().System<ReplayWatch>().Request(std::move(replay), "GameRank");
    };
    table.SetActive(false);
}

}  // namespace

void BuildGameRankScene(World& w) {
    meta::Backdrop(w, "bg:6");
    // Covers the full 1080 x 1920 screen over the backdrop; at alpha 0.45 a little more than half
    // of the picture behind still shows through.
    kit::Image(w, "shade", "", {540, 960}, {1080, 1920}).color = {0.04f, 0.06f, 0.1f, 0.45f};

    GameObject& root = w.CreateObject("GameRankManager_Ctrl");
    root.AddComponent<GameRankManager_Ctrl>();
    GoAnyScene& go = root.AddComponent<GoAnyScene>();
    Ref<GoAnyScene> g(go);
    RankBoardView& board = root.AddComponent<RankBoardView>();

    // ---- home and title (y 0..220) ----
    Button& home = kit::ButtonWith(w, "GoSelectedScene(StartGame)", "ui:round_orange", {95, 110}, {124, 134}, "", [g] {
        if (g) g->GoSelectedScene("StartGame");
    });
    kit::Image(w, "GoSelectedScene(StartGame)/icon", "home", {0, -6}, {72, 72}, &home.gameObject()).sortingOrder = 1;
    kit::TitleOn(w, "img_Title", "ui:banner_gold", {560, 120}, {720, 200}, "txt_Title", "랭킹  Ranking",
                 kit::TitleStyle(62));

    // ---- best score (y 250..560) ----
    kit::Image(w, "pn_Best", "ui:panel_wood", {540, 410}, {960, 320}).preserveAspect = false;
    kit::Image(w, "img_Trophy", "trophy", {540, 318}, {110, 110}).sortingOrder = 1;
    kit::Label(w, "txt_Best_Label", "최고 점수  Best score", {540, 404}, {800, 60}, kit::TitleStyle(44)).sortingOrder =
        1;
    TextStyle best = kit::CounterStyle(96);
    best.color = Hex(0xffe066);
    board.txt_BestScore = kit::Label(w, "txt_BestScore", "", {540, 480}, {800, 110}, best);
    board.txt_BestScore->sortingOrder = 1;

    // ---- the two tabs (y 556..684) ----
    WorldTableCtrl& world = root.AddComponent<WorldTableCtrl>();
    Ref<WorldTableCtrl> wt(world);
    // clang-format off
    Button& shipTab = kit::ButtonWith(w, "btn_TabShipRanks", "ui:button_purple", {290, 620}, {480, 128},
                                      "계급표  Ship ranks", [wt] { if (wt) wt->ClickShipRanks(); }, nullptr, 40);
    // The tabs span x 50..530 and 550..1030, leaving 20 between them.
    Button& worldTab = kit::ButtonWith(w, "btn_TabWorld", "ui:button_purple", {790, 620}, {480, 128},
                                       "세계 순위  World", [wt] { if (wt) wt->ClickWorldTable(); }, nullptr, 40);
    // clang-format on
    if (UiImage* img = shipTab.gameObject().GetComponent<UiImage>()) world.img_TabShipRanks = *img;
    // A button object without a picture leaves the controller's reference unset instead of
    // dereferencing null.
    if (UiImage* img = worldTab.gameObject().GetComponent<UiImage>()) world.img_TabWorld = *img;
    world.tabColor = {0.55f, 0.55f, 0.62f, 1};  // the tab not shown is dimmed
    world.tabShownColor = Color::White();

    // ---- the rank table (y 700..1820) ----
    GameObject& shipRanks = kit::Group(w, "go_ShipRanks", {0, 0});
    world.go_ShipRanks = shipRanks;
    const GameSettingClass& tables = GameSettingClass::Instance();
    // Ranks count from 1, as the setting tables expect, while icons and rows count from 0: rank 1
    // uses kRankIcons[0] and rank 7 the last, the crown. Changing the number of ranks means
    // changing that array too.
    for (int rank = 1; rank <= 7; ++rank) {
        // Steps of 155 with rows 145 high leave a gap of 10; rank 7 is centred at 760 + 155 * 6 =
        // 1690.
        const float y = 760.0f + 155.0f * static_cast<float>(rank - 1);
        const std::string name = "img_Rank_Rows[" + std::to_string(rank - 1) + "]";
        UiImage& row = kit::Image(w, name, "ui:slot", {540, y}, {1000, 145}, &shipRanks);
        row.preserveAspect = false;
        // Added in rank order, so the row of a rank is found at index rank - 1.
        board.img_Rank_Rows.emplace_back(row);
        kit::Image(w, name + "/icon", kRankIcons[rank - 1], {-400, 0}, {90, 90}, &row.gameObject()).sortingOrder = 1;
        TextStyle nameStyle = kit::BodyStyle(40, Hex(0x3b2314));
        nameStyle.face = FontFace::BodyBold;
        nameStyle.align = TextAlign::Left;
        nameStyle.shadowOffset = {0, 0};
        kit::Label(w, name + "/name", std::to_string(rank) + ". " + tables.GetPlayerLevelString(rank), {-40, -20},
                   {620, 56}, nameStyle, &row.gameObject())
            .sortingOrder = 1;
        TextStyle detail = kit::BodyStyle(36, Hex(0x6b4a2b));
        detail.align = TextAlign::Left;
        detail.shadowOffset = {0, 0};
        // Name and power are read from the game's settings while the scene is built, so the text
        // stays as it was at that moment.
        kit::Label(w, name + "/power", "똥침파워 Needle power x" + FormatFloat(tables.GetPowerOfPoopNeddle(rank)),
                   {-40, 32}, {620, 50}, detail, &row.gameObject())
            .sortingOrder = 1;
    }
    board.rowColor = Color::White();
    board.myRowColor = Hex(0xffd43b);  // the player's own rank glows gold

    // Fills the same part of the screen as the rank table and ends by hiding its own group, so the
    // builder leaves the ship ranks showing.
    BuildWorldTable(w, world);
}

void RegisterGameRankScene(SceneManager& scenes) { scenes.Register("GameRank", BuildGameRankScene); }

}  // namespace pi
