// The items' scene settings: what AddItemObjects builds and wires, alone and on top of
// the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_inputs.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/btn_shoot_ctrl.h"
#include "game/game_manager_ctrl.h"
#include "game/poop_enemy_ctrl.h"
#include "items/big_wind_item_ctrl.h"
#include "items/bouns_item_ctrl.h"
#include "items/bouns_manager_item_ctrl.h"
#include "items/effect_item_hide_ctrl.h"
#include "items/item_button_manager_ctrl.h"
#include "items/item_messages.h"
#include "items/toilet_bowl_item_ctrl.h"
#include "items/txt_message_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scenes/game_scene.h"
#include "scenes/game_scene_items.h"

namespace pi {
namespace {

// Builds the item bar, the message box, the item templates and the bonus generator with
// AddItemObjects, then checks the result. The caller puts the controller and the shoot button into
// links, and the call fills in the other links and plugs the new objects into the controller. Most
// tests do this over two bare objects and inspect fields or use the buttons directly. The last
// three add the items to the full game scene, run it in steps of 0.02 s past the six seconds
// before play, and watch what falls, is caught or is swept away.
constexpr double kDt = 0.02;
// The position is the item's slot, the same number that ButtonOf and Use take, so the order
// matters: btn_potty has to stay at 4.
const char* const kButtonNames[5] = {"btn_big_hand", "btn_music", "btn_unberlla", "btn_wind", "btn_potty"};

class SceneItems : public ::testing::Test {
protected:
    // Prefs point at this test's own store, so item counts start out empty and nothing carries
    // over to another test.
    SceneItems() { SetPrefs(&store); }
    ~SceneItems() override {
        // The engine shuts down while the prefs are still set, so that objects being torn down can
        // still reach them. The pointer is cleared before the store itself is destroyed.
        engine.Shutdown();
        SetPrefs(nullptr);
    }

    /// Only the items, over a bare controller and shoot button.
    void BuildAlone() {
        engine.world().Build([&](World& w) {
            GameManagerCtrl& gm = w.CreateObject("GameManager").AddComponent<GameManagerCtrl>();
            BtnShootCtrl& shoot = w.CreateObject("ShootButton").AddComponent<BtnShootCtrl>();
            // Both links have to be set before AddItemObjects, which passes them on to the objects
            // it builds.
            links.gameManager = &gm;
            links.shootButton = &shoot;
            AddItemObjects(w, links);
        });
    }
    /// The whole game scene with the items added, as the game scene will call it.
    void BuildWithGame() {
        engine.world().Build([&](World& w) {
            // The game scene comes first, because the two lookups after it search the world for
            // the objects it has just made.
            BuildGameScene(w);
            links.gameManager = w.FindObjectOfType<GameManagerCtrl>();
            links.shootButton = w.FindObjectOfType<BtnShootCtrl>();
            AddItemObjects(w, links);
        });
    }
    GameManagerCtrl& Gm() { return GameManagerCtrl::Instance(); }
    // The object must exist and carry a Button, because both lookups are dereferenced straight
    // away.
    Button& ButtonNamed(const std::string& name) { return *engine.world().FindByName(name)->GetComponent<Button>(); }
    int Count(const std::string& tag) { return static_cast<int>(engine.world().FindGameObjectsWithTag(tag).size()); }

    KeyValueStore store;
    Engine engine;
    // Carries data both ways: the builders set the controller and the shoot button, and
    // AddItemObjects sets the rest.
    GameSceneItemLinks links;
};

TEST_F(SceneItems, FillsTheLinksAndPlugsTheControllersSeams) {
    BuildAlone();
    ASSERT_TRUE(links.itemButtons);
    ASSERT_TRUE(links.bonusGenerator);
    ASSERT_TRUE(links.messageBox);
    // The controller knows the item manager only through the ItemCountSource interface. The cast
    // turns the concrete pointer into that base type, so both sides compare the same kind of
    // address.
    EXPECT_EQ(Gm().ctrl_ItemButtonManager.get(), static_cast<ItemCountSource*>(links.itemButtons.get()));
    EXPECT_EQ(Gm().the_BounsItem_Generator.get(), static_cast<BonusGenerator*>(links.bonusGenerator.get()));
    EXPECT_EQ(links.itemCounts.get(), Gm().ctrl_ItemButtonManager.get());
    EXPECT_EQ(links.bonusItems.get(), Gm().the_BounsItem_Generator.get());
    EXPECT_EQ(links.itemButtons->txt_Message.get(), links.messageBox.get());
    EXPECT_EQ(links.itemButtons->ctrl_BounsManager.get(), links.bonusGenerator.get());
    EXPECT_EQ(links.itemButtons->ctrl_BtnShoot.get(), links.shootButton);
    EXPECT_EQ(links.itemButtons->n_Item_Has_Count.size(), 5u);
}

TEST_F(SceneItems, FiveNamedButtonsInSlotOrderEachWithItsCountAndBoundToItsItem) {
    // The counts are stored before the build, so the labels must show them from the start, with no
    // frame run. They land in the first and the last slot, and 12 also tries a label of two
    // digits.
    store.SetInt(keys::BIG_POOP_NEDDLE_COUNT, 1);
    store.SetInt(keys::TOILET_COUNT, 12);
    BuildAlone();
    ItemButtonManagerCtrl& items = *links.itemButtons;
    const char* labels[5] = {"1", "0", "0", "0", "12"};
    for (int slot = 0; slot < 5; ++slot) {
        Button& b = ButtonNamed(kButtonNames[slot]);
        EXPECT_EQ(items.ButtonOf(slot), &b) << slot;
        EXPECT_EQ(b.gameObject().GetComponentInChildren<Text>()->text(), labels[slot]) << slot;
        EXPECT_FALSE(b.gameObject().GetComponent<UiImage>()->sprite.empty()) << slot;
    }
    // Each button asks for its own item, which the game carries out early in the next
    // frame (the game scene hands it to the item manager as this does): in play, the
    // toilet button makes a toilet.
    engine.System<GameInputs>().perform = [&items](GameInputs::Action action, int slot) {
        if (action == GameInputs::Action::Item) items.Use(slot);
    };
    Gm().m_GameState = GAMESTATE::START;
    ASSERT_TRUE(ButtonNamed("btn_potty").Click());
    engine.Frame(1.0 / 60);
    // The click only asks for the item; the count drops from 12 to 11 during the frame that
    // follows.
    EXPECT_EQ(items.GetCurrentHaveItesm(ItemButtonManagerCtrl::POTTY), 11);
    EXPECT_NE(engine.world().FindObjectOfType<Toilet_Bowl_Item_Ctrl>(), nullptr);
    ASSERT_TRUE(ButtonNamed("btn_big_hand").Click());
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Gm().n_HandCopIndex, 1);
    // This count is zero. The button still accepts the click, and the refusal appears as a
    // message.
    ASSERT_TRUE(ButtonNamed("btn_wind").Click());
    engine.Frame(1.0 / 60);
    EXPECT_EQ(links.messageBox->txt_Message->text(), item_messages::NO_SELECTED_ITEM);
}

TEST_F(SceneItems, ItemBarAndMessageBoxFitTheScreenAndStayClearOfEachOther) {
    BuildAlone();
    std::vector<RectF> buttons;
    for (const char* name : kButtonNames) {
        const RectF r = ButtonNamed(name).rect();
        EXPECT_GE(r.w, 110) << name;  // a thumb-sized target
        EXPECT_GE(r.x, 0) << name;
        EXPECT_LE(r.Right(), kCanvasWidth) << name;
        // Each button is compared with those before it, ten pairs in all. Two are clear of each
        // other when one begins at or beyond the other's right edge; touching edges are allowed.
        for (const RectF& o : buttons) EXPECT_TRUE(r.x >= o.Right() || r.Right() <= o.x) << name;
        buttons.push_back(r);
    }
    // The message has to be up before anything is measured, since the checks below use its text
    // and style.
    links.messageBox->ShowAnyMessage(item_messages::ONLY_DURING_GAME, 1.5f);
    const Text& text = *links.messageBox->txt_Message;
    const RectF box = text.rect();
    EXPECT_GE(text.style.size, 40);
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.Right(), kCanvasWidth);
    // Canvas y grows downwards, so a bottom edge at or above a button's y means that the box lies
    // over the bar.
    for (const RectF& b : buttons) EXPECT_LE(box.Bottom(), b.y);  // above the bar, over the playfield
    // Both lines fit in the box.
    const Vec2 needed = MeasureText(text.text(), text.style);
    EXPECT_LE(needed.x, box.w);
    EXPECT_LE(needed.y, box.h);
}

TEST_F(SceneItems, HurricaneAndToiletAreWeaponsWithSoundAndAnimation) {
    BuildAlone();
    ItemButtonManagerCtrl& items = *links.itemButtons;
    GameObject& h = Instantiate(items.go_Hurricane_Item, {5, 0, 0});
    GameObject& t = Instantiate(items.go_Potty_Item, {0, 0, 0});
    for (GameObject* g : {&h, &t}) {
        EXPECT_EQ(g->tag, "Weapon");
        ASSERT_NE(g->GetComponent<Collider2D>(), nullptr);
        EXPECT_TRUE(g->GetComponent<Collider2D>()->isTrigger());
        EXPECT_NE(g->GetComponentInChildren<Animator>(), nullptr);
        EXPECT_NE(g->GetComponentInChildren<SpriteRenderer>(), nullptr);
    }
    Big_Wind_Item_Ctrl* wind = h.GetComponent<Big_Wind_Item_Ctrl>();
    ASSERT_NE(wind, nullptr);
    ASSERT_TRUE(wind->as_Sound_Player);
    EXPECT_EQ(wind->as_Sound_Player->clip()->name, "sfx_hurricane");
    // No frame has run since Instantiate, so the sound must start as the object is made.
    EXPECT_TRUE(wind->as_Sound_Player->isPlaying());
    EXPECT_TRUE(wind->at_Animation_Ctrl);
    Toilet_Bowl_Item_Ctrl* toilet = t.GetComponent<Toilet_Bowl_Item_Ctrl>();
    ASSERT_NE(toilet, nullptr);
    ASSERT_TRUE(toilet->as_Sound_Player);
    EXPECT_EQ(toilet->as_Sound_Player->clip()->name, "sfx_toilet");
    EXPECT_TRUE(toilet->as_Sound_Player->isPlaying());
    EXPECT_TRUE(toilet->at_Animation_Ctrl);
}

TEST_F(SceneItems, BonusTemplatesAreFallingTriggersWithTheirKindsTagsAndEffects) {
    BuildAlone();
    BounsManagerItem_Ctrl& gen = *links.bonusGenerator;
    ASSERT_EQ(gen.mItem_Array.size(), 5u);
    ASSERT_EQ(gen.mItem_Score_Value_Array.size(), 5u);
    ASSERT_EQ(gen.mItem_Coin_Value_Array.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        GameObject& g = Instantiate(gen.mItem_Array[static_cast<std::size_t>(k)], {0, 0, 0});
        // Comparing two truth values checks both directions: kind 4 must have the tag, and the
        // other four must not.
        EXPECT_EQ(g.tag == "Music_Item", k == 4) << k;
        const Rigidbody2D* rb = g.GetComponent<Rigidbody2D>();
        ASSERT_NE(rb, nullptr) << k;
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_GT(rb->gravityScale(), 0.0f);
        ASSERT_NE(g.GetComponent<Collider2D>(), nullptr) << k;
        EXPECT_TRUE(g.GetComponent<Collider2D>()->isTrigger());
        const BounsItem_Ctrl* item = g.GetComponent<BounsItem_Ctrl>();
        ASSERT_NE(item, nullptr) << k;
        EXPECT_TRUE(item->as_Player);
        EXPECT_EQ(item->ctrl_ItemButtonManager.get(), links.itemButtons.get());
        // Both effects are required on each kind, even on one that pays no score or no coins.
        for (const ObjectTemplate* effect : {&item->go_Score_Item_Effect, &item->go_Coin_Item_Effect}) {
            ASSERT_TRUE(*effect);
            GameObject& e = Instantiate(*effect, {0, 0, 0});
            EXPECT_NE(e.GetComponent<Effect_Item_Hide_Ctrl>(), nullptr);
            EXPECT_NE(e.GetComponent<SpriteRenderer>(), nullptr);
        }
    }
    // Score from hearts and stars, coins from coins only, nothing from the note itself.
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(gen.mItem_Score_Value_Array[static_cast<std::size_t>(k)], 0);
        EXPECT_EQ(gen.mItem_Coin_Value_Array[static_cast<std::size_t>(k)], 0);
    }
    EXPECT_GT(gen.mItem_Coin_Value_Array[3], 0);
    EXPECT_EQ(gen.mItem_Coin_Value_Array[4], 0);
    EXPECT_EQ(gen.mItem_Score_Value_Array[4], 0);
    // Spawned inside the player's reach, falling.
    EXPECT_LT(gen.x_Min_Position, gen.x_Max_Position);
    EXPECT_GE(gen.x_Min_Position, -2.53f);
    EXPECT_LE(gen.x_Max_Position, 2.53f);
    EXPECT_GE(gen.y_position, 5.0f);
    EXPECT_GT(gen.f_MinVelocity, 0.0f);
    EXPECT_LE(gen.f_MinVelocity, gen.f_MaxVelocity);
}

// ---- on top of the real game scene ----

TEST_F(SceneItems, InTheGameTheGeneratorStartsWithPlayAndItemsEndOnTheGroundOrThePlayer) {
    BuildWithGame();
    links.bonusGenerator->mItem_Array[4] = nullptr;  // no music note, so no show floods the count
    // Play begins at 6.0 s, so this stops one frame short and the next frame must bring both START
    // and the first item.
    engine.RunFor(5.98, kDt);
    EXPECT_EQ(Count("Bonus_Item"), 0);
    engine.Frame(kDt);
    ASSERT_EQ(Gm().m_GameState, GAMESTATE::START);
    EXPECT_EQ(Count("Bonus_Item"), 1);
    int most = 0;
    for (int second = 0; second < 30; ++second) {
        engine.RunFor(1.0, kDt);
        // Some sixty items are made in these thirty seconds, so a peak below 16 shows that they
        // are removed about as fast as they come.
        most = std::max(most, Count("Bonus_Item"));
    }
    EXPECT_GT(most, 2);
    EXPECT_LT(most, 16);  // two a second, gone within a few seconds: nothing piles up
}

TEST_F(SceneItems, InTheGameACoinFallingOnThePlayerIsCaughtAndPaysItsValue) {
    BuildWithGame();
    engine.RunFor(6.0, kDt);
    ASSERT_EQ(Gm().m_GameState, GAMESTATE::START);
    BounsManagerItem_Ctrl& gen = *links.bonusGenerator;
    // The running generation is stopped so that no other coin can reach the player and change the
    // count.
    StopAllSequences(gen);  // only this coin
    const GameObject* player = engine.world().FindWithTag("Player");
    const Vec3 p = player->transform().position();
    // The coin starts 2.5 units straight above the player. At 2 units a second or faster it needs
    // at most 1.25 s, well inside the 100 frames, or 2 s, allowed below.
    GameObject& coin = Instantiate(gen.mItem_Array[3], {p.x, p.y + 2.5f, 0});
    // A coin made by hand skips the generator, which would otherwise give it its kind and value,
    // so both are set here.
    coin.GetComponent<BounsItem_Ctrl>()->SetItemValue(BOUNSITEMKIND::COIN, 0, gen.mItem_Coin_Value_Array[3]);
    coin.GetComponent<Rigidbody2D>()->SetVelocity({0, -2});
    Ref<GameObject> ref(coin);
    const int before = Gm().pt_Coin_Count;
    for (int frame = 0; frame < 100 && ref; ++frame) engine.Frame(kDt);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Gm().pt_Coin_Count - before, gen.mItem_Coin_Value_Array[3]);
    // This is checked right after the coin goes, while its effect is still there; the effect
    // removes itself after fading.
    EXPECT_NE(engine.world().FindByName("CoinPickUp"), nullptr);
}

TEST_F(SceneItems, InTheGameTheHurricaneSweepsTheWholeColumnItCrosses) {
    store.SetInt(keys::WIND_COUNT, 1);
    BuildWithGame();
    engine.RunFor(6.0, kDt);
    ASSERT_EQ(Gm().m_GameState, GAMESTATE::START);
    auto poopAt = [&](Vec3 at) {
        GameObject& g = engine.world().CreateObject("TestPoop");
        g.tag = "Poop";
        g.transform().SetPosition(at);
        // Without gravity the poop stays where it is put, so it cannot simply fall to the ground
        // and vanish before the hurricane comes.
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.gravityScale = 0});
        g.AddComponent<Collider2D>(Collider2D::Circle(0.2f));
        g.AddComponent<PoopEnemyCtrl>().rb_MyRigid = rb;
        return Ref<GameObject>(g);
    };
    Ref<GameObject> high = poopAt({1.5f, 3.5f, 0});
    // This one shares x = 1.5 with the one above but lies 6.4 units lower, so losing both shows
    // that the sweep covers the height of the column and not just its middle.
    Ref<GameObject> low = poopAt({1.5f, -2.9f, 0});
    Ref<GameObject> ahead = poopAt({-2.0f, 0.5f, 0});
    ASSERT_TRUE(ButtonNamed("btn_wind").Click());
    engine.RunFor(2.0, kDt);  // at 4, 3, 2, 1
    EXPECT_FALSE(high);
    EXPECT_FALSE(low);
    EXPECT_TRUE(ahead);
    // At the same pace of one unit each half second, the hurricane goes on through 0, -1 and -2 to
    // -3, and so passes the last poop at -2.
    engine.RunFor(2.0, kDt);
    EXPECT_FALSE(ahead);
}

}  // namespace
}  // namespace pi
