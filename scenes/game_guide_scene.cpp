// How to play, in two tabs: the controls, hits, items and bonuses of a game; and how
// the rank rises, with the seven ranks and their needle power. The ad banner takes
// the bottom 150 pixels.
#include "scenes/game_guide_scene.h"

#include <array>
#include <string>

#include "ads/admob_banner_ctrl.h"
#include "core/game_setting.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/text/number_format.h"
#include "platform/ui/widgets.h"
#include "presentation/game_guide_manager_ctrl.h"
#include "presentation/ui_kit.h"
#include "screens/meta_layout.h"

namespace pi {
namespace {

// One row of the how-to-play tab. The pointers refer to string literals, which lets the table be
// constexpr and leaves nothing to free.
struct Line {
    const char* icon;
    const char* korean;
    const char* english;
};
// Six rows fit the panel, which reaches from -700 to 700 around its centre. Rows() follows the
// size of this table but not the room: a seventh row would be centred at -555 + 6 * 222 = 777,
// past the lower edge.
constexpr std::array<Line, 6> kHowToPlay = {{
    {"emoji:🕹️", "조이스틱으로 움직여 똥을 피하세요.",
     "Move left and right with the joystick to dodge the falling poops."},
    {"needle", "게이지가 차면 똥침을 쏘세요.", "When the gauge is full, fire a poop needle at the chief."},
    {"peach", "추장의 한가운데를 맞히면 5배 피해!", "A needle in the chief's centre does five times the damage."},
    {"umbrella", "위기에는 아이템을 쓰세요.", "Items: big hand needle, lullaby, umbrella, wind and toilet."},
    {"music", "하트·별·동전·음표를 모으세요.", "Catch hearts, stars, coins and notes; a note starts a music show."},
    {"vaccine", "게임 한 판에 백신 하나가 필요해요.", "Every game costs one vaccine: get them in the store or by ads."},
}};

// `top` is the centre of the first row, relative to the panel's centre. Rows are 212 high and 222
// apart, which leaves a gap of 10. Called with -555, they reach from -661 to 661.
void Rows(World& w, GameObject& panel, float top) {
    for (std::size_t i = 0; i < kHowToPlay.size(); ++i) {
        const Line& line = kHowToPlay[i];
        const float y = top + 222.0f * static_cast<float>(i);
        const std::string name = "go_HowToPlay/row[" + std::to_string(i) + "]";
        kit::Image(w, name + "/back", "ui:slot", {0, y}, {990, 212}, &panel).preserveAspect = false;
        kit::Image(w, name + "/icon", line.icon, {-395, y}, {110, 110}, &panel).sortingOrder = 1;
        TextStyle kor = kit::BodyStyle(38, Hex(0x3b2314));
        kor.face = FontFace::BodyBold;
        kor.align = TextAlign::Left;
        kor.shadowOffset = {0, 0};
        // The text column runs from -305 to 455, clear of the icon, which ends at -340. The Korean
        // line ends at y - 26 and the English text begins at y - 18, so changing either height
        // means moving the other.
        kit::Label(w, name + "/korean", line.korean, {75, y - 52}, {760, 52}, kor, &panel).sortingOrder = 1;
        TextStyle eng = kit::BodyStyle(36, Hex(0x6b4a2b));
        eng.align = TextAlign::Left;
        eng.shadowOffset = {0, 0};
        eng.lineSpacing = 0.95f;
        kit::Label(w, name + "/english", line.english, {75, y + 30}, {760, 96}, eng, &panel).sortingOrder = 1;
    }
}

// Lays out the rules at the top and one row per rank below them. The percentages in the texts are
// literals and won't follow a change to the game's rules, while rank names and needle power are
// read from the game's tables.
void RankUp(World& w, GameObject& panel) {
    kit::Image(w, "go_LevelUp/panel", "ui:panel_wood", {0, -420}, {1020, 440}, &panel).preserveAspect = false;
    kit::Image(w, "go_LevelUp/icon", "emoji:⬆️", {-400, -540}, {90, 90}, &panel).sortingOrder = 1;
    kit::Label(w, "go_LevelUp/title", "계급 올리기  Rank up", {40, -540}, {700, 80}, kit::TitleStyle(52), &panel)
        .sortingOrder = 1;
    TextStyle body = kit::BodyStyle(38, Hex(0xfff6d8));
    body.align = TextAlign::Left;
    kit::Label(w, "go_LevelUp/korean",
               "게임을 시작할 때마다 진급 +4%, 이기면 +10%.\r\n100%가 되면 계급이 올라 똥침이 세집니다.", {10, -420},
               {880, 110}, body, &panel)
        .sortingOrder = 1;
    TextStyle eng = kit::BodyStyle(36, Hex(0xffe8a3));
    eng.align = TextAlign::Left;
    kit::Label(w, "go_LevelUp/english",
               "Each game started gives +4%, each win +10%.\r\nAt 100% you rise one rank and your needle hits harder.",
               {10, -290}, {880, 110}, eng, &panel)
        .sortingOrder = 1;

    const GameSettingClass& tables = GameSettingClass::Instance();
    // Ranks count from 1, and that number goes straight into the table lookups. The count of seven
    // is fixed here, so an eighth rank would need a change to this loop and more room.
    for (int rank = 1; rank <= 7; ++rank) {
        // Rank 1 stands at -110 and rank 7 at -110 + 6 * 125 = 640. With a height of 116 the last
        // row ends at 698, or 1738 on the canvas, still above the 150 pixels of the banner.
        const float y = -110.0f + 125.0f * static_cast<float>(rank - 1);
        const std::string name = "go_LevelUp/rank[" + std::to_string(rank) + "]";
        kit::Image(w, name + "/back", "ui:slot", {0, y}, {980, 116}, &panel).preserveAspect = false;
        kit::Image(w, name + "/badge", "ui:circle", {-420, y}, {84, 84}, &panel).color = Hex(0x1c8cf0);
        kit::Label(w, name + "/number", std::to_string(rank), {-420, y}, {80, 70}, kit::CounterStyle(44), &panel)
            .sortingOrder = 1;
        TextStyle nameStyle = kit::BodyStyle(38, Hex(0x3b2314));
        nameStyle.face = FontFace::BodyBold;
        nameStyle.align = TextAlign::Left;
        nameStyle.shadowOffset = {0, 0};
        kit::Label(w, name + "/name", tables.GetPlayerLevelString(rank), {-60, y}, {600, 60}, nameStyle, &panel)
            .sortingOrder = 1;
        TextStyle power = kit::CounterStyle(40);
        power.color = Hex(0xfd7e14);
        power.outline = 0;
        power.shadowOffset = {0, 0};
        // The name covers x -360 to 240 and the power 240 to 480. They touch without overlapping,
        // so widening one means narrowing the other.
        kit::Label(w, name + "/power", "똥침 x" + FormatFloat(tables.GetPowerOfPoopNeddle(rank)), {360, y}, {240, 60},
                   power, &panel)
            .sortingOrder = 1;
    }
}

}  // namespace

void BuildGameGuideScene(World& w) {
    meta::Backdrop(w, "bg:5");
    kit::Image(w, "shade", "", {540, 960}, {1080, 1920}).color = {0.04f, 0.06f, 0.1f, 0.45f};

    GameObject& root = w.CreateObject("GameGuideManager_Ctrl");
    GameGuideManager_Ctrl& guide = root.AddComponent<GameGuideManager_Ctrl>();
    Ref<GameGuideManager_Ctrl> g(guide);

    // ---- home, title (y 0..200), tabs (y 200..320) ----
    Button& home = kit::ButtonWith(w, "ClickHomeButton", "ui:round_orange", {95, 100}, {124, 134}, "", [g] {
        if (g) g->ClickHomeButton();
    });
    kit::Image(w, "ClickHomeButton/icon", "home", {0, -6}, {72, 72}, &home.gameObject()).sortingOrder = 1;
    kit::Label(w, "txt_Title", "도움말  Help", {560, 100}, {700, 100}, kit::TitleStyle(66));
    // The two tab buttons cover x 35 to 535 and 545 to 1045, which leaves a gap of 10 between
    // them.
    kit::ButtonWith(
        w, "ClickHowtoPlay", "ui:button_green", {285, 255}, {500, 124}, "게임 방법 How to play",
        [g] {
            if (g) g->ClickHowtoPlay();
        },
        nullptr, 40);
    kit::ButtonWith(
        w, "ClickLevelUpPlayer", "ui:button_blue", {795, 255}, {500, 124}, "계급 올리기 Rank up",
        [g] {
            if (g) g->ClickLevelUpPlayer();
        },
        nullptr, 40);

    // ---- the two panels (y 330..1750); how to play shows first ----
    GameObject& howTo = kit::Group(w, "go_HowToPlay", {540, 1040});
    // Covers y 340 to 1740 on the canvas: the tabs above end at 317 and the banner's strip begins
    // at 1770.
    kit::Image(w, "go_HowToPlay/panel", "ui:panel", {0, 0}, {1060, 1400}, &howTo).preserveAspect = false;
    Rows(w, howTo, -555);
    // Both groups share one centre, so they would be drawn over each other if both were active.
    // This one is filled first and then hidden.
    GameObject& levelUp = kit::Group(w, "go_LevelUp", {540, 1040});
    RankUp(w, levelUp);
    levelUp.SetActive(false);
    // The manager gets both groups, the hidden one included, so it can reach either when a tab is
    // tapped.
    guide.go_HowToPlay = howTo;
    guide.go_LevelUp = levelUp;

    AdmobBanner_Ctrl& admob = w.CreateObject("ctrl_AdMobBanner").AddComponent<AdmobBanner_Ctrl>();
    admob.ad_position = AdPosition::Bottom;
    guide.ctrl_AdMobBanner = ExitAdLink(admob);
}

// Hands over the function itself; the objects are made when the builder is called.
void RegisterGameGuideScene(SceneManager& scenes) { scenes.Register("GameGuide", BuildGameGuideScene); }

}  // namespace pi
