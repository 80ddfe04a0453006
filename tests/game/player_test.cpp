/*
 * These tests drive a player through a scripted joystick, the space key or direct shot calls,
 * advance the engine by single frames and check movement, facing, firing and the gauge. The game
 * controller holds the state they share: the gauge amount, the ready flag, the index of the next
 * needle and the game state. The gauge has to fill and then pass one more update before a shot is
 * accepted, so most shooting tests call Ready() first. A shot creates an object from one of two
 * needle templates, and the tests count these by tag.
 */
#include <string>

#include "game/btn_shoot_ctrl.h"
#include "game/game_inputs.h"
#include "game/player_ctrl.h"
#include "game_fixture.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace pi {
namespace {

// Makes a bare tagged object with no body or script, so a fired needle stays where it was spawned.
// The tag is captured by value because the template is called long after this function has
// returned.
ObjectTemplate NeedleOf(const std::string& tag) {
    return [tag](World& w) -> GameObject& {
        GameObject& g = w.CreateObject("needle");
        g.tag = tag;
        return g;
    };
}

// A player with joystick, sprite, body and animator, and the shoot button with its
// loading bar and hand picture.
class PlayerTest : public test::GameFixture {
protected:
    void SetUp() override {
        engine.world().Build([&](World& w) {
            GameObject& p = w.CreateObject("player");
            p.tag = "Player";
            p.transform().SetPosition({0, -2.5f, 0});
            body = &p.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1, .gravityScale = 0});
            sprite = &p.AddComponent<SpriteRenderer>();
            anim = &p.AddComponent<Animator>(test::TriggerStates({"tri_Win", "tri_Die"}));
            player = &p.AddComponent<PlayerCtrl>();
            player->rb_MyRigidBody = *body;
            player->at_MyAnimator = *anim;
            player->sr_MySpriteRenter = *sprite;
            // The joystick value is multiplied by this, so -0.5 gives a velocity of -2.
            player->f_PlayerSpeed = 4;
            // The needle index selects from this array, and the hand pictures further down follow
            // the same order: 0 is the common needle, 1 the big hand.
            player->go_HandCopArray = {NeedleOf("Hand_Cop"), NeedleOf("Weapon")};
            GameObject& spawn = w.CreateObject("spawn", &p);
            spawn.transform().SetLocalPosition({0, 0.8f, 0});
            player->go_HandCopSpawn = spawn;
            player->btn_Joystick = w.CreateObject("joystick").AddComponent<Joystick>();
            GameObject& button = w.CreateObject("shoot button");
            shoot = &button.AddComponent<BtnShootCtrl>();
            GameObject& bar = w.CreateObject("loading bar");
            loading = &bar.AddComponent<UiImage>();
            GameObject& handObject = w.CreateObject("hand");
            hand = &handObject.AddComponent<UiImage>("common hand");
            shoot->tr_LoadingBar = bar;
            shoot->go_Shoot_Hand = handObject;
            shoot->spr_Images_Array = {"common hand", "big hand"};
            player->ctrl_BtnShoot = *shoot;
        });
        // At 60 units per second a frame of 1/60 s adds 1 to the gauge, which lets the tests count
        // in frames.
        gm = &MakeController([](GameManagerCtrl& g) { g.f_Speed_Fill_LoadingBar = 60; });
        // The shot reaches the player as the game scene wires it: through GameInputs.
        engine.System<GameInputs>().perform = [this](GameInputs::Action action, int) {
            if (action == GameInputs::Action::Shot) player->ShootHandCop();
        };
        gm->m_GameState = GAMESTATE::START;
    }
    std::size_t Needles(const std::string& tag) { return engine.world().FindGameObjectsWithTag(tag).size(); }
    // Filling the gauge is not enough: the ready flag is raised by the next update that finds it
    // full, hence the frame. A failed ASSERT here leaves only this helper, not the test that
    // called it.
    void Ready() {
        gm->f_LoadingBar_CurrentAmount = 100;
        engine.Frame(1.0 / 60);
        ASSERT_TRUE(gm->b_IsShoot_HandCop);
    }

    // Plain pointers to components that belong to the engine's world; SetUp fills them for each
    // test, and nothing here deletes them.
    GameManagerCtrl* gm = nullptr;
    PlayerCtrl* player = nullptr;
    Rigidbody2D* body = nullptr;
    SpriteRenderer* sprite = nullptr;
    Animator* anim = nullptr;
    BtnShootCtrl* shoot = nullptr;
    UiImage* loading = nullptr;
    UiImage* hand = nullptr;
};

TEST_F(PlayerTest, TheJoystickSetsSpeedFacingAndWalkAnimation) {
    Input& input = CurrentInput();
    input.scriptedJoystick = -0.5f;
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(body->velocity().x, -2);
    EXPECT_TRUE(sprite->flipX);
    // The animator receives the size of the input without its sign; the direction is shown by the
    // sprite's flip alone.
    EXPECT_FLOAT_EQ(anim->GetFloat("f_Speed"), 0.5f);
    input.scriptedJoystick = 0;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(body->velocity().x, 0.0f);  // stops at once
    EXPECT_TRUE(sprite->flipX);           // and keeps facing left
    EXPECT_EQ(anim->GetFloat("f_Speed"), 0.0f);
    input.scriptedJoystick = 1;
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(body->velocity().x, 4);
    EXPECT_FALSE(sprite->flipX);
}

TEST_F(PlayerTest, OutsideStartAndBonusNoInputIsRead) {
    CurrentInput().scriptedJoystick = 1;
    gm->m_GameState = GAMESTATE::BONUS;
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(body->velocity().x, 4);  // moves during the music bonus
    gm->m_GameState = GAMESTATE::READY;
    // Reversing the stick makes the check tell: if it were read in READY, the velocity would
    // become -4. It is not reset to 0 either.
    CurrentInput().scriptedJoystick = -1;
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(body->velocity().x, 4);  // keeps what it had
}

// The limits are taken from the camera at 5% and 95% of the view. With a half width of 2.8125 that
// is about 2.531 on either side. Only x is limited; y must come through unchanged, and a position
// inside the limits is left alone.
TEST_F(PlayerTest, ThePlayerIsClampedToTheInnerNinetyPercentInEveryState) {
    const Camera& camera = Camera::Main();
    const float left = camera.ViewportToWorldPoint({0.05f, 0, 0}).x;
    const float right = camera.ViewportToWorldPoint({0.95f, 0, 0}).x;
    EXPECT_NEAR(right, 2.8125f * 0.9f, 1e-5f);
    for (GAMESTATE state : {GAMESTATE::READY, GAMESTATE::START, GAMESTATE::END}) {
        gm->m_GameState = state;
        CurrentInput().scriptedJoystick = 0;
        player->transform().SetPosition({9, -2.5f, 0});
        engine.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(player->transform().position().x, right);
        EXPECT_FLOAT_EQ(player->transform().position().y, -2.5f);
        player->transform().SetPosition({-3, -2.5f, 0});
        engine.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(player->transform().position().x, left);
        player->transform().SetPosition({1, -2.5f, 0});
        engine.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(player->transform().position().x, 1);
    }
}

TEST_F(PlayerTest, TheGaugeIsReadyOnTheFrameAfterItIsFull) {
    gm->f_LoadingBar_CurrentAmount = 98;
    engine.Frame(1.0 / 60);  // 98 -> 99
    EXPECT_FALSE(gm->b_IsShoot_HandCop);
    engine.Frame(1.0 / 60);  // 99 -> 100: full, not yet ready
    EXPECT_FALSE(gm->b_IsShoot_HandCop);
    EXPECT_FLOAT_EQ(loading->fillAmount, gm->f_LoadingBar_CurrentAmount / 100);
    // The update tests for a full gauge before it adds, so the frame that reaches 100 does not
    // raise the flag; this one does.
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(gm->b_IsShoot_HandCop);
    // Compared with itself rather than with 100, because the amount may end slightly above it.
    const float full = gm->f_LoadingBar_CurrentAmount;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(gm->f_LoadingBar_CurrentAmount, full);  // not capped, but no longer filling
}

TEST_F(PlayerTest, TheGaugeFillsInEveryState) {
    gm->m_GameState = GAMESTATE::END;
    engine.RunFor(0.5);
    // Half a second at 60 per second gives 30; the tolerance allows for one frame more or less.
    EXPECT_NEAR(gm->f_LoadingBar_CurrentAmount, 30, 1.1f);
}

TEST_F(PlayerTest, AShotBeforeTheGaugeIsFullFiresNothingAndIsNotRemembered) {
    gm->f_LoadingBar_CurrentAmount = 50;
    engine.Frame(1.0 / 60);
    // Tries both routes, a direct call and a key pressed and released within one frame, while the
    // gauge is only about half full.
    player->ShootHandCop();
    CurrentInput().KeyDown("space");
    CurrentInput().KeyUp("space");
    engine.Frame(1.0 / 60);
    // A request that had been kept would fire during this frame, now that the gauge is full.
    Ready();
    EXPECT_EQ(Needles("Hand_Cop"), 0u);
}

TEST_F(PlayerTest, ReleasingSpaceFiresFromTheSpawnPointAndEmptiesTheGauge) {
    Ready();
    CurrentInput().KeyDown("space");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Needles("Hand_Cop"), 0u);  // on release, not on press
    CurrentInput().KeyUp("space");
    engine.Frame(1.0 / 60);
    ASSERT_EQ(Needles("Hand_Cop"), 1u);
    EXPECT_EQ(engine.world().FindWithTag("Hand_Cop")->transform().position(),
              player->go_HandCopSpawn->transform().position());
    // The gauge was emptied by the shot and may already have gained one frame's worth, so it is
    // checked against 2 and not 0.
    EXPECT_LT(gm->f_LoadingBar_CurrentAmount, 2.0f);
}

// The shot itself does not take the readiness away; the next gauge update does. Until then a
// second request is still accepted.
TEST_F(PlayerTest, TwoRequestsBeforeTheGaugeUpdateBothFire) {
    Ready();
    player->ShootHandCop();
    player->ShootHandCop();
    EXPECT_EQ(Needles("Hand_Cop"), 2u);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(gm->b_IsShoot_HandCop);
}

TEST_F(PlayerTest, ShotsAreRefusedOutsideStart) {
    for (GAMESTATE state : {GAMESTATE::BONUS, GAMESTATE::READY, GAMESTATE::PAUSE, GAMESTATE::END}) {
        gm->m_GameState = state;
        // Set again for each state, so that the game state is the only thing left to refuse the
        // shot.
        gm->b_IsShoot_HandCop = true;
        player->ShootHandCop();
    }
    EXPECT_EQ(Needles("Hand_Cop"), 0u);
}

TEST_F(PlayerTest, ABigHandNeedleIsSpentOnExactlyOneShot) {
    // The index has to be set before the button is told to update, since the picture shown matches
    // it.
    gm->n_HandCopIndex = 1;
    shoot->SetSpecialHandPoopNeddle();
    EXPECT_EQ(hand->sprite, "big hand");
    Ready();
    player->ShootHandCop();
    EXPECT_EQ(Needles("Weapon"), 1u);
    EXPECT_EQ(gm->n_HandCopIndex, 0);
    EXPECT_EQ(hand->sprite, "common hand");
    // The gauge is filled again so that the second shot can fire; it must use the common needle,
    // leaving the count of big ones at 1.
    Ready();
    player->ShootHandCop();
    EXPECT_EQ(Needles("Weapon"), 1u);
    EXPECT_EQ(Needles("Hand_Cop"), 1u);
}

TEST_F(PlayerTest, EndStatesOfThePlayer) {
    // Gets the player moving first, so that the zero velocity after dying shows a real stop.
    CurrentInput().scriptedJoystick = 1;
    engine.Frame(1.0 / 60);
    player->SetPlayerDieState();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_TRUE(anim->IsTriggerSet("tri_Die"));
    player->SetPlayerWinState();
    EXPECT_TRUE(anim->IsTriggerSet("tri_Win"));
}

}  // namespace
}  // namespace pi
