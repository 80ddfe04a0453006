// The items and bonuses of the game scene, with every scene setting they take.
// Layout: the item bar is a row of five round buttons on the ground strip under the
// player's feet, above the thumb panel, so neither thumb covers it and it hides none
// of the playfield where poops and bonus items are dodged and caught; the message
// box floats over the playfield between the announcement line and the player's head.
#include "scenes/game_scene_items.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/btn_shoot_ctrl.h"
#include "game/game_inputs.h"
#include "game/game_manager_ctrl.h"
#include "items/big_wind_item_ctrl.h"
#include "items/bouns_item_ctrl.h"
#include "items/bouns_item_kind.h"
#include "items/bouns_manager_item_ctrl.h"
#include "items/effect_item_hide_ctrl.h"
#include "items/item_button_manager_ctrl.h"
#include "items/item_intro_ctrl.h"
#include "items/toilet_bowl_item_ctrl.h"
#include "items/txt_message_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/widgets.h"
#include "presentation/player_settings.h"
#include "presentation/ui_kit.h"

namespace pi {
namespace {

// ---------------- bonus item tuning ----------------

// What one bonus item is worth, by kind (HEART_EMPTY, HEART_FILL, SCORE, COIN, MUSIC).
// Needle hits score 10 and 50, so a caught star is worth about a body hit or three.
constexpr std::array<int, 5> kBonusScore = {10, 20, 30, 0, 0};  // points
// Coins are the store's money: a vaccine costs 100, an item 700 to 1400. Measured on
// stage 1 with the autoplayer at two per coin: dodging only, it picks up about 20 coins
// a game (53 s); also running for every coin and music note it can reach, about 220
// (77 s, two music shows a game, which give most of them). A good game, which wins
// and catches a show, earns about 100: a vaccine in one or two games, an item in several.
constexpr std::array<int, 5> kBonusCoins = {0, 0, 0, 2, 0};  // coins

// Where bonus items appear: across the player's reach (it keeps inside |x| < 2.53),
// just above the top of the screen (y 5), so they slide in under the top bar.
constexpr float kBonusMinX = -2.4f;   // world units
constexpr float kBonusMaxX = 2.4f;    // world units
constexpr float kBonusSpawnY = 5.5f;  // world units
// They fall a little slower than poops so a player can run for them: from the top to
// the player's head (about 7 units) in 2.5 to 4 seconds.
constexpr float kBonusMinFallSpeed = 1.0f;   // units per second, downwards
constexpr float kBonusMaxFallSpeed = 2.0f;   // units per second, downwards
constexpr float kBonusGravityScale = 0.06f;  // of 9.81 units/s^2
constexpr float kBonusMass = 0.1f;           // kilograms (no force acts on them)
constexpr float kBonusScale = 0.65f;         // of the catalogue picture (about 0.5 units across)
constexpr float kBonusRadius = 0.36f;        // units before scale: the picture's round body
constexpr float kEffectScale = 0.6f;         // pick-up effects, smaller than the item they replace

// ---------------- item effects tuning ----------------

// The hurricane sweeps a column from the ground (y -3.25) to the top of the screen;
// a little wider than one jump, so no poop slips between two of its stops.
constexpr Vec2 kHurricaneSweepSize = {1.3f, 8.4f};        // world units
constexpr Vec2 kHurricaneSweepOffset = {0.0f, 0.85f};     // from its position (y 0)
constexpr Vec3 kHurricanePictureScale = {2.6f, 4.6f, 1};  // a tall tornado, about 1.8 x 3.3 units
// The toilet's bowl: poops falling into it are flushed.
constexpr Vec2 kToiletBowlSize = {1.5f, 1.1f};  // world units
constexpr Vec2 kToiletBowlOffset = {0.0f, 0.1f};
constexpr float kToiletPictureScale = 2.3f;  // about 1.6 units across

// ---------------- canvas layout (pixels, y down) ----------------

constexpr float kItemBarY = 1517;    // between the player's feet (1450) and the thumb panel (1590)
constexpr float kItemSpacing = 200;  // centre to centre
constexpr float kItemSize = 124;     // touch area and disc
constexpr float kItemIconSize = 96;
constexpr float kItemLabelBelow = 110;  // the names' middle under the discs' middle
constexpr float kMessageBoxY = 1110;    // under the announcement (720), over the player's head
constexpr Vec2 kMessageBoxSize = {980, 180};
constexpr float kItemIntroY = 1290;  // its pointer just over the buttons
constexpr Vec2 kItemIntroSize = {1000, 150};
constexpr int kItemBarOrder = 12;  // above the world, under banners (20) and panels (30)
constexpr int kMessageOrder = 25;  // over the ready banner, under the result panel

const Sprite& Pic(const std::string& name) { return SpriteCatalogue::Instance().Get(name); }

// ---------------- animation controllers ----------------

std::shared_ptr<const AnimatorController> HurricaneAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState spin{.name = "Spin", .length = 0.5f, .loop = true};
    spin.rotation = {{{0, -7}, {0.25f, 7}, {0.5f, -7}}};
    spin.scale = {{{0, 1}, {0.25f, 1.07f}, {0.5f, 1}}};
    spin.offsetX = {{{0, -0.06f}, {0.125f, 0.06f}, {0.25f, -0.06f}, {0.375f, 0.06f}, {0.5f, -0.06f}}};
    c->states = {spin};
    c->entry = "Spin";
    return c;
}

// Pops up, wobbles while it flushes, shrinks away as its three seconds run out.
std::shared_ptr<const AnimatorController> ToiletAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState appear{.name = "Appear", .length = 0.25f};
    appear.scale = {{{0, 0.3f}, {0.18f, 1.12f}, {0.25f, 1}}};
    appear.next = "Flush";
    AnimState flush{.name = "Flush", .length = 2.45f};
    flush.rotation = {
        {{0, 0}, {0.3f, -6}, {0.6f, 6}, {0.9f, -6}, {1.2f, 6}, {1.5f, -6}, {1.8f, 6}, {2.1f, -6}, {2.45f, 0}}};
    flush.next = "Vanish";
    AnimState vanish{.name = "Vanish", .length = 0.3f};
    vanish.scale = Curve::Line(0, 1, 0.3f, 0.5f);
    vanish.alpha = Curve::Line(0, 1, 0.3f, 0);
    c->states = {appear, flush, vanish};
    c->entry = "Appear";
    return c;
}

std::shared_ptr<const AnimatorController> BonusAnimation() {
    auto c = std::make_shared<AnimatorController>();
    AnimState fall{.name = "Fall", .length = 1.0f, .loop = true};
    fall.rotation = {{{0, -10}, {0.5f, 10}, {1.0f, -10}}};
    fall.scale = {{{0, 1}, {0.5f, 1.08f}, {1.0f, 1}}};
    c->states = {fall};
    c->entry = "Fall";
    return c;
}

// ---------------- templates ----------------

// The hurricane and the toilet: a "Weapon" box that removes the poops touching it,
// under a picture with its animation, and the sound the item's controller plays.
struct SweepItemDef {
    const char* name;
    const char* sprite;
    const char* clip;
    Vec2 boxSize, boxOffset;  // world units
    Vec3 pictureScale;
    int sortingOrder;
};

template <class ItemCtrl>
ObjectTemplate SweepItemTemplate(const SweepItemDef& def, const std::shared_ptr<const AnimatorController>& animation) {
    const Sprite picture = Pic(def.sprite);
    const ClipPtr sound = Clip(def.clip);
    return [def, animation, picture, sound](World& w) -> GameObject& {
        GameObject& g = w.CreateObject(def.name);
        g.tag = "Weapon";
        g.AddComponent<Collider2D>(Collider2D::Box(def.boxSize, def.boxOffset));
        GameObject& pic = w.CreateObject(std::string(def.name) + "/Picture", &g);
        pic.transform().SetLocalScale(def.pictureScale);
        pic.AddComponent<SpriteRenderer>(picture).sortingOrder = def.sortingOrder;
        Animator& anim = pic.AddComponent<Animator>(animation);
        SoundPlayer& player = g.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = sound});
        ItemCtrl& item = g.AddComponent<ItemCtrl>();
        item.as_Sound_Player = player;
        item.at_Animation_Ctrl = anim;
        return g;
    };
}

ObjectTemplate HurricaneTemplate() {
    // clang-format off
    return SweepItemTemplate<Big_Wind_Item_Ctrl>({.name = "Hurricane", .sprite = "hurricane", .clip = "sfx_hurricane",
                                                  .boxSize = kHurricaneSweepSize, .boxOffset = kHurricaneSweepOffset,
                                                  .pictureScale = kHurricanePictureScale, .sortingOrder = 8},
                                                 // clang-format on
                                                 HurricaneAnimation());
}

ObjectTemplate ToiletTemplate() {
    // clang-format off
    return SweepItemTemplate<Toilet_Bowl_Item_Ctrl>({.name = "Toilet", .sprite = "toilet", .clip = "sfx_toilet",
                                                     .boxSize = kToiletBowlSize, .boxOffset = kToiletBowlOffset,
                                                     // clang-format on
                                                     .pictureScale = {kToiletPictureScale, kToiletPictureScale, 1},
                                                     .sortingOrder = 7},
                                                    ToiletAnimation());
}

// `calm` is the picture drawn instead for a player who asked for less flashing, read as
// each object is made, so switching it in the pause counts from the next one on.
ObjectTemplate PickUpEffectTemplate(const std::string& name, const std::string& sprite, const std::string& calm) {
    const Sprite picture = Pic(sprite), calmPicture = Pic(calm);
    return [name, picture, calmPicture](World& w) -> GameObject& {
        GameObject& g = w.CreateObject(name);
        g.transform().SetLocalScale({kEffectScale, kEffectScale, 1});
        g.AddComponent<SpriteRenderer>(CurrentPlayerSettings().reduceFlashing ? calmPicture : picture).sortingOrder = 9;
        g.AddComponent<Effect_Item_Hide_Ctrl>();
        return g;
    };
}

ObjectTemplate BonusItemTemplate(const std::string& name, const std::string& sprite, const std::string& calm,
                                 const std::string& tag, const std::shared_ptr<const AnimatorController>& animation,
                                 const ObjectTemplate& coinEffect, const ObjectTemplate& scoreEffect) {
    const Sprite picture = Pic(sprite), calmPicture = Pic(calm);
    return [name, picture, calmPicture, tag, animation, coinEffect, scoreEffect](World& w) -> GameObject& {
        GameObject& g = w.CreateObject(name);
        g.tag = tag;
        g.transform().SetLocalScale({kBonusScale, kBonusScale, 1});
        g.AddComponent<SpriteRenderer>(CurrentPlayerSettings().reduceFlashing ? calmPicture : picture).sortingOrder = 4;
        g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = kBonusMass, .gravityScale = kBonusGravityScale});
        g.AddComponent<Collider2D>(Collider2D::Circle(kBonusRadius));
        g.AddComponent<SoundPlayer>();
        g.AddComponent<Animator>(animation);
        BounsItem_Ctrl& item = g.AddComponent<BounsItem_Ctrl>();
        item.go_Coin_Item_Effect = coinEffect;
        item.go_Score_Item_Effect = scoreEffect;
        return g;
    };
}

// ---------------- scene parts ----------------

struct ItemSlot {
    const char* button;  // the button's object name, as the field is called
    const char* icon;
    const char* name;   // what a long press on the button shows (the store's name, then English)
    const char* label;  // the short name under the button, Korean over English
    const char* intro;  // what the button says the first time it holds the item
};
// In slot order: big hand needle, music, umbrella, wind, toilet.
constexpr std::array<ItemSlot, 5> kItemSlots = {{
    {"btn_big_hand", "needle_big", "큰 똥침\r\nBig hand needle", "큰 똥침\r\nBig needle",
     "큰 똥침: 다음 한 방이 아주 세져요\r\nBig needle: your next shot hits hard"},
    {"btn_music", "music", "똥음악\r\nLullaby music", "똥음악\r\nLullaby",
     "똥음악: 추장이 잠들고 보너스가 쏟아져요\r\nLullaby: the chief sleeps, bonuses rain"},
    {"btn_unberlla", "umbrella", "똥우산\r\nUmbrella", "똥우산\r\nUmbrella",
     "똥우산: 똥 하나를 막아 줘요\r\nUmbrella: stops one poop"},
    {"btn_wind", "hurricane", "똥바람\r\nWind", "똥바람\r\nWind",
     "똥바람: 바람이 똥을 쓸어가요\r\nWind: blows the poops away"},
    {"btn_potty", "toilet", "변기\r\nToilet", "변기\r\nToilet",
     "변기: 가운데로 오는 똥을 내려요\r\nToilet: flushes the poops in the middle"},
}};
constexpr float kItemNameSeconds = 1.5f;  // as long as the buttons' own messages

Button& ItemButton(World& w, const ItemSlot& slot, float x, GameObject& bar, std::function<void()> onClick) {
    // A soft dark disc under the icon: the icon itself carries the colour, so a greyed
    // (empty) item reads as dimmed at a glance.
    UiImage& disc =
        kit::Image(w, std::string(slot.button) + "/disc", "ui:circle", {x, 0}, {kItemSize, kItemSize}, &bar);
    disc.color = {0.05f, 0.09f, 0.16f, 0.55f};
    disc.sortingOrder = kItemBarOrder;
    UiImage& ring = kit::Image(w, std::string(slot.button) + "/ring", "ui:ring", {x, 0}, {kItemSize, kItemSize}, &bar);
    ring.color = {1, 1, 1, 0.8f};
    ring.sortingOrder = kItemBarOrder + 1;

    UiImage& icon = kit::Image(w, slot.button, slot.icon, {x, -4}, {kItemIconSize, kItemIconSize}, &bar);
    icon.sortingOrder = kItemBarOrder + 2;
    GameObject& g = icon.gameObject();
    Button& button = g.AddComponent<Button>();
    button.size = {kItemSize, kItemSize};
    button.sortingOrder = kItemBarOrder + 2;
    button.onClick = std::move(onClick);

    // The count, bottom right, on a small badge.
    UiImage& badge = kit::Image(w, std::string(slot.button) + "/badge", "ui:circle", {42, 44}, {52, 52}, &g);
    badge.color = Hex(0x2b1a0c, 0.9f);
    badge.sortingOrder = kItemBarOrder + 3;
    Text& count =
        kit::Label(w, std::string(slot.button) + "/count", "0", {42, 42}, {70, 52}, kit::CounterStyle(34), &g);
    count.sortingOrder = kItemBarOrder + 4;

    // The short name under the disc, on the thumb panel's top strip, so nobody has to
    // find the long press to learn what a button is.
    TextStyle labelStyle = kit::BodyStyle(34);
    labelStyle.outline = 3;
    labelStyle.outlineColor = Hex(0x0a1528);
    labelStyle.lineSpacing = 0.9f;
    Text& label = kit::Label(w, std::string(slot.button) + "/label", slot.label, {x, kItemLabelBelow},
                             {kItemSpacing - 6, 84}, labelStyle, &bar);
    label.sortingOrder = kItemBarOrder + 2;
    label.minShrink = 1;  // both lines at their size; the names are written to fit
    return button;
}

// A dark panel over the game with an outlined text inside it, `inset` smaller: the message box
// and an item's callout.
struct PanelParts {
    GameObject& panel;
    Text& text;
};
PanelParts MessagePanel(World& w, const char* name, const char* textName, Vec2 at, Vec2 size, Vec2 inset, int fontSize,
                        GameObject* parent) {
    UiImage& back = kit::Image(w, name, "ui:panel_dark", at, size, parent);
    back.preserveAspect = false;
    back.sortingOrder = kMessageOrder;
    TextStyle style = kit::BodyStyle(fontSize);
    style.outline = 3;
    style.outlineColor = Hex(0x0a1528);
    Text& text = kit::Label(w, textName, "", {0, 0}, {size.x - inset.x, size.y - inset.y}, style, &back.gameObject());
    text.sortingOrder = kMessageOrder + 1;
    return {back.gameObject(), text};
}

// The callout of an item's first game with it: over the player's head, a hand under
// it pointing down at the button.
ItemIntroCtrl& ItemIntro(World& w, ItemButtonManagerCtrl& items) {
    const auto [callout, text] =
        MessagePanel(w, "go_ItemIntro", "go_ItemIntro/text", {540, kItemIntroY}, kItemIntroSize, {40, 24}, 40, nullptr);
    text.wrap = false;
    text.minShrink = 0.9f;
    UiImage& pointer =
        kit::Image(w, "go_ItemIntro/pointer", "emoji:👇", {0, kItemIntroSize.y * 0.5f + 40}, {90, 90}, &callout);
    pointer.sortingOrder = kMessageOrder + 1;
    ItemIntroCtrl& intro = w.CreateObject("ItemIntro").AddComponent<ItemIntroCtrl>();
    intro.ctrl_Items = items;
    intro.go_Callout = callout;
    intro.txt_Callout = text;
    intro.go_Pointer = pointer.gameObject();
    for (std::size_t i = 0; i < kItemSlots.size(); ++i) {
        intro.str_Intros.emplace_back(kItemSlots[i].intro);
        intro.f_ButtonX.push_back(kItemSpacing * (static_cast<float>(i) - 2.0f));
    }
    callout.SetActive(false);
    return intro;
}

Txt_Message_Ctrl& MessageBox(World& w, GameObject* canvas) {
    const auto [box, text] =
        MessagePanel(w, "MessageBox", "MessageBox/Text", {540, kMessageBoxY}, kMessageBoxSize, {40, 20}, 44, canvas);
    Txt_Message_Ctrl& ctrl = box.AddComponent<Txt_Message_Ctrl>();
    ctrl.txt_Message = text;
    box.SetActive(false);  // showing exactly while a message is up
    return ctrl;
}

}  // namespace

void AddItemObjects(World& w, GameSceneItemLinks& links) {
    Txt_Message_Ctrl& message = MessageBox(w, links.canvas);

    // Bonus items and their pick-up effects.
    // Each pick-up in its bubble, unlike every hazard; the hearts with a "+" (points, not lives).
    const ObjectTemplate scoreEffect = PickUpEffectTemplate("ScorePickUp", "sparkles", "score");
    const ObjectTemplate coinEffect = PickUpEffectTemplate("CoinPickUp", "coin", "coin");
    const auto bonusAnimation = BonusAnimation();
    GameObject& generatorObject = w.CreateObject("BonusItemGenerator");
    BounsManagerItem_Ctrl& generator = generatorObject.AddComponent<BounsManagerItem_Ctrl>();
    generator.mItem_Array = {
        BonusItemTemplate("HeartEmpty", "bonus_heart_empty", "bonus_heart_empty", "Bonus_Item", bonusAnimation,
                          coinEffect, scoreEffect),
        BonusItemTemplate("HeartFill", "bonus_heart_fill", "bonus_heart_fill", "Bonus_Item", bonusAnimation, coinEffect,
                          scoreEffect),
        BonusItemTemplate("ScoreStar", "bonus_score", "bonus_score", "Bonus_Item", bonusAnimation, coinEffect,
                          scoreEffect),
        BonusItemTemplate("Coin", "bonus_coin", "bonus_coin", "Bonus_Item", bonusAnimation, coinEffect, scoreEffect),
        BonusItemTemplate("MusicNote", "bonus_music", "bonus_music_calm", "Music_Item", bonusAnimation, coinEffect,
                          scoreEffect),
    };
    generator.mItem_Score_Value_Array.assign(kBonusScore.begin(), kBonusScore.end());
    generator.mItem_Coin_Value_Array.assign(kBonusCoins.begin(), kBonusCoins.end());
    generator.x_Min_Position = kBonusMinX;
    generator.x_Max_Position = kBonusMaxX;
    generator.y_position = kBonusSpawnY;
    generator.f_MinVelocity = kBonusMinFallSpeed;
    generator.f_MaxVelocity = kBonusMaxFallSpeed;
    generator.f_Generate_Time = static_cast<float>(BounsManagerItem_Ctrl::GENERATE_SECONDS);
    generator.f_Current_Generate_Time = 0;
    generator.b_Start_Music_Item = false;

    // The item manager and its bar.
    GameObject& managerObject = w.CreateObject("ItemButtonManager");
    ItemButtonManagerCtrl& items = managerObject.AddComponent<ItemButtonManagerCtrl>();
    GameObject& bar = kit::Group(w, "ItemBar", {540, kItemBarY}, links.canvas);
    std::array<Button*, 5> buttons{};
    for (std::size_t i = 0; i < kItemSlots.size(); ++i) {
        const float x = kItemSpacing * (static_cast<float>(i) - 2.0f);
        buttons[i] = &ItemButton(w, kItemSlots[i], x, bar, [slot = static_cast<int>(i)] {
            Engine::Current().System<GameInputs>().Request(GameInputs::Action::Item, slot);
        });
        // A long press names the item instead of using it.
        buttons[i]->onLongPress = [box = Ref<Txt_Message_Ctrl>(message), name = kItemSlots[i].name] {
            if (box) box->ShowAnyMessage(name, kItemNameSeconds);
        };
    }
    items.btn_big_hand = buttons[ItemButtonManagerCtrl::BIG_HAND];
    items.btn_music = buttons[ItemButtonManagerCtrl::MUSIC];
    items.btn_unberlla = buttons[ItemButtonManagerCtrl::UMBERLLA];
    items.btn_wind = buttons[ItemButtonManagerCtrl::WIND];
    items.btn_potty = buttons[ItemButtonManagerCtrl::POTTY];
    items.go_Hurricane_Item = HurricaneTemplate();
    items.go_Potty_Item = ToiletTemplate();
    items.ctrl_BounsManager = generator;
    items.n_Item_Has_Count = std::vector<int>(ItemButtonManagerCtrl::ITEM_KINDS, 0);
    items.txt_Message = message;
    items.ctrl_BtnShoot = links.shootButton;

    links.itemButtons = items;
    links.itemIntro = ItemIntro(w, items);
    links.bonusGenerator = generator;
    links.messageBox = message;
    links.itemCounts = InterfaceRef<ItemCountSource>(items);
    links.bonusItems = InterfaceRef<BonusGenerator>(generator);
    if (GameManagerCtrl* gm = links.gameManager) {
        gm->ctrl_ItemButtonManager = links.itemCounts;
        gm->the_BounsItem_Generator = links.bonusItems;
    }
}

}  // namespace pi
