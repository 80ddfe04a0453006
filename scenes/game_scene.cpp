// The game scene: which objects a game has, their templates and every scene setting.
// Layout for a phone held in one hand each side: the counters in a bar at the top,
// the chief below it, the playfield, the ground, and under it the thumb panel with
// the joystick on the left and the shoot button on the right (its gauge above it,
// where the thumb does not cover it).
#include "scenes/game_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/admob_full_screen_ctrl.h"
#include "game/btn_shoot_ctrl.h"
#include "game/buttocks_manager.h"
#include "game/game_bot.h"
#include "game/game_manager_ctrl.h"
#include "game/game_result_event_handler.h"
#include "game/game_result_over_ctrl.h"
#include "game/hand_cop_ctrl.h"
#include "game/player_ctrl.h"
#include "game/player_life_view.h"
#include "game/poop_enemy_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/widgets.h"
#include "presentation/background_ctrl.h"
#include "presentation/exit_animation_ctrl.h"
#include "presentation/hide_animation_ctrl.h"
#include "presentation/sound_effect_manager_ctrl.h"
#include "presentation/sound_manager_ctrl.h"
#include "scenes/game_scene_items.h"
#include "presentation/ui_kit.h"

namespace pi {
namespace {

// ---------------- tuning (world units unless a unit is named) ----------------

// Lives: five hearts, enough for a first game, few enough that the chief's patterns matter.
constexpr float kPlayerLives = 5;
constexpr float kChiefFullLife = 100;              // percent
constexpr int kScoreHitOther = 10;                 // points
constexpr int kScoreHitCenter = 50;                // points
constexpr float kShootSpeed = 1.0f;                // thrust factor shared by all needles
constexpr float kGaugeFillPerSecond = 30.0f;       // a shot every 3.3 s
constexpr float kNeedleThrust = 2.5f;              // f_MoveSpeed: about 0.6 s from the player to the chief
constexpr float kNeedleMass = 0.1f;                // kilograms
constexpr float kPlayerSpeed = 3.6f;               // units per second: the screen in 1.4 s
constexpr float kChiefStartY = 6.4f;               // above the screen: it glides in during the ready sequence
constexpr float kChiefRestY = 2.6f;                // just below its life bar (about 6 s of descent)
constexpr float kChiefMoveRange = 1.85f;           // hops between -1.85 and 1.85, always wholly on screen
constexpr float kChiefScale = 0.75f;
constexpr float kPoopScale = 0.85f;
constexpr float kPlayerScale = 0.9f;
constexpr float kPlayerY = -2.55f;                 // the player's feet
constexpr float kGroundY = -3.25f;                 // poops explode here, above the thumb panel
constexpr int kGoldenPoopTemplate = 1;             // n_CurrentPoopIndex

// Drop parameters for a stage without a row in the level table (stage 9 and past):
// a notch harder than stage 8.
constexpr float kOutOfTablePoopMakingTime = 0.62f;  // seconds
constexpr float kOutOfTableLimitTime = 5;
constexpr float kOutOfTableContinueCount = 10;
constexpr float kOutOfTableMass = 0.68f;
constexpr float kOutOfTableGravity = 0.72f;

// Marching rows: position i of a line is x = -3 + 0.6 i (-2.4 .. 2.4); every row
// leaves the player at least one gap to run to.
constexpr const char* kPoopRows =
    "*.*.*.*.*\n"
    ".*.*.*.*.\n"
    "***...***\n"
    "..*****..\n"
    "****...**\n"
    "**..****.\n"
    "*..***..*\n"
    "..**.**..\n"
    ".***..***\n"
    "*...*...*";

// ---------------- canvas layout (pixels, y down) ----------------
constexpr float kTopBarHeight = 170;
constexpr float kThumbPanelTop = 1590;

const Sprite& Pic(const std::string& name) { return SpriteCatalogue::Instance().Get(name); }

void SwitchCollidersOff(Animator& a) {
    for (const auto& c : a.gameObject().components())
        if (auto* collider = dynamic_cast<Collider2D*>(c.get())) collider->SetEnabled(false);
}

void PlaySoundOf(Animator& a, std::size_t index) {
    std::size_t i = 0;
    for (const auto& c : a.gameObject().components())
        if (auto* s = dynamic_cast<SoundPlayer*>(c.get()); s && i++ == index) {
            s->Play();
            return;
        }
}

// ---------------- animation controllers ----------------

std::shared_ptr<const AnimatorController> ChiefAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState idle{.name = "Idle", .length = 1.2f, .loop = true};
    idle.scale = {{{0, 1}, {0.6f, 1.04f}, {1.2f, 1}}};
    idle.rotation = {{{0, -3}, {0.6f, 3}, {1.2f, -3}}};
    AnimState win{.name = "Win", .length = 0.6f, .loop = true};
    win.frames = {"chief_win"};
    win.offsetY = {{{0, 0}, {0.3f, 0.25f}, {0.6f, 0}}};
    win.scale = {{{0, 1}, {0.3f, 1.1f}, {0.6f, 1}}};
    AnimState destroyed{.name = "Destroyed", .length = 1.6f};
    destroyed.frames = {"chief_hurt"};
    destroyed.rotation = {{{0, 0}, {0.1f, -12}, {0.2f, 12}, {0.3f, -12}, {0.4f, 12}, {0.5f, 0}, {1.6f, 40}}};
    destroyed.scale = {{{0, 1}, {0.5f, 1.1f}, {1.6f, 0.2f}}};
    destroyed.alpha = Curve::Line(0.5f, 1, 1.6f, 0);
    c->states = {idle, win, destroyed};
    c->entry = "Idle";
    c->transitions.push_back({.from = "", .to = "Win", .trigger = "tri_ButtockWin"});
    c->transitions.push_back({.from = "", .to = "Destroyed", .trigger = "tri_ButtockDestroy"});
    return c;
}

std::shared_ptr<const AnimatorController> PoopAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState fall{.name = "Fall", .length = 0.8f, .loop = true};
    fall.rotation = {{{0, -8}, {0.4f, 8}, {0.8f, -8}}};
    AnimState explode{.name = "Explode", .length = 0.45f};
    explode.frames = {"explosion"};
    explode.scale = Curve::Line(0, 1, 0.45f, 1.6f);
    explode.alpha = Curve::Line(0.15f, 1, 0.45f, 0);
    // An explosion touches nothing: standing where it hit, it must not hit again.
    explode.events.push_back({0.0f, SwitchCollidersOff});
    explode.next = "";
    explode.exitHooks.push_back(std::make_shared<ExitAnimationCtrl>());
    c->states = {fall, explode};
    c->entry = "Fall";
    c->transitions.push_back({.from = "Fall", .to = "Explode", .trigger = "tri_PoopExplosion"});
    return c;
}

std::shared_ptr<const AnimatorController> NeedleAnimation() {
    auto c = std::make_shared<AnimatorController>();
    // Entry 0 of the needle's sounds is its launch, played by the first state.
    AnimState launch{.name = "Launch", .length = 0.1f};
    launch.events.push_back({0.0f, [](Animator& a) { PlaySoundOf(a, 0); }});
    launch.next = "Fly";
    AnimState fly{.name = "Fly", .length = 0.3f, .loop = true};
    fly.scale = {{{0, 1}, {0.15f, 1.06f}, {0.3f, 1}}};
    AnimState hitOther{.name = "HitOther", .length = 0.35f};
    hitOther.frames = {"splat"};
    hitOther.scale = Curve::Line(0, 1, 0.35f, 1.4f);
    hitOther.alpha = Curve::Line(0.1f, 1, 0.35f, 0);
    hitOther.next = "";
    hitOther.exitHooks.push_back(std::make_shared<ExitAnimationCtrl>());
    AnimState hitCenter{.name = "HitCenter", .length = 0.6f};
    hitCenter.frames = {"explosion"};
    hitCenter.scale = {{{0, 1}, {0.2f, 2.2f}, {0.6f, 1.8f}}};
    hitCenter.rotation = Curve::Line(0, 0, 0.6f, 180);
    hitCenter.alpha = Curve::Line(0.25f, 1, 0.6f, 0);
    hitCenter.next = "";
    hitCenter.exitHooks.push_back(std::make_shared<ExitAnimationCtrl>());
    c->states = {launch, fly, hitOther, hitCenter};
    c->entry = "Launch";
    // A needle hits once, so the hit states may be entered from any state.
    c->transitions.push_back({.from = "", .to = "HitOther", .trigger = "tri_HitOther"});
    c->transitions.push_back({.from = "", .to = "HitCenter", .trigger = "tri_HitCenter"});
    return c;
}

std::shared_ptr<const AnimatorController> PlayerAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState idle{.name = "Idle", .length = 1.0f, .loop = true};
    idle.scale = {{{0, 1}, {0.5f, 1.03f}, {1.0f, 1}}};
    AnimState walk{.name = "Walk", .length = 0.4f, .loop = true};
    walk.frames = {"player_walk1", "player_walk2"};
    walk.offsetY = {{{0, 0}, {0.1f, 0.05f}, {0.2f, 0}, {0.3f, 0.05f}, {0.4f, 0}}};
    AnimState win{.name = "Win", .length = 0.5f, .loop = true};
    win.frames = {"player_win"};
    win.offsetY = {{{0, 0}, {0.25f, 0.3f}, {0.5f, 0}}};
    AnimState die{.name = "Die", .length = 0.6f};
    die.frames = {"player_die"};
    die.offsetY = {{{0, 0}, {0.2f, 0.2f}, {0.6f, -0.1f}}};
    c->states = {idle, walk, win, die};
    c->entry = "Idle";
    c->transitions.push_back({.from = "Idle", .to = "Walk", .param = "f_Speed", .compare = AnimTransition::Compare::Greater, .threshold = 0.1f});
    c->transitions.push_back({.from = "Walk", .to = "Idle", .param = "f_Speed", .compare = AnimTransition::Compare::Less, .threshold = 0.1f});
    c->transitions.push_back({.from = "", .to = "Win", .trigger = "tri_Win"});
    c->transitions.push_back({.from = "", .to = "Die", .trigger = "tri_Die"});
    return c;
}

// The ready banner pops in, stays and hides itself; the win and lose banners pop in
// and, when their animation ends, open the result panel.
std::shared_ptr<const AnimatorController> BannerAnimation(const std::string& trigger, bool opensResult) {
    auto c = std::make_shared<AnimatorController>();
    AnimState hidden{.name = "Hidden", .length = 1.0f, .loop = true};
    AnimState show{.name = "Show", .length = opensResult ? 2.6f : 3.0f};
    show.scale = {{{0, 0.2f}, {0.25f, 1.15f}, {0.4f, 1}, {show.length - 0.4f, 1}, {show.length, opensResult ? 1.0f : 0.6f}}};
    show.alpha = {{{0, 0}, {0.2f, 1}, {show.length - 0.3f, 1}, {show.length, opensResult ? 1.0f : 0.0f}}};
    if (opensResult) {
        show.events.push_back({show.length, GameResultEventHandler::OnAnimationEvent});
    } else {
        show.exitHooks.push_back(std::make_shared<HideAnimationCtrl>());
    }
    show.next = "Hidden";
    c->states = {hidden, show};
    c->entry = "Hidden";
    c->transitions.push_back({.from = "Hidden", .to = "Show", .trigger = trigger});
    return c;
}

// ---------------- sounds ----------------

SoundPlayer& AddSound(GameObject& g, const char* clip, bool loop = false, float volume = 1.0f) {
    return g.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = Clip(clip), .loop = loop, .volume = volume});
}

// ---------------- templates ----------------

ObjectTemplate PoopTemplate(const std::string& name, const std::string& sprite,
                            std::shared_ptr<const AnimatorController> animation) {
    return [name, sprite, animation](World& w) -> GameObject& {
        GameObject& g = w.CreateObject(name);
        g.tag = "Poop";
        g.transform().SetLocalScale({kPoopScale, kPoopScale, kPoopScale});
        SpriteRenderer& sr = g.AddComponent<SpriteRenderer>(Pic(sprite));
        sr.sortingOrder = 4;
        const Vec2 size = sr.sprite.WorldSize();
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 0.2f, .gravityScale = 0.25f});
        g.AddComponent<Collider2D>(Collider2D::Circle(0.4f * std::min(size.x, size.y)));
        auto& anim = g.AddComponent<Animator>(animation);
        auto& poop = g.AddComponent<PoopEnemyCtrl>();
        poop.at_MyAnimator = anim;
        poop.rb_MyRigid = rb;
        return g;
    };
}

ObjectTemplate NeedleTemplate(bool big, std::shared_ptr<const AnimatorController> animation) {
    return [big, animation](World& w) -> GameObject& {
        GameObject& g = w.CreateObject(big ? "BigHandNeedle" : "PoopNeedle");
        // The big hand needle is a weapon: it also clears the poops it passes.
        g.tag = big ? "Weapon" : "Hand_Cop";
        const float scale = big ? 1.1f : 0.75f;
        g.transform().SetLocalScale({scale, scale, 1});
        SpriteRenderer& sr = g.AddComponent<SpriteRenderer>(Pic(big ? "needle_big" : "needle"));
        sr.sortingOrder = 6;
        const Vec2 size = sr.sprite.WorldSize();
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = kNeedleMass, .gravityScale = 0});
        // Pivot near the tip: the hit box is the upper part of the picture.
        g.AddComponent<Collider2D>(Collider2D::Box({size.x * 0.45f, size.y * 0.5f}, {0, 0}));
        auto& anim = g.AddComponent<Animator>(animation);
        HandCopCtrl& needle = g.AddComponent<HandCopCtrl>();
        needle.f_MoveSpeed = big ? kNeedleThrust * 1.2f : kNeedleThrust;
        needle.rb_MyRigidBody = rb;
        needle.at_MyAnimator = anim;
        needle.as_HitEffectSounds = {AddSound(g, "sfx_click", false, 0.6f), AddSound(g, "sfx_needle_hit"),
                                     AddSound(g, "sfx_needle_hit_center")};
        return g;
    };
}

struct ChiefWidgets {
    Ref<Text> life;
    Ref<Slider> bar;
};

ObjectTemplate ChiefTemplate(ChiefWidgets widgets, std::vector<ObjectTemplate> poops) {
    auto animation = ChiefAnimation();
    return [widgets, poops, animation](World& w) -> GameObject& {
        GameObject& chief = w.CreateObject("PoopChief");
        chief.tag = "Buttock";
        chief.transform().SetLocalScale({kChiefScale, kChiefScale, 1});
        SpriteRenderer& sr = chief.AddComponent<SpriteRenderer>(Pic("chief"));
        sr.sortingOrder = 5;
        const Vec2 size = sr.sprite.WorldSize();
        const Vec2 pivot = sr.sprite.pivot;
        // Offsets from the object's position (the sprite's pivot) to the picture's centre.
        const float midY = (0.5f - pivot.y) * size.y;
        // Both cheeks are "Buttock"; the cleft between them, open at the bottom, is the centre.
        const float cleft = size.x * 0.14f;
        const float cheekW = size.x * 0.5f * 0.82f - cleft * 0.5f;
        const float cheekX = cleft * 0.5f + cheekW * 0.5f;
        chief.AddComponent<Collider2D>(Collider2D::Box({cheekW, size.y * 0.7f}, {-cheekX, midY}));
        chief.AddComponent<Collider2D>(Collider2D::Box({cheekW, size.y * 0.7f}, {cheekX, midY}));
        chief.AddComponent<Collider2D>(Collider2D::Box({cleft, size.y * 0.25f}, {0, midY + size.y * 0.22f}));
        GameObject& centre = w.CreateObject("PoopChief/Center", &chief);
        centre.tag = "Buttock_Center";
        centre.transform().SetLocalPosition({0, midY - size.y * 0.12f, 0});
        centre.AddComponent<Collider2D>(Collider2D::Box({cleft, size.y * 0.45f}));
        GameObject& drop = w.CreateObject("go_SpawnObject", &chief);
        drop.transform().SetLocalPosition({0, midY - size.y * 0.4f, 0});  // the bottom of the cleft

        auto& anim = chief.AddComponent<Animator>(animation);
        auto& bm = chief.AddComponent<ButtocksManager>();
        bm.go_Fixed_Y_Position = kChiefRestY;
        bm.go_SpawnObject = drop;
        bm.go_PoopObjectArray = poops;
        bm.n_CurrentPoopIndex = kGoldenPoopTemplate;
        bm.txt_Life = widgets.life;
        bm.sd_ButtockLife = widgets.bar;
        bm.str_PooCreate_Array = kPoopRows;
        bm.at_MyAnimator = anim;
        bm.as_EffectSounds = {AddSound(chief, "sfx_chief_win"), AddSound(chief, "sfx_chief_destroyed")};
        bm.vec_MakingPositon = {0, kChiefRestY, 0};
        return chief;
    };
}

// ---------------- scene parts ----------------

// Lifts a widget and everything drawn on it above `order` (keeping their order among themselves).
void DrawAbove(GameObject& g, int order) {
    for (Widget* widget : g.GetComponentsInChildren<Widget>()) widget->sortingOrder += order;
}

TextStyle Aligned(TextStyle s, TextAlign align) {
    s.align = align;
    return s;
}

struct TopBar {
    Ref<Text> coins, score, level, upgradeText, chiefLife;
    Ref<Slider> upgrade, chiefBar;
    std::vector<Ref<UiImage>> hearts;
};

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

    onTop(kit::Image(w, "CoinIcon", "coin", at(52, 48), {62, 62}, top));
    bar.coins = onTop(kit::Label(w, "txt_Coin_Count", "0", at(195, 48), {200, 64}, Aligned(kit::CounterStyle(48), TextAlign::Left), top));
    onTop(kit::Image(w, "ScoreIcon", "score", at(372, 48), {62, 62}, top));
    bar.score = onTop(kit::Label(w, "txt_Score_Count", "0", at(525, 48), {240, 64}, Aligned(kit::CounterStyle(48), TextAlign::Left), top));
    bar.level = onTop(kit::Label(w, "txt_GameLevel", "Game Level : 1", at(875, 48), {370, 56}, kit::BodyStyle(38), top));

    for (int i = 0; i < static_cast<int>(kPlayerLives); ++i)
        bar.hearts.push_back(onTop(kit::Image(w, "Heart" + std::to_string(i + 1), "heart_fill", at(42.0f + 56.0f * i, 124), {50, 50}, top)));
    onTop(kit::Label(w, "UpgradeCaption", "승급(Rank up)", at(430, 124), {240, 44}, kit::BodyStyle(30), top));
    Slider& upgrade = onTop(kit::Group(w, "sd_Upgrade_Rate", at(790, 124), top).AddComponent<Slider>());
    upgrade.size = {400, 30};
    upgrade.minValue = 0;
    upgrade.maxValue = 100;
    upgrade.fillColour = "green";
    bar.upgrade = upgrade;
    Text& upgradeText = kit::Label(w, "txt_Upgrade_Rate", "0%", at(790, 124), {400, 40}, kit::BodyStyle(30), top);
    upgradeText.sortingOrder = 2;
    bar.upgradeText = upgradeText;

    // The chief's life, just under the bar and above the chief.
    Slider& chiefBar = kit::Group(w, "sd_ButtockLife", {540, kTopBarHeight + 38}).AddComponent<Slider>();
    chiefBar.size = {620, 34};
    chiefBar.fillColour = "red";
    chiefBar.value = 1;
    bar.chiefBar = chiefBar;
    Text& chiefLife = kit::Label(w, "txt_Life", "100%", {540, kTopBarHeight + 38}, {620, 40}, kit::CounterStyle(32));
    chiefLife.sortingOrder = 1;
    bar.chiefLife = chiefLife;
    return bar;
}

GameObject& Banner(World& w, const std::string& name, const std::string& sprite, const std::string& caption,
                   std::shared_ptr<const AnimatorController> animation) {
    UiImage& img = kit::Image(w, name, sprite, {540, 880}, {900, 300});
    img.preserveAspect = false;
    img.sortingOrder = 20;
    GameObject& g = img.gameObject();
    // The caption sits on the banner's own object, so the banner's animation moves it too.
    Text& t = g.AddComponent<Text>(caption);
    t.size = {860, 260};
    t.style = kit::TitleStyle(84);
    t.sortingOrder = 21;
    g.AddComponent<Animator>(std::move(animation));
    g.SetActive(false);
    return g;
}

struct ResultPanel {
    Ref<GameResultOver_Ctrl> ctrl;
    Ref<GameObject> object;
};

ResultPanel BuildResultPanel(World& w) {
    UiImage& back = kit::Image(w, "go_Pn_Result", "ui:panel", {540, 900}, {960, 1060});
    back.preserveAspect = false;
    back.sortingOrder = 30;
    GameObject& panel = back.gameObject();
    auto& ctrl = panel.AddComponent<GameResultOver_Ctrl>();
    ctrl.as_Sound_Player = AddSound(panel, "sfx_result_count", true, 0.7f);

    const TextStyle dark = kit::BodyStyle(40, Hex(0x5a3310));
    auto label = [&](const std::string& name, const std::string& text, Vec2 at, Vec2 size, const TextStyle& style) -> Text& {
        Text& t = kit::Label(w, name, text, at, size, style, &panel);
        t.sortingOrder = 31;
        return t;
    };
    label("ResultTitle", "게임 결과 (Result)", {0, -440}, {880, 100}, kit::TitleStyle(66));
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
    const auto coin = section("코인 (Coin)", -330, "coin");
    ctrl.txt_Origin_Coin = coin[0];
    ctrl.txt_Get_Coin = coin[1];
    ctrl.txt_Bonus_Coin = coin[2];
    ctrl.txt_Total_Coin = coin[3];
    const auto score = section("점수 (Score)", 0, "score");
    ctrl.txt_Origin_Score = score[0];
    ctrl.txt_Get_Score = score[1];
    ctrl.txt_Bonus_Score = score[2];
    ctrl.txt_Total_Score = score[3];
    // Scripts read the numbers by the names of the fields that show them.
    const char* names[] = {"txt_Origin_Coin", "txt_Get_Coin", "txt_Bonus_Coin", "txt_Total_Coin",
                           "txt_Origin_Score", "txt_Get_Score", "txt_Bonus_Score", "txt_Total_Score"};
    for (int i = 0; i < 4; ++i) {
        coin[i]->gameObject().name = names[i];
        score[i]->gameObject().name = names[4 + i];
    }

    Ref<GameResultOver_Ctrl> ref(ctrl);
    DrawAbove(kit::ButtonWith(w, "ClickHomeButton", "ui:button_green", {-220, 410}, {380, 130}, "홈 (Home)",
                              [ref] { if (ref) ref->ClickHomeButton(); }, &panel).gameObject(), 31);
    DrawAbove(kit::ButtonWith(w, "ClickRankButton", "ui:button_blue", {220, 410}, {380, 130}, "랭킹 (Rank)",
                              [ref] { if (ref) ref->ClickRankButton(); }, &panel).gameObject(), 31);
    return {ref, Ref<GameObject>(panel)};
}

}  // namespace

void BuildGameScene(World& w) {
    SpriteCatalogue& pictures = SpriteCatalogue::Instance();

    // Background picture of the stage, chosen by the game controller.
    GameObject& background = w.CreateObject("Background");
    background.AddComponent<SpriteRenderer>().renderLayer = RenderLayer::Background;
    BackgroundCtrl& bg = background.AddComponent<BackgroundCtrl>();
    // Only the stage being played is ever drawn, so the pictures bake when first shown.
    for (int stage = 1; stage <= 9; ++stage) bg.sp_Bg_Images.push_back(pictures.Lazy("bg:" + std::to_string(stage)));

    // Music and named effect sounds.
    GameObject& music = w.CreateObject("SoundManager");
    SoundManagerCtrl& musicCtrl = music.AddComponent<SoundManagerCtrl>();
    // The background loops; so does a pattern's tune while its pattern lasts.
    musicCtrl.as_AudioPlayer = music.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = nullptr, .loop = true, .volume = 0.8f});
    musicCtrl.bg_AudioClips = {Clip("bgm_game_0"), Clip("bgm_game_1")};
    musicCtrl.ef_AudioClips = {Clip("tune_pattern_2"), Clip("tune_pattern_3"), Clip("tune_pattern_4"),
                               Clip("tune_pattern_5"), Clip("tune_pattern_6"), Clip("tune_pattern_7"),
                               Clip("tune_lullaby")};
    GameObject& effects = w.CreateObject("SoundEffectManager");
    SoundEffectManagerCtrl& effectsCtrl = effects.AddComponent<SoundEffectManagerCtrl>();
    effectsCtrl.as_EffectSound_Array = {{"SCORE_SOUND", Clip("sfx_score")},
                                        {"COIN_SOUND", Clip("sfx_coin")},
                                        {"MAGIC_ITEM_SOUND", Clip("sfx_magic_item")},
                                        {"OTHER_SOUND", Clip("sfx_other")}};
    for (int i = 0; i < 6; ++i) effectsCtrl.as_Effect_Player.push_back(effects.AddComponent<SoundPlayer>());

    // The ground under the playfield: poops explode on it.
    GameObject& ground = w.CreateObject("Ground");
    ground.tag = "Ground";
    ground.transform().SetPosition({0, kGroundY, 0});
    ground.AddComponent<Collider2D>(Collider2D::Box({8.0f, 0.3f}));

    // Counters, hearts, progress, the chief's life.
    TopBar top = BuildTopBar(w);
    Text& announcement = kit::Label(w, "txt_Poop_Attack_Message", "", {540, 720}, {1020, 190}, kit::TitleStyle(62));
    announcement.sortingOrder = 10;
    announcement.gameObject().SetActive(false);

    // Thumb panel: joystick bottom-left, shoot button bottom-right with its gauge above it.
    UiImage& panel = kit::Image(w, "ThumbPanel", "ui:panel_dark", {540, (kThumbPanelTop + 1920) * 0.5f},
                                {1080, 1920 - kThumbPanelTop});
    panel.preserveAspect = false;
    Joystick& stick = kit::Group(w, "btn_Joystick", {200, 1765}).AddComponent<Joystick>();
    stick.size = {320, 300};
    stick.sortingOrder = 2;
    kit::Image(w, "LoadingBarBack", "ui:bar_back", {880, 1622}, {260, 34}).sortingOrder = 2;
    UiImage& loading = kit::Image(w, "tr_LoadingBar", "ui:bar_fill_orange", {880, 1622}, {260, 34});
    loading.preserveAspect = false;
    loading.fillMethod = FillMethod::Horizontal;
    loading.fillAmount = 0;
    loading.sortingOrder = 3;

    // The player, its needle spawn point and its umbrella.
    GameObject& player = w.CreateObject("Player");
    player.tag = "Player";
    player.transform().SetPosition({0, kPlayerY, 0});
    player.transform().SetLocalScale({kPlayerScale, kPlayerScale, 1});
    SpriteRenderer& playerSprite = player.AddComponent<SpriteRenderer>(pictures.Get("player_stand"));
    playerSprite.sortingOrder = 3;
    const Vec2 playerSize = playerSprite.sprite.WorldSize();
    auto& playerBody = player.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1, .gravityScale = 0});
    // The feet are the pivot; the hit box is the body above them, a little narrower than the picture.
    player.AddComponent<Collider2D>(Collider2D::Box({playerSize.x * 0.55f, playerSize.y * 0.8f}, {0, playerSize.y * 0.42f}));
    auto& playerAnim = player.AddComponent<Animator>(PlayerAnimation());
    AddSound(player, "sfx_win");
    GameObject& spawn = w.CreateObject("go_HandCopSpawn", &player);
    spawn.transform().SetLocalPosition({0, playerSize.y * 0.95f, 0});
    GameObject& umbrella = w.CreateObject("go_Player_Umberlla", &player);
    umbrella.transform().SetLocalPosition({0, playerSize.y * 1.05f, 0});
    umbrella.AddComponent<SpriteRenderer>(pictures.Get("umbrella")).sortingOrder = 4;
    umbrella.SetActive(false);
    PlayerCtrl& playerCtrl = player.AddComponent<PlayerCtrl>();
    const auto needleAnimation = NeedleAnimation();

    // Shoot button with the hand of the next needle.
    Ref<PlayerCtrl> playerRef(playerCtrl);
    Button& shoot = kit::ButtonWith(w, "ShootHandCop", "ui:round_red", {880, 1775}, {250, 250}, "",
                                    [playerRef] { if (playerRef) playerRef->ShootHandCop(); });
    UiImage& hand = kit::Image(w, "go_Shoot_Hand", "emoji:👆", {0, -6}, {150, 150}, &shoot.gameObject());
    hand.sortingOrder = 1;
    DrawAbove(shoot.gameObject(), 2);
    BtnShootCtrl& shootCtrl = shoot.gameObject().AddComponent<BtnShootCtrl>();
    shootCtrl.tr_LoadingBar = loading.gameObject();
    shootCtrl.spr_Images_Array = {"emoji:👆", "emoji:✊"};
    shootCtrl.go_Shoot_Hand = hand.gameObject();

    playerCtrl.rb_MyRigidBody = playerBody;
    playerCtrl.at_MyAnimator = playerAnim;
    playerCtrl.f_PlayerSpeed = kPlayerSpeed;
    playerCtrl.sr_MySpriteRenter = playerSprite;
    playerCtrl.go_HandCopArray = {NeedleTemplate(false, needleAnimation), NeedleTemplate(true, needleAnimation)};
    playerCtrl.go_HandCopSpawn = spawn;
    playerCtrl.btn_Joystick = stick;
    playerCtrl.go_Player_Umberlla = umbrella;
    playerCtrl.ctrl_BtnShoot = shootCtrl;

    // Banners and result panels (hidden until the game needs them).
    GameObject& ready = Banner(w, "go_Ready", "ui:banner", "준비!\r\nREADY!", BannerAnimation("tri_Start", false));
    GameObject& win = Banner(w, "go_Win", "ui:banner_gold", "승리!\r\nYOU WIN!", BannerAnimation("tri_Win", true));
    GameObject& lose = Banner(w, "go_Lose", "ui:banner_blue", "패배...\r\nYOU LOSE", BannerAnimation("tri_Lose", true));
    ResultPanel result = BuildResultPanel(w);
    GameObject& pnWin = kit::Group(w, "go_Pn_Win", {540, 300});
    GameObject& pnLose = kit::Group(w, "go_Pn_Lose", {540, 300});

    // Hearts for the lives left.
    PlayerLifeView& lives = w.CreateObject("PlayerLives").AddComponent<PlayerLifeView>();
    lives.img_Hearts = top.hearts;

    // The game controller, with the chief it creates during its set-up.
    const auto poopAnimation = PoopAnimation();
    const std::vector<ObjectTemplate> poops = {PoopTemplate("Poop", "poop", poopAnimation),
                                               PoopTemplate("GoldenPoop", "poop_golden", poopAnimation),
                                               PoopTemplate("EmojiPoop", "emoji:💩", poopAnimation)};
    GameObject& manager = w.CreateObject("GameManager");
    GameManagerCtrl& gm = manager.AddComponent<GameManagerCtrl>();
    gm.txt_Poop_Attack_Message = announcement;
    gm.f_PoopMakingTime = kOutOfTablePoopMakingTime;
    gm.f_MakingPoop_Limit_Time = kOutOfTableLimitTime;
    gm.f_MakingPoop_Timing_Continue_Count = kOutOfTableContinueCount;
    gm.f_MakingPoop_Mass = kOutOfTableMass;
    gm.f_MakingPoop_Gravity = kOutOfTableGravity;
    gm.f_PlayerLifeCount = kPlayerLives;
    gm.f_Buttock_OriginYPosition = kChiefStartY;
    gm.f_MinButtockMoveRange = -kChiefMoveRange;
    gm.f_MaxButtockMoveRange = kChiefMoveRange;
    gm.f_ButtockLife = kChiefFullLife;
    gm.pt_Hit_OtherPart = kScoreHitOther;
    gm.pt_Hit_CenterPart = kScoreHitCenter;
    gm.f_MakingPoop_Level = 0;
    gm.f_MakingPoop_Prev_Level = 0;
    gm.f_MakingPoop_Level_Plus_Value = 0;
    gm.f_MadePoop_Count = 0;
    gm.b_Have_Umberlla_Item = false;
    gm.b_IsShoot_HandCop = false;
    gm.f_shootSpeed = kShootSpeed;
    gm.f_LoadingBar_CurrentAmount = 0;
    gm.f_Speed_Fill_LoadingBar = kGaugeFillPerSecond;
    gm.n_HandCopIndex = 0;
    gm.pf_Buttock = ChiefTemplate({top.chiefLife, top.chiefBar}, poops);
    gm.go_PlyaerCtrl = playerCtrl;
    gm.go_Ready = ready;
    gm.go_Win = win;
    gm.go_Lose = lose;
    gm.txt_Coin_Count = top.coins;
    gm.txt_Score_Count = top.score;
    gm.bt_ManageCtrl = bg;
    gm.ctrl_GameResult = result.ctrl;
    gm.go_Pn_Lose = pnLose;
    gm.go_Pn_Win = pnWin;
    gm.go_Pn_Result = result.object;
    gm.sd_Upgrade_Rate = top.upgrade;
    gm.txt_Upgrade_Rate = top.upgradeText;
    gm.txt_GameLevel = top.level;
    gm.ctrl_SoundManager = musicCtrl;

    // Item buttons, bonus items and the full-screen ad plug in through the controller's seams.
    GameSceneItemLinks itemLinks;
    itemLinks.gameManager = &gm;
    itemLinks.shootButton = &shootCtrl;
    AddItemObjects(w, itemLinks);
    AdmobFullScreen_Ctrl& exitAd = w.CreateObject("ctrl_AdmobFullScreen").AddComponent<AdmobFullScreen_Ctrl>();
    gm.ctrl_AdmobFullScreen = InterfaceRef<FullScreenAdSource>(exitAd);

    for (GameObject* banner : {&win, &lose}) banner->AddComponent<GameResultEventHandler>().ctrl_GameManager = gm;

    if (GameBot::enabled) w.CreateObject("GameBot").AddComponent<GameBot>();
}

void RegisterGameScene(SceneManager& scenes) { scenes.Register("GameScene", BuildGameScene); }

}  // namespace pi
