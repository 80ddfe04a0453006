// The ranking: the best score above the table of the seven ship ranks, the player's
// own rank marked, and the way home. This screen has no ad placement.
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
#include "screens/meta_layout.h"

namespace pi {
namespace {

// The seven ranks from the deck to the bridge.
constexpr const char* kRankIcons[7] = {"emoji:🧹", "emoji:⚓",       "emoji:📯", "emoji:🧭",
                                       "emoji:🔭",    "emoji:🗺️", "crown"};

}  // namespace

void BuildGameRankScene(World& w) {
    meta::Backdrop(w, "bg:6");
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

    // ---- the rank table (y 600..1800) ----
    kit::Label(w, "txt_Table_Label", "계급표  Ship ranks", {540, 620}, {900, 70}, kit::TitleStyle(48));
    const GameSettingClass& tables = GameSettingClass::Instance();
    for (int rank = 1; rank <= 7; ++rank) {
        const float y = 740.0f + 158.0f * static_cast<float>(rank - 1);
        const std::string name = "img_Rank_Rows[" + std::to_string(rank - 1) + "]";
        UiImage& row = kit::Image(w, name, "ui:slot", {540, y}, {1000, 148});
        row.preserveAspect = false;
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
        kit::Label(w, name + "/power", "똥침파워 Needle power x" + FormatFloat(tables.GetPowerOfPoopNeddle(rank)),
                   {-40, 32}, {620, 50}, detail, &row.gameObject())
            .sortingOrder = 1;
    }
    board.rowColor = Color::White();
    board.myRowColor = Hex(0xffd43b);  // the player's own rank glows gold
}

void RegisterGameRankScene(SceneManager& scenes) { scenes.Register("GameRank", BuildGameRankScene); }

}  // namespace pi
