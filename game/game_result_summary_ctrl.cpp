/*
 * Dresses the result panel in the outcome of the game and clears the field behind it. Awake takes
 * the stored best score, Start fills the widgets from GameManagerCtrl and compares the new total
 * with that best, and Update holds the new-best mark back until the count-up ends. The total must
 * be in GameResultOver_Ctrl before Start runs, since it is compared just once.
 */
#include "game/game_result_summary_ctrl.h"

#include "core/game_setting.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "core/shown_values.h"
#include "game/game_manager_ctrl.h"
#include "game/game_result_over_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/text/number_format.h"

namespace pi {
namespace {
const Color kWonPanel = Hex(0xfff0b3);   // warm gold
const Color kLostPanel = Hex(0xb8c7dc);  // cool grey-blue
const Color kWonText = Hex(0xffd43b);
const Color kLostText = Hex(0x9ec5fe);
}  // namespace

std::string GameResultSummaryCtrl::Headline(bool won) { return won ? "승리! (You won!)" : "패배... (You lost)"; }

// The count stands in both languages, so 3 shown parts on a win end in "(Ship part 3/9)".
std::string GameResultSummaryCtrl::ShipPartsLine(bool won, int parts) {
    const std::string count = std::to_string(ShownParts(parts)) + "/9";
    return won ? "배 부품 획득! " + count + " (Ship part " + count + ")"
               : "배 부품 " + count + " (Ship parts " + count + ")";
}

std::string GameResultSummaryCtrl::RankLine(const std::string& rankName, float percent) {
    return rankName + "  진급 " + FormatFloat(ShownPercent(percent)) + "% (Rank up)";
}

void GameResultSummaryCtrl::Awake() {
    const KeyValueStore& prefs = Prefs();
    // Read before the panel's buttons save the new result, which would otherwise be compared with
    // itself. With no stored score the best counts as 0.
    bestBeforeThisGame_ = prefs.HasKey(keys::BEST_SCORE) ? prefs.GetInt(keys::BEST_SCORE) : 0;
    if (GameObject* g = go_NewBest.get()) g->SetActive(false);  // not even on the panel's first frame
}

void GameResultSummaryCtrl::Start() {
    GameManagerCtrl& gm = GameManagerCtrl::Instance();
    // Anything but PLAYERWIN reads as lost, UNKNOWN included.
    const bool won = gm.m_GameResult == GAMERESULT::PLAYERWIN;
    if (Text* t = txt_Headline.get()) {
        t->SetText(Headline(won));
        t->style.color = won ? kWonText : kLostText;
    }
    if (UiImage* panel = img_Panel.get()) panel->color = won ? kWonPanel : kLostPanel;
    if (Text* t = txt_ShipParts.get()) t->SetText(ShipPartsLine(won, gm.n_Parts_Count));
    if (Text* t = txt_RankProgress.get())
        t->SetText(RankLine(GameSettingClass::Instance().GetPlayerLevelString(gm.n_Player_Level),
                            gm.f_Player_Upgrade_Percent));
    if (UiImage* dim = img_Dim.get()) {
        dim->color = {0.02f, 0.02f, 0.06f, 0.6f};
        dim->blocksInput = true;  // the game under the panel takes no taps
    }
    const GameResultOver_Ctrl* result = ctrl_GameResult.get();
    // Strictly greater: a total of 500 against a best of 500 is no new best, and neither is a
    // first game that scores 0.
    newBestPending_ = result && result->n_Total_Score > bestBeforeThisGame_;
    if (GameObject* g = go_NewBest.get()) g->SetActive(false);  // not before the score has counted up to it

    // A still field behind the panel: no announcement, nothing falling through it.
    gm.HidePoopLevelText();
    World& world = CurrentWorld();
    for (const std::string& tag : str_ClearedTags)
        for (GameObject* g : world.FindGameObjectsWithTag(tag)) world.Destroy(*g);
}

void GameResultSummaryCtrl::Update() {
    if (!newBestPending_) return;
    const GameResultOver_Ctrl* result = ctrl_GameResult.get();
    if (!result || !result->countedUp()) return;
    // Cleared so that the mark is switched on once and later frames return at the top.
    newBestPending_ = false;
    if (GameObject* g = go_NewBest.get()) g->SetActive(true);
}

}  // namespace pi
