// The game scene's canvas parts: the top bar, the banners and the result panel.
#include "scenes/game_scene_hud.h"

#include <string>
#include <vector>

#include "game/game_result_over_ctrl.h"
#include "game/game_result_summary_ctrl.h"
#include "platform/engine/game_object.h"
#include "presentation/ui_kit.h"
#include "scenes/game_scene_pieces.h"
#include "scenes/game_scene_tuning.h"

namespace pi::game_scene {
namespace {

// Works on its own copy, so a style used for several labels, like `dark` in the result panel,
// keeps its alignment.
TextStyle Aligned(TextStyle s, TextAlign align) {
    s.align = align;
    return s;
}

}  // namespace

// Lifts a widget and everything drawn on it above `order` (keeping their order among themselves).
void DrawAbove(GameObject& g, int order) {
    // The order is added, not set: a button at 0 with a caption at 1, lifted by 31, ends up at 31
    // and 32. Calling it twice on the same object lifts it twice.
    for (Widget* widget : g.GetComponentsInChildren<Widget>()) widget->sortingOrder += order;
}

TopBar BuildTopBar(World& w) {
    TopBar bar;
    UiImage& back = kit::Image(w, "TopBar", "ui:panel_dark", {540, kTopBarHeight * 0.5f}, {1080, kTopBarHeight});
    back.preserveAspect = false;
    GameObject* top = &back.gameObject();
    // Children are placed from the bar's centre; these are canvas positions.
    auto at = [](float x, float y) { return Vec2{x - 540, y - kTopBarHeight * 0.5f}; };
    auto onTop = [](auto& widget) -> auto& {
        widget.sortingOrder = 1;
        return widget;
    };

    // Row one: coins, score, the stage in both languages; row two: lives and rank-up.
    // (The pause button takes the bar's right end, both rows high.)
    onTop(kit::Image(w, "CoinIcon", "coin", at(50, 58), {62, 62}, top));
    bar.coins = onTop(kit::Label(w, "txt_Coin_Count", "0", at(190, 58), {200, 64},
                                 Aligned(kit::CounterStyle(48), TextAlign::Left), top));
    onTop(kit::Image(w, "ScoreIcon", "score", at(330, 58), {62, 62}, top));
    bar.score = onTop(kit::Label(w, "txt_Score_Count", "0", at(470, 58), {200, 64},
                                 Aligned(kit::CounterStyle(48), TextAlign::Left), top));
    bar.levelKorean =
        onTop(kit::Label(w, "txt_GameLevelKorean", "1단계", at(640, 58), {130, 56}, kit::BodyStyle(38), top));
    bar.level =
        onTop(kit::Label(w, "txt_GameLevel", "Game Level : 1", at(822, 58), {236, 56}, kit::BodyStyle(36), top));
    bar.level->minShrink = 0.95f;

    for (int i = 0; i < static_cast<int>(kPlayerLives); ++i)
        bar.hearts.push_back(onTop(
            kit::Image(w, "Heart" + std::to_string(i + 1), "heart_fill", at(42.0f + 56.0f * i, 122), {50, 50}, top)));
    onTop(kit::Label(w, "UpgradeCaption", "승급(Rank up)", at(415, 122), {220, 44}, kit::BodyStyle(34), top));
    Slider& upgrade = onTop(kit::Group(w, "sd_Upgrade_Rate", at(730, 122), top).AddComponent<Slider>());
    upgrade.size = {400, 36};
    upgrade.minValue = 0;
    upgrade.maxValue = 100;
    upgrade.fillColour = "green";
    bar.upgrade = upgrade;
    Text& upgradeText = kit::Label(w, "txt_Upgrade_Rate", "0%", at(730, 122), {400, 40}, kit::BodyStyle(34), top);
    upgradeText.sortingOrder = 2;
    bar.upgradeText = upgradeText;

    // The chief's life, just under the bar and above the chief.
    Slider& chiefBar = kit::Group(w, "sd_ButtockLife", {540, kTopBarHeight + 38}).AddComponent<Slider>();
    chiefBar.size = {620, 40};
    chiefBar.fillColour = "red";
    chiefBar.value = 1;
    bar.chiefBar = chiefBar;
    Text& chiefLife = kit::Label(w, "txt_Life", "100%", {540, kTopBarHeight + 38}, {620, 44}, kit::CounterStyle(36));
    chiefLife.sortingOrder = 1;
    bar.chiefLife = chiefLife;
    return bar;
}

GameObject& Banner(World& w, const std::string& name, const std::string& sprite, const std::string& caption,
                   std::shared_ptr<const AnimatorController> animation) {
    // The caption sits on the ribbon's band, a child of the banner, so the banner's animation moves it too.
    Text& t =
        kit::TitleOn(w, name, sprite, {540, 880}, {900, 300}, name + "/caption", caption, kit::TitleStyle(84), 20);
    t.bakeEverySize = true;  // it pops in from a fifth of its size
    GameObject& g = *t.gameObject().transform().parent();
    g.AddComponent<Animator>(std::move(animation));
    g.SetActive(false);
    return g;
}

ResultPanel BuildResultPanel(World& w) {
    UiImage& back = kit::Image(w, "go_Pn_Result", "ui:panel", {540, 935}, {960, 1290});
    back.preserveAspect = false;
    back.sortingOrder = 30;
    GameObject& panel = back.gameObject();
    auto& ctrl = panel.AddComponent<GameResultOver_Ctrl>();
    ctrl.as_Sound_Player = AddSound(panel, "sfx_result_count", true, 0.7f);

    // The game behind is dimmed, and takes no taps while the panel is up.
    // Clear and letting taps through until the panel opens.
    UiImage& dim = kit::Image(w, "img_Result_Dim", "", {540, 960}, {1080, 1920});
    dim.color = {0, 0, 0, 0};
    dim.renderLayer = RenderLayer::Overlay;
    dim.sortingOrder = 29;

    const TextStyle dark = kit::BodyStyle(40, Hex(0x5a3310));
    auto label = [&](const std::string& name, const std::string& text, Vec2 at, Vec2 size,
                     const TextStyle& style) -> Text& {
        Text& t = kit::Label(w, name, text, at, size, style, &panel);
        t.sortingOrder = 31;
        return t;
    };
    Text& headline = label("txt_Result_Headline", "게임 결과 (Result)", {0, -560}, {880, 110}, kit::TitleStyle(80));
    const std::vector<std::string> rows = {"이전 (Before)", "획득 (Gained)", "보너스 (Bonus)", "합계 (Total)"};
    auto section = [&](const std::string& title, float top, const std::string& icon) {
        kit::Image(w, title + "Icon", icon, {-380, top}, {70, 70}, &panel).sortingOrder = 31;
        label(title + "Title", title, {-100, top}, {460, 70}, Aligned(kit::TitleStyle(50), TextAlign::Left));
        std::vector<Ref<Text>> values;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const float y = top + 70 + 58 * static_cast<float>(i);
            label(title + "Row" + std::to_string(i), rows[i], {-180, y}, {420, 56}, Aligned(dark, TextAlign::Left));
            values.push_back(label(title + "Value" + std::to_string(i), "0", {250, y}, {300, 56},
                                   Aligned(kit::CounterStyle(44), TextAlign::Right)));
        }
        return values;
    };
    const auto coin = section("코인 (Coin)", -440, "coin");
    ctrl.txt_Origin_Coin = coin[0];
    ctrl.txt_Get_Coin = coin[1];
    ctrl.txt_Bonus_Coin = coin[2];
    ctrl.txt_Total_Coin = coin[3];
    const auto score = section("점수 (Score)", -120, "score");
    ctrl.txt_Origin_Score = score[0];
    ctrl.txt_Get_Score = score[1];
    ctrl.txt_Bonus_Score = score[2];
    ctrl.txt_Total_Score = score[3];
    // Scripts read the numbers by the names of the fields that show them.
    const char* names[] = {"txt_Origin_Coin",  "txt_Get_Coin",  "txt_Bonus_Coin",  "txt_Total_Coin",
                           "txt_Origin_Score", "txt_Get_Score", "txt_Bonus_Score", "txt_Total_Score"};
    for (int i = 0; i < 4; ++i) {
        coin[i]->gameObject().name = names[i];
        score[i]->gameObject().name = names[4 + i];
    }

    // What the game earned.
    UiImage& newBest = kit::Image(w, "go_NewBest", "ui:button_orange", {250, -120}, {340, 76}, &panel);
    newBest.preserveAspect = false;
    newBest.sortingOrder = 31;
    kit::Label(w, "go_NewBest/caption", "최고 기록! New best", {0, -4}, {320, 56}, kit::CounterStyle(34),
               &newBest.gameObject())
        .sortingOrder = 32;
    Text& parts = label("txt_Result_ShipParts", "", {0, 225}, {880, 56}, kit::CounterStyle(42));
    Text& rank = label("txt_Result_Rank", "", {0, 290}, {880, 56}, dark);

    Ref<GameResultOver_Ctrl> ref(ctrl);
    DrawAbove(kit::ButtonWith(
                  w, "ClickHomeButton", "ui:button_green", {-220, 470}, {380, 130}, "홈 (Home)",
                  [ref] {
                      if (ref) ref->ClickHomeButton();
                  },
                  &panel)
                  .gameObject(),
              31);
    DrawAbove(kit::ButtonWith(
                  w, "ClickRankButton", "ui:button_blue", {220, 470}, {380, 130}, "랭킹 (Rank)",
                  [ref] {
                      if (ref) ref->ClickRankButton();
                  },
                  &panel)
                  .gameObject(),
              31);

    GameResultSummaryCtrl& summary = panel.AddComponent<GameResultSummaryCtrl>();
    summary.ctrl_GameResult = ctrl;
    summary.txt_Headline = headline;
    summary.img_Panel = back;
    summary.txt_ShipParts = parts;
    summary.txt_RankProgress = rank;
    summary.img_Dim = dim;
    summary.go_NewBest = newBest.gameObject();
    summary.str_ClearedTags = {"Poop", "Bonus_Item", "Music_Item", "Hand_Cop", "Weapon"};
    // Over everything of the game (the top bar's buttons too), under the pause and the ads.
    for (Widget* widget : panel.GetComponentsInChildren<Widget>()) widget->renderLayer = RenderLayer::Overlay;
    return {ref, Ref<GameObject>(panel)};
}

}  // namespace pi::game_scene
