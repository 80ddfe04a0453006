/*
 * Hands poops their contacts directly and checks what each one does to the player's lives, the
 * umbrella, the game state and itself. A poop looks up the player and records its start position
 * in its first frame, so a test either sets flags before that frame or asks for a poop that has
 * already had it. The later tests let the engine run to follow the sway, which depends on the
 * engine's clock, and the removal below the screen.
 */
#include <cmath>
#include <memory>

#include "game/player_ctrl.h"
#include "game/poop_enemy_ctrl.h"
#include "game_fixture.h"
#include "platform/engine/ref.h"

namespace pi {
namespace {

class PoopEnemyTest : public test::GameFixture {
protected:
    // The player has to exist before a poop's first frame, as that is when the poop looks for it.
    // Three lives leave room for a hit without ending the game.
    void SetUp() override {
        gm = &MakeController([](GameManagerCtrl& g) { g.f_PlayerLifeCount = 3; });
        gm->m_GameState = GAMESTATE::START;
        GameObject& p = engine.world().CreateObject("player");
        p.tag = "Player";
        p.transform().SetPosition({0, -3, 0});
        playerCollider = &p.AddComponent<Collider2D>(Collider2D::Box({0.6f, 0.9f}));
        p.AddComponent<PlayerCtrl>();
        engine.Frame(0.01);
    }
    // Returns before the first frame, so a test can still set the sway flags. Without gravity the
    // poop stays where it was put.
    PoopEnemyCtrl& Poop(Vec3 at = {1, 2, 0}, float gravity = 0) {
        GameObject& g = engine.world().CreateObject("poop");
        g.tag = "Poop";
        g.transform().SetPosition(at);
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 0.2f, .gravityScale = gravity});
        g.AddComponent<Collider2D>(Collider2D::Circle(0.2f));
        auto& anim = g.AddComponent<Animator>(test::TriggerStates({"tri_PoopExplosion"}));
        auto& poop = g.AddComponent<PoopEnemyCtrl>();
        poop.at_MyAnimator = anim;
        poop.rb_MyRigid = rb;
        return poop;
    }
    PoopEnemyCtrl& StartedPoop(Vec3 at = {1, 2, 0}, float gravity = 0) {
        PoopEnemyCtrl& p = Poop(at, gravity);
        engine.Frame(0.01);  // its first frame finds the player
        return p;
    }
    // Skips the physics, so the poop may be anywhere when it is touched.
    void Touch(PoopEnemyCtrl& poop, Collider2D& other) { engine.world().DispatchTrigger(poop.gameObject(), other); }
    static bool Exploding(const PoopEnemyCtrl& p) { return p.at_MyAnimator->IsTriggerSet("tri_PoopExplosion"); }

    GameManagerCtrl* gm = nullptr;
    Collider2D* playerCollider = nullptr;
};

// The first poop spends the umbrella and leaves the lives at 3; the second finds none and takes
// them to 2. Both explode and stop. The first is given a downward speed so that the stop can be
// seen.
TEST_F(PoopEnemyTest, TheUmbrellaTakesOnePoopAndTheNextCostsALife) {
    gm->b_Have_Umberlla_Item = true;
    PoopEnemyCtrl& first = StartedPoop();
    first.rb_MyRigid->SetVelocity({0, -3});
    Touch(first, *playerCollider);
    EXPECT_EQ(gm->f_PlayerLifeCount, 3);
    EXPECT_FALSE(gm->b_Have_Umberlla_Item);
    EXPECT_TRUE(Exploding(first));
    EXPECT_TRUE(first.rb_MyRigid->isKinematic());
    EXPECT_EQ(first.rb_MyRigid->velocity(), (Vec2{0, 0}));
    PoopEnemyCtrl& second = StartedPoop();
    Touch(second, *playerCollider);
    EXPECT_EQ(gm->f_PlayerLifeCount, 2);
    EXPECT_TRUE(Exploding(second));
    EXPECT_TRUE(second.rb_MyRigid->isKinematic());
}

TEST_F(PoopEnemyTest, TheLastLifeEndsTheGameAsALoss) {
    gm->f_PlayerLifeCount = 1;
    Touch(StartedPoop(), *playerCollider);
    EXPECT_EQ(gm->m_GameState, GAMESTATE::END);
    EXPECT_EQ(gm->m_GameResult, GAMERESULT::ENEMYWIN);
}

// One poop gets all three contacts in each state. None of them may cost a life, start the
// explosion or ask for removal, so the poop is still usable for the next touch.
TEST_F(PoopEnemyTest, OutsideStartContactsDoNothing) {
    for (GAMESTATE state : {GAMESTATE::READY, GAMESTATE::PAUSE, GAMESTATE::BONUS, GAMESTATE::END}) {
        gm->m_GameState = state;
        PoopEnemyCtrl& poop = StartedPoop();
        Collider2D& ground = MakeTagged("Ground");
        Collider2D& weapon = MakeTagged("Weapon");
        Touch(poop, *playerCollider);
        Touch(poop, ground);
        Touch(poop, weapon);
        EXPECT_EQ(gm->f_PlayerLifeCount, 3) << static_cast<int>(state);
        EXPECT_FALSE(Exploding(poop));
        EXPECT_FALSE(poop.gameObject().destroyRequested());
    }
}

TEST_F(PoopEnemyTest, GroundExplodesWithoutStoppingAndAWeaponRemovesWithoutExploding) {
    PoopEnemyCtrl& poop = StartedPoop({1, 2, 0}, 0.5f);
    Touch(poop, MakeTagged("Ground"));
    EXPECT_TRUE(Exploding(poop));
    EXPECT_FALSE(poop.rb_MyRigid->isKinematic());
    PoopEnemyCtrl& other = StartedPoop();
    Ref<GameObject> ref(other.gameObject());
    Touch(other, MakeTagged("Weapon"));
    EXPECT_FALSE(Exploding(other));
    // Removal is only requested by the touch and carried out in a frame, so the Ref is checked
    // after one.
    engine.Frame(0.01);
    EXPECT_FALSE(ref);
    Touch(poop, MakeTagged("Hand_Cop"));  // any other tag: nothing
    EXPECT_FALSE(poop.gameObject().destroyRequested());
}

// The stranger has the right tag and a collider but no PlayerCtrl, so the tag alone does not make
// it a player to the poop. The frame after Destroy clears the real one away before the poop looks.
TEST_F(PoopEnemyTest, APoopThatFoundNoPlayerIgnoresThePlayer) {
    Destroy(*engine.world().FindWithTag("Player"));
    engine.Frame(0.01);
    GameObject& stranger = engine.world().CreateObject("stranger");
    stranger.tag = "Player";
    Collider2D& c = stranger.AddComponent<Collider2D>(Collider2D::Box({1, 1}));
    PoopEnemyCtrl& poop = StartedPoop();
    Touch(poop, c);
    EXPECT_EQ(gm->f_PlayerLifeCount, 3);
}

// The sway is start x + 1.5 * sin(2 * time), so at 0.75 seconds a poop from x 1 is near 2.5. The
// time is the engine's, not the poop's age, and the flag is set before the first frame.
TEST_F(PoopEnemyTest, SwayFollowsTheEngineClockAroundTheFirstFramePosition) {
    PoopEnemyCtrl& poop = Poop({1, 2, 0});
    poop.b_PingPong_Movement = true;
    engine.RunFor(0.5);
    EXPECT_EQ(poop.startPos, (Vec3{1, 2, 0}));
    for (int i = 0; i < 20; ++i) {
        engine.Frame(1.0 / 60);
        const float t = static_cast<float>(engine.time().time);
        EXPECT_NEAR(poop.transform().position().x, 1 + 1.5f * std::sin(2 * t), 1e-4f);
    }
    PoopEnemyCtrl& still = Poop({-1, 2, 0});  // no sway flag: x stays
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(still.transform().position().x, -1);
}

// The second poop is made 0.7 seconds later and uses the other flag, yet both swing alike because
// they read the same clock. Their distance stays at the 2 units between their start positions.
TEST_F(PoopEnemyTest, TwoSwayingPoopsSwingInStep) {
    PoopEnemyCtrl& a = Poop({-1, 2, 0});
    a.b_Diffusion_Movement = true;
    engine.RunFor(0.7);
    PoopEnemyCtrl& b = Poop({1, 2, 0});
    b.b_PingPong_Movement = true;
    engine.RunFor(0.4);
    EXPECT_NEAR(b.transform().position().x - a.transform().position().x, 2.0f, 1e-4f);
}

// The poop is still there after a short fall from y -4.8, so the removal limit lies lower than
// that; the longer run carries it past.
TEST_F(PoopEnemyTest, APoopBelowTheScreenIsRemoved) {
    PoopEnemyCtrl& low = StartedPoop({0, -4.8f, 0}, 1);
    Ref<GameObject> ref(low.gameObject());
    engine.RunFor(0.1);
    EXPECT_TRUE(ref);
    engine.RunFor(0.5);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace pi
