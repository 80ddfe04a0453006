/*
 * Builds a small playable scene in an engine that the tests step by hand. A test stores the item
 * counts, calls Build, then acts through Click, Touch and Run and reads the outcome through the
 * small accessors. Build creates the objects and wires the links between them once both sides
 * exist. Prefabs are stood in for by lambdas that bump a counter or append a Ref in the fixture
 * when they are run, so tests can see what was made and, by testing the Ref, whether it still
 * lives. Those lambdas hold the fixture's address, so the engine is shut down before its members
 * go.
 */
#pragma once
// A small game scene for the item and bonus tests: the real game controller, music
// player, effect sounds, player, shoot button, poops, item manager, message box and
// bonus generator, with templates that count what they make. The controller's ready
// sequence is stopped unless asked for, so each test sets the game state itself.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/btn_shoot_ctrl.h"
#include "game/game_manager_ctrl.h"
#include "game/player_ctrl.h"
#include "game/poop_enemy_ctrl.h"
#include "items/big_wind_item_ctrl.h"
#include "items/bouns_item_ctrl.h"
#include "items/bouns_item_kind.h"
#include "items/bouns_manager_item_ctrl.h"
#include "items/effect_item_hide_ctrl.h"
#include "items/item_button_manager_ctrl.h"
#include "items/toilet_bowl_item_ctrl.h"
#include "items/txt_message_ctrl.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sequence/sequence.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "presentation/sound_effect_manager_ctrl.h"
#include "presentation/sound_manager_ctrl.h"

namespace pi::test {

/// One frame of the tests: exactly one physics step, and waits land on frame edges.
inline constexpr double kDt = 0.02;

// The clip carries no sound data. Tests recognise it by name, and its length decides how long a
// player that does not loop reports isPlaying().
inline ClipPtr TestClip(const std::string& name, ClipKind kind, double length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->kind = kind;
    clip->length = length;
    return clip;
}

inline int KindIndex(BOUNSITEMKIND kind) { return static_cast<int>(kind); }

struct BuildOptions {
    bool itemsFirst = false;     // the item objects are created before the controller
    bool keepReady = false;      // the controller's ready sequence runs (START after 6 s)
    bool plugGenerator = false;  // the controller starts the generator at START
};

class ItemsScene : public ::testing::Test {
protected:
    // Scene settings of the fixture's bonus generator.
    static constexpr float kMinX = -2.0f, kMaxX = 2.0f, kSpawnY = 4.0f, kMinV = 1.0f, kMaxV = 2.0f;
    // Indexed by bonus kind together with kCoins: kinds 0 to 2 are worth 10, 20 and 50 points,
    // kind 3 gives 3 coins, kind 4 gives neither.
    static constexpr std::array<int, 5> kScore = {10, 20, 50, 0, 0};
    static constexpr std::array<int, 5> kCoins = {0, 0, 0, 3, 0};

    // The preferences must point at the store before any object exists, since the scene loads from
    // them as it comes up.
    ItemsScene() { SetPrefs(&store); }
    ~ItemsScene() override {
        // Shutdown comes first because controllers save while they are torn down, and those saves
        // still need the store that the next line detaches.
        engine.Shutdown();
        SetPrefs(nullptr);
    }

    /// Stores the five item counts the item manager loads.
    void StoreCounts(std::array<int, 5> counts) {
        for (std::size_t i = 0; i < counts.size(); ++i) store.SetInt(keys::ITEM_COUNT_KEYS[i], counts[i]);
    }

    // Sound is made first because MakeGame hands the sound manager to the controller. The item
    // objects can go on either side of the game, so the links between the two groups are set last.
    // Store any counts before calling this.
    void Build(BuildOptions options = {}) {
        engine.world().Build([&](World& w) {
            MakeSound(w);
            if (options.itemsFirst) MakeItems(w);
            MakeGame(w);
            if (!options.itemsFirst) MakeItems(w);
            items->ctrl_BtnShoot = shoot;
            // The controller sees the manager only as a source of counts, through this interface.
            gm->ctrl_ItemButtonManager = InterfaceRef<ItemCountSource>(*items);
            if (options.plugGenerator) gm->the_BounsItem_Generator = InterfaceRef<BonusGenerator>(*generator);
        });
        // Left running, the ready sequence would go to START after 6 s and overwrite the state a
        // test had set.
        if (!options.keepReady) StopAllSequences(*gm);
    }

    // Steps in frames of kDt, so 1.48 s is 74 frames.
    void Run(double seconds) { engine.RunFor(seconds, kDt); }
    void Frame() { engine.Frame(kDt); }
    double Now() { return engine.time().time; }
    void SetState(GAMESTATE s) { gm->m_GameState = s; }

    // The slot must be one the manager has a button for, as the result is dereferenced unchecked.
    Button& ButtonOf(int slot) { return *items->ButtonOf(slot); }
    // Returns void because ASSERT_TRUE needs that. A failure here leaves this helper but does not
    // stop the calling test.
    void Click(int slot) { ASSERT_TRUE(ButtonOf(slot).Click()); }
    int Count(int slot) { return items->GetCurrentHaveItesm(slot); }
    Color ColourOf(int slot) { return ButtonOf(slot).gameObject().GetComponent<UiImage>()->color; }
    // The text sits on the button's "/count" child, not on the button itself.
    std::string LabelOf(int slot) { return ButtonOf(slot).gameObject().GetComponentInChildren<Text>()->text(); }

    bool MessageShown() const { return messageBox->gameObject().activeSelf(); }
    const std::string& MessageText() const { return messageText->text(); }

    /// True when an effect player of the pool sounds the clip of that effect name.
    bool EffectPlaying(const std::string& clipName) const {
        // A player that has not sounded anything may have no clip, hence the check before its name
        // is read.
        for (const Ref<SoundPlayer>& p : effects->as_Effect_Player)
            if (p && p->clip() && p->clip()->name == clipName && p->isPlaying()) return true;
        return false;
    }
    std::string MusicClip() const { return music->clip() ? music->clip()->name : ""; }

    /// Delivers one trigger contact to `self` from `other`'s collider, as the physics does.
    void Touch(GameObject& self, GameObject& other) {
        // The other object must have a Collider2D, as the pointer is dereferenced.
        engine.world().DispatchTrigger(self, *other.GetComponent<Collider2D>());
    }
    /// A bonus item made as the generator makes one, at `at`, not moving.
    GameObject& MakeBonus(BOUNSITEMKIND kind, Vec3 at) {
        // Goes through the generator's own template, so madeBonus, bonusObjects and bonusKinds
        // grow here too, and a test that counts generated items has to allow for it.
        const auto k = static_cast<std::size_t>(kind);
        GameObject& g = Instantiate(generator->mItem_Array[k], at);
        g.GetComponent<BounsItem_Ctrl>()->SetItemValue(kind, kScore[k], kCoins[k]);
        return g;
    }
    // Made by hand, without a template, so no counter sees it. With gravityScale 0 it does not
    // fall out of place while a test runs frames.
    GameObject& MakePoop(Vec3 at) {
        GameObject& g = engine.world().CreateObject("Poop");
        g.tag = "Poop";
        g.transform().SetPosition(at);
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 0.2f, .gravityScale = 0});
        g.AddComponent<Collider2D>(Collider2D::Circle(0.3f));
        g.AddComponent<PoopEnemyCtrl>().rb_MyRigid = rb;
        return g;
    }
    // A Ref turns false once its object is destroyed, so this counts those still there.
    int Alive(const std::vector<Ref<GameObject>>& objects) const {
        int n = 0;
        for (const auto& o : objects) n += o ? 1 : 0;
        return n;
    }

    KeyValueStore store;  // a fresh record in memory; outlives the engine's teardown saves
    Engine engine;

    // Refs and not plain pointers: tests destroy objects and whole scenes, then check that these
    // have become empty.
    Ref<GameManagerCtrl> gm;
    Ref<SoundManagerCtrl> soundManager;
    Ref<SoundPlayer> music;
    Ref<SoundEffectManagerCtrl> effects;
    Ref<PlayerCtrl> player;
    Ref<GameObject> playerObject, umbrella, ground;
    Ref<BtnShootCtrl> shoot;
    Ref<UiImage> shootHand;
    Ref<ItemButtonManagerCtrl> items;
    Ref<Txt_Message_Ctrl> messageBox;
    Ref<Text> messageText;
    Ref<BounsManagerItem_Ctrl> generator;

    // What the templates made.
    std::array<int, 5> madeBonus{};
    // Entries stay after their object is destroyed, so indices remain valid and size() is the
    // number ever made.
    std::vector<Ref<GameObject>> bonusObjects;
    std::vector<BOUNSITEMKIND> bonusKinds;  // kind of each template used, in order
    int scoreEffects = 0, coinEffects = 0, commonNeedles = 0, bigNeedles = 0;
    std::vector<Ref<GameObject>> hurricanes, toilets, pickUpEffects;

    // Two tunes, so that the controller's music index has something to choose between.
    const std::vector<ClipPtr> bgClips = {TestClip("bg0", ClipKind::Music, 90), TestClip("bg1", ClipKind::Music, 90)};
    const ClipPtr lullaby = TestClip("lullaby", ClipKind::Music, 30);

private:
    void MakeSound(World& w) {
        GameObject& s = w.CreateObject("SoundManager");
        music = s.AddComponent<SoundPlayer>(SoundPlayer::Def{.loop = true});
        soundManager = s.AddComponent<SoundManagerCtrl>();
        soundManager->as_AudioPlayer = music;
        soundManager->bg_AudioClips = bgClips;
        // These fill places 0 to 5, which puts the lullaby at 6. Adding or dropping a tune would
        // move it.
        for (int i = 0; i < 6; ++i)
            soundManager->ef_AudioClips.push_back(TestClip("tune" + std::to_string(i), ClipKind::Music, 20));
        soundManager->ef_AudioClips.push_back(lullaby);

        GameObject& e = w.CreateObject("SoundEffectManager");
        effects = e.AddComponent<SoundEffectManagerCtrl>();
        // Pairs the effect name used by the game with a clip. EffectPlaying compares the clip's
        // short name, such as "other", not the key.
        effects->as_EffectSound_Array = {{"SCORE_SOUND", TestClip("score", ClipKind::Effect, 0.5)},
                                         {"COIN_SOUND", TestClip("coin", ClipKind::Effect, 0.5)},
                                         {"MAGIC_ITEM_SOUND", TestClip("magic", ClipKind::Effect, 0.5)},
                                         {"OTHER_SOUND", TestClip("other", ClipKind::Effect, 0.5)}};
        // Four players on one object form the pool that EffectPlaying searches.
        for (int i = 0; i < 4; ++i) effects->as_Effect_Player.push_back(e.AddComponent<SoundPlayer>());
    }

    // Returns a recipe and makes nothing yet: the counter rises when the lambda is run, that is,
    // when a needle is fired.
    ObjectTemplate Needle(bool big) {
        return [this, big](World& w) -> GameObject& {
            GameObject& g = w.CreateObject(big ? "BigNeedle" : "Needle");
            // The big needle shares the tag "Weapon" with the hurricane and the toilet, while the
            // common one has its own.
            g.tag = big ? "Weapon" : "Hand_Cop";
            ++(big ? bigNeedles : commonNeedles);
            return g;
        };
    }

    void MakeGame(World& w) {
        GameObject& p = w.CreateObject("Player");
        p.tag = "Player";
        p.transform().SetPosition({0, -2.5f, 0});
        p.AddComponent<Collider2D>(Collider2D::Box({0.6f, 0.8f}));
        GameObject& u = w.CreateObject("Player/Umbrella", &p);
        // Starts hidden; tests read activeSelf() to see whether the umbrella is up.
        u.SetActive(false);
        player = p.AddComponent<PlayerCtrl>();
        player->go_Player_Umberlla = u;
        // Common first, then big, so that hand index 0 is the common needle and 1 the big one.
        // spr_Images_Array below has to keep the same order, or the hand would show the wrong
        // needle.
        player->go_HandCopArray = {Needle(false), Needle(true)};
        playerObject = p;
        umbrella = u;

        GameObject& s = w.CreateObject("ShootButton");
        GameObject& hand = w.CreateObject("ShootButton/Hand", &s);
        shootHand = hand.AddComponent<UiImage>("hand_common");
        shoot = s.AddComponent<BtnShootCtrl>();
        shoot->spr_Images_Array = {"hand_common", "hand_big"};
        shoot->go_Shoot_Hand = hand;
        player->ctrl_BtnShoot = shoot;

        GameObject& g = w.CreateObject("Ground");
        g.tag = "Ground";
        g.transform().SetPosition({0, -4, 0});
        g.AddComponent<Collider2D>(Collider2D::Box({8, 0.3f}));
        ground = g;

        GameObject& m = w.CreateObject("GameManager");
        gm = m.AddComponent<GameManagerCtrl>();
        gm->ctrl_SoundManager = soundManager;
        gm->go_PlyaerCtrl = player;
    }

    ObjectTemplate BonusTemplate(BOUNSITEMKIND kind) {
        return [this, kind](World& w) -> GameObject& {
            GameObject& g = w.CreateObject("Bonus" + std::to_string(KindIndex(kind)));
            // The music kind has its own tag; the other four share one.
            g.tag = kind == BOUNSITEMKIND::MUSIC ? "Music_Item" : "Bonus_Item";
            // Without gravity a bonus moves only if it is given a velocity, so one from MakeBonus
            // stays where it was put.
            g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 0.1f, .gravityScale = 0});
            g.AddComponent<Collider2D>(Collider2D::Circle(0.3f));
            g.AddComponent<SoundPlayer>();
            BounsItem_Ctrl& item = g.AddComponent<BounsItem_Ctrl>();
            // Templates again, so scoreEffects and coinEffects count effects that were really
            // shown and not the items that could show them.
            item.go_Score_Item_Effect = Effect(false);
            item.go_Coin_Item_Effect = Effect(true);
            ++madeBonus[static_cast<std::size_t>(KindIndex(kind))];
            bonusObjects.push_back(g);
            bonusKinds.push_back(kind);
            return g;
        };
    }

    ObjectTemplate Effect(bool coin) {
        return [this, coin](World& w) -> GameObject& {
            GameObject& g = w.CreateObject(coin ? "CoinEffect" : "ScoreEffect");
            g.AddComponent<SpriteRenderer>();
            g.AddComponent<Effect_Item_Hide_Ctrl>();
            ++(coin ? coinEffects : scoreEffects);
            // Both sorts share this list; the two counters above keep them apart.
            pickUpEffects.push_back(g);
            return g;
        };
    }

    void MakeItems(World& w) {
        GameObject& box = w.CreateObject("MessageBox");
        messageText = box.AddComponent<Text>();
        messageBox = box.AddComponent<Txt_Message_Ctrl>();
        messageBox->txt_Message = messageText;
        // Hidden from the start, so MessageShown() is false until a message is shown.
        box.SetActive(false);

        GameObject& gen = w.CreateObject("BonusGenerator");
        generator = gen.AddComponent<BounsManagerItem_Ctrl>();
        // The position in the array is the kind's number, so the loop has to run in enum order for
        // the scores and coins below to match.
        for (int k = 0; k < 5; ++k) generator->mItem_Array.push_back(BonusTemplate(static_cast<BOUNSITEMKIND>(k)));
        generator->mItem_Score_Value_Array.assign(kScore.begin(), kScore.end());
        generator->mItem_Coin_Value_Array.assign(kCoins.begin(), kCoins.end());
        generator->x_Min_Position = kMinX;
        generator->x_Max_Position = kMaxX;
        generator->y_position = kSpawnY;
        generator->f_MinVelocity = kMinV;
        generator->f_MaxVelocity = kMaxV;

        GameObject& mgr = w.CreateObject("ItemButtonManager");
        items = mgr.AddComponent<ItemButtonManagerCtrl>();
        // Names, click handlers and buttons are parallel arrays in slot order. Changing the order
        // of one means changing all of them, or a button would run another item's action.
        const char* names[5] = {"btn_big_hand", "btn_music", "btn_unberlla", "btn_wind", "btn_potty"};
        void (ItemButtonManagerCtrl::*clicks[5])() = {
            &ItemButtonManagerCtrl::Click_Big_Hand_Neddle, &ItemButtonManagerCtrl::Click_Music_Item,
            &ItemButtonManagerCtrl::Click_Umberlla_Item, &ItemButtonManagerCtrl::Click_Blow_Hurricane,
            &ItemButtonManagerCtrl::Click_Potty_Item};
        std::array<Button*, 5> buttons{};
        for (int i = 0; i < 5; ++i) {
            GameObject& b = w.CreateObject(names[i]);
            b.AddComponent<UiImage>("icon");
            Button& button = b.AddComponent<Button>();
            // Copied into the handler below, so the button holds a Ref and not a raw pointer. The
            // handler calls through it unchecked, so the manager has to be alive when a button is
            // clicked.
            Ref<ItemButtonManagerCtrl> ref = items;
            auto click = clicks[i];
            button.onClick = [ref, click] { (ref.get()->*click)(); };
            // The "?" can't be mistaken for a count: a number in the label shows that the manager
            // has written it.
            w.CreateObject(std::string(names[i]) + "/count", &b).AddComponent<Text>("?");
            buttons[static_cast<std::size_t>(i)] = &button;
        }
        items->btn_big_hand = buttons[0];
        items->btn_music = buttons[1];
        items->btn_unberlla = buttons[2];
        items->btn_wind = buttons[3];
        items->btn_potty = buttons[4];
        // Leaves the object where CreateObject puts it and does not start it blowing; whoever
        // instantiates it sets the position and calls StartBlowHurricane.
        items->go_Hurricane_Item = [this](World& w2) -> GameObject& {
            GameObject& g = w2.CreateObject("Hurricane");
            g.tag = "Weapon";
            g.AddComponent<Collider2D>(Collider2D::Box({1, 1}));
            // The right side of an assignment is evaluated first, so the SoundPlayer is added
            // before the controller that is given it. The clip lasts 2 s, and the test of the
            // hurricane's sound counts on that length.
            g.AddComponent<Big_Wind_Item_Ctrl>().as_Sound_Player =
                g.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = TestClip("wind", ClipKind::Effect, 2)});
            hurricanes.push_back(g);
            return g;
        };
        items->go_Potty_Item = [this](World& w2) -> GameObject& {
            GameObject& g = w2.CreateObject("Toilet");
            g.tag = "Weapon";
            g.AddComponent<Collider2D>(Collider2D::Box({1, 1}));
            // Same order as for the hurricane: the player exists before the controller is added.
            g.AddComponent<Toilet_Bowl_Item_Ctrl>().as_Sound_Player =
                g.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = TestClip("flush", ClipKind::Effect, 1)});
            toilets.push_back(g);
            return g;
        };
        items->ctrl_BounsManager = generator;
        // Five places, one for each slot. The zeros give way to the stored counts when the manager
        // loads them.
        items->n_Item_Has_Count = {0, 0, 0, 0, 0};
        items->txt_Message = messageBox;
    }
};

}  // namespace pi::test
