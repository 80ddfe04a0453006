/*
 * These tests hand trigger contacts to needles and read back the score, the chief's life, the game
 * state and the needle's own reaction. The fixture puts one controller in the START state next to
 * two tagged parts, a body and a centre; a test then builds a needle and reports touches to it in
 * an order of its choosing. The last test lets the physics engine find the contact instead. The
 * rule for a needle that reaches two parts in one step is checked twice: as plain geometry through
 * FirstZoneHit, and through real colliders with both contact orders.
 */
#include <memory>
#include <string>

#include "game/hand_cop_ctrl.h"
#include "game/needle_hit_zone.h"
#include "game_fixture.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/ref.h"
#include "tests/support/case_names.h"

namespace pi {
namespace {

class HandCopTest : public test::GameFixture {
protected:
    // The scores 10 and 50 are the base values that the expectations below build on. The
    // controller has to exist before the state is set, and the state must be START or BONUS for a
    // touch to count.
    void SetUp() override {
        gm = &MakeController([](GameManagerCtrl& g) {
            g.pt_Hit_OtherPart = 10;
            g.pt_Hit_CenterPart = 50;
            g.f_shootSpeed = 1;
        });
        gm->m_GameState = GAMESTATE::START;
        body = &MakeTagged("Buttock", {0, 3, 0});
        centre = &MakeTagged("Buttock_Center", {0, 2.6f, 0});
    }
    // Builds a needle with its collider, body, animator and sounds and wires them by hand. The tag
    // decides what a hit is worth, so it is set before the needle's first frame.
    HandCopCtrl& Needle(const std::string& tag, Vec3 at = {0, -4, 0}) {
        GameObject& g = engine.world().CreateObject("needle");
        g.tag = tag;
        g.transform().SetPosition(at);
        auto& rb = g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 0.1f, .gravityScale = 0});
        g.AddComponent<Collider2D>(Collider2D::Box({0.1f, 0.3f}));
        auto& anim = g.AddComponent<Animator>(test::TriggerStates({"tri_HitOther", "tri_HitCenter"}));
        auto& needle = g.AddComponent<HandCopCtrl>();
        needle.f_MoveSpeed = 2;
        needle.rb_MyRigidBody = rb;
        needle.at_MyAnimator = anim;
        auto clip = std::make_shared<AudioClip>();
        clip->name = "hit";
        clip->length = 1;
        // One player per sound index. A body hit plays index 1 and a centre hit index 2, so index
        // 0 is there to show that it stays silent.
        for (int i = 0; i < 3; ++i)
            needle.as_HitEffectSounds.push_back(g.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = clip}));
        engine.Frame(0.01);  // its first frame
        return needle;
    }
    // Delivers a contact directly, without a physics step, so a test decides which part is
    // reported and in which order.
    void Touch(HandCopCtrl& needle, Collider2D& part) { engine.world().DispatchTrigger(needle.gameObject(), part); }

    GameManagerCtrl* gm = nullptr;
    Collider2D* body = nullptr;
    Collider2D* centre = nullptr;
};

TEST_F(HandCopTest, ScoreAndDamageByNeedleKindAndPartHit) {
    const struct {
        const char* needleTag;
        bool centre;
        int score;
        float damage;
        const char* trigger;
        std::size_t sound;
    } cases[] = {
        {"Hand_Cop", false, 10, 4, "tri_HitOther", 1},
        {"Hand_Cop", true, 50, 20, "tri_HitCenter", 2},
        {"Weapon", false, 100, 40, "tri_HitOther", 1},
        {"Weapon", true, 500, 40, "tri_HitCenter", 2},    // ten times the score, only twice the damage
        {"Big hand", true, 500, 40, "tri_HitCenter", 2},  // any tag but "Hand_Cop" is the big hand
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.needleTag << (c.centre ? " on the centre" : " on the body"));
        // The controller is shared by the cases, so life and score start afresh. Without this the
        // damage would add up: 4 + 20 + 40 + 40 is more than 100, the fourth case would end the
        // game, and the fifth needle would pass through the chief.
        gm->f_ButtockLife = 100;
        gm->pt_Score_Count = 0;
        HandCopCtrl& needle = Needle(c.needleTag);
        Touch(needle, c.centre ? *centre : *body);
        EXPECT_TRUE(needle.b_IsHit);
        EXPECT_EQ(gm->pt_Score_Count, c.score);
        EXPECT_FLOAT_EQ(gm->f_ButtockLife, 100 - c.damage);
        EXPECT_TRUE(needle.at_MyAnimator->IsTriggerSet(c.trigger));
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(needle.as_HitEffectSounds[i]->isPlaying(), i == c.sound) << i;
        // A needle that has hit is taken out of the force simulation and sinks at one unit per
        // second.
        EXPECT_TRUE(needle.rb_MyRigidBody->isKinematic());
        EXPECT_EQ(needle.rb_MyRigidBody->velocity(), (Vec2{0, -1}));
        Destroy(needle.gameObject());
    }
}

// If the later touches counted as well, the score would be 10 + 50 + 10 = 70 and the life 100 - 4
// - 20 - 4 = 72.
TEST_F(HandCopTest, OnlyTheFirstTouchOfTheChiefCounts) {
    HandCopCtrl& needle = Needle("Hand_Cop");
    Touch(needle, *body);
    Touch(needle, *centre);
    Touch(needle, *body);
    EXPECT_EQ(gm->pt_Score_Count, 10);
    EXPECT_FLOAT_EQ(gm->f_ButtockLife, 96);
}

TEST_F(HandCopTest, NeedlesFlyThroughAnythingElse) {
    HandCopCtrl& needle = Needle("Hand_Cop");
    // Touching another tag must not use up the needle: the hit flag stays clear and the body stays
    // dynamic, so the next contact can still count.
    Touch(needle, MakeTagged("Poop"));
    EXPECT_FALSE(needle.b_IsHit);
    EXPECT_FALSE(needle.rb_MyRigidBody->isKinematic());
    Touch(needle, *centre);  // and still score afterwards
    EXPECT_EQ(gm->pt_Score_Count, 50);
}

TEST_F(HandCopTest, AfterTheEndNeedlesPassThroughTheChief) {
    HandCopCtrl& needle = Needle("Hand_Cop");
    // The state changes after the needle was made, as for a shot still in flight when the game
    // ends.
    gm->m_GameState = GAMESTATE::END;
    Touch(needle, *centre);
    EXPECT_FALSE(needle.b_IsHit);
    EXPECT_EQ(gm->f_ButtockLife, 100);
}

TEST_F(HandCopTest, AHitThatEmptiesTheLifeDuringTheMusicBonusIsAWin) {
    gm->m_GameState = GAMESTATE::BONUS;
    // A centre hit takes 20, so a life of 3 would go to -17 without the lower limit. The BONUS
    // state accepts hits and can end the game just as START does.
    gm->f_ButtockLife = 3;
    HandCopCtrl& needle = Needle("Hand_Cop");
    Touch(needle, *centre);
    EXPECT_EQ(gm->f_ButtockLife, 0.0f);  // never below 0
    EXPECT_EQ(gm->m_GameState, GAMESTATE::END);
    EXPECT_EQ(gm->m_GameResult, GAMERESULT::PLAYERWIN);
}

// ---- two parts reached in one physics step ----

// Boxes as (left, bottom, right, top).
WorldBox Box(float l, float b, float r, float t) { return {{l, b}, {r, t}}; }

TEST(FirstZoneHit, TheCentreLineOrTheFirstEntryDecidesNotTheListOrder) {
    const WorldBox cheek = Box(-0.7f, 2.6f, -0.1f, 3.4f);
    const WorldBox cleft = Box(-0.1f, 2.65f, 0.1f, 3.25f);
    const WorldBox lowCleft = Box(-0.1f, 2.5f, 0.1f, 3.25f);
    const Vec2 up{0, 0.3f};
    const struct {
        const char* what;
        WorldBox needle;
        Vec2 motion;
        WorldBox centreZone;
        int expected;  // 0 the cheek, 1 the centre, -1 neither
    } cases[] = {
        {"aimed into the cleft, grazing the cheek", Box(-0.13f, 2.45f, -0.03f, 2.75f), up, cleft, 1},
        {"over the cheek: its lower edge is met first", Box(-0.17f, 2.45f, -0.07f, 2.75f), up, cleft, 0},
        {"over the cheek, but the cleft hangs lower", Box(-0.17f, 2.45f, -0.07f, 2.75f), up, lowCleft, 1},
        {"over the cheek, both edges met together", Box(-0.17f, 2.45f, -0.07f, 2.75f), up,
         Box(-0.1f, 2.6f, 0.1f, 3.25f), 0},
        {"only the cheek", Box(-0.5f, 2.45f, -0.4f, 2.75f), up, cleft, 0},
        {"only the cleft", Box(-0.05f, 2.45f, 0.05f, 2.75f), up, cleft, 1},
        {"neither", Box(1.0f, 2.45f, 1.1f, 2.75f), up, cleft, -1},
        {"sliding right out of the cheek into the cleft", Box(-0.17f, 2.8f, -0.07f, 3.1f), Vec2{0.2f, 0}, cleft, 0},
        {"sliding left out of the cleft into the cheek", Box(-0.17f, 2.8f, -0.07f, 3.1f), Vec2{-0.2f, 0}, cleft, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same two zones in both orders; the answer must not depend on which one is listed
        // first.
        const HitZone bodyFirst[] = {{cheek, false}, {c.centreZone, true}};
        const HitZone centreFirst[] = {{c.centreZone, true}, {cheek, false}};
        const int a = FirstZoneHit(c.needle, c.motion, bodyFirst);
        const int b = FirstZoneHit(c.needle, c.motion, centreFirst);
        // The result is an index into the list that was passed, so the same zone has a different
        // index in each list. The centre flag turns both into one comparable value, and a negative
        // index means no zone was hit.
        EXPECT_EQ(a < 0 ? -1 : (bodyFirst[a].centre ? 1 : 0), c.expected);
        EXPECT_EQ(b < 0 ? -1 : (centreFirst[b].centre ? 1 : 0), c.expected);
    }
}

// A chief as the game builds one: a cheek on the body's object and the centre zone on a
// child, with a needle that reached both in its last step. Whichever contact the physics
// lists first, the hit is the same.
struct StraddleCase {
    const char* what;
    float needleX;
    float centreBottom;  // the cheek's bottom is at 2.6
    int score;           // 10 the body, 50 the centre
};
// GoogleTest finds this overload by argument lookup and prints the case's text instead of the raw
// bytes of the struct.
void PrintTo(const StraddleCase& c, std::ostream* os) { *os << c.what; }
class NeedleStraddling : public HandCopTest, public ::testing::WithParamInterface<StraddleCase> {};

TEST_P(NeedleStraddling, BothContactOrdersScoreTheSamePart) {
    const StraddleCase& c = GetParam();
    GameObject& chief = engine.world().CreateObject("chief");
    chief.tag = "Buttock";
    chief.transform().SetPosition({0, 3, 0});
    // Spans x from -0.7 to -0.1 and y from 2.6 to 3.4, the same cheek as in the geometry table
    // above.
    Collider2D& cheek = chief.AddComponent<Collider2D>(Collider2D::Box({0.6f, 0.8f}, {-0.4f, 0}));
    // The zone's top stays at 3.25 while its bottom varies, so a bottom of 2.65 gives a height of
    // 0.6 and one of 2.5 gives 0.75.
    const float height = 3.25f - c.centreBottom;
    GameObject& zone = engine.world().CreateObject("chief/centre", &chief);
    zone.tag = "Buttock_Center";
    // The local position is relative to the chief at y 3. For a bottom of 2.65 it is 2.65 + 0.3 -
    // 3 = -0.05, which puts the zone's middle at 2.95 in the world.
    zone.transform().SetLocalPosition({0, c.centreBottom + height * 0.5f - 3, 0});
    Collider2D& cleft = zone.AddComponent<Collider2D>(Collider2D::Box({0.2f, height}));
    for (const bool centreFirst : {false, true}) {
        SCOPED_TRACE(centreFirst ? "centre listed first" : "body listed first");
        gm->pt_Score_Count = 0;
        HandCopCtrl& needle = Needle("Hand_Cop");
        needle.transform().SetPosition({c.needleX, 2.6f, 0});  // its box: 0.1 wide, top at 2.75
        needle.rb_MyRigidBody->SetVelocity({0, 15});           // 0.3 units a step
        // The first contact only says that something was reached; the scored part may be the other
        // one. The second contact must then add nothing, whichever part it names.
        Touch(needle, centreFirst ? cleft : cheek);
        Touch(needle, centreFirst ? cheek : cleft);
        EXPECT_EQ(gm->pt_Score_Count, c.score);
        Destroy(needle.gameObject());
    }
}

// The three cases repeat the first three rows of the geometry table: needle centres at -0.08 and
// -0.12, the latter with the cleft above and below the cheek's edge.
INSTANTIATE_TEST_SUITE_P(Geometry, NeedleStraddling,
                         ::testing::Values(StraddleCase{"aimed into the cleft", -0.08f, 2.65f, 50},
                                           StraddleCase{"over the cheek, whose edge is lower", -0.12f, 2.65f, 10},
                                           StraddleCase{"over the cheek, under a lower cleft", -0.12f, 2.5f, 50}),
                         [](const auto& c) { return ::pi::test::CaseName(c.param.what); });

// Across steps the first contact still rules: a needle in the cheek alone is a body hit,
// and reaching the cleft one step later changes nothing.
TEST_F(HandCopTest, AcrossStepsTheFirstContactStillCounts) {
    GameObject& chief = engine.world().CreateObject("chief");
    chief.tag = "Buttock";
    chief.transform().SetPosition({0, 3, 0});
    Collider2D& cheek = chief.AddComponent<Collider2D>(Collider2D::Box({0.6f, 0.8f}, {-0.4f, 0}));
    GameObject& zone = engine.world().CreateObject("chief/centre", &chief);
    zone.tag = "Buttock_Center";
    zone.transform().SetLocalPosition({0, 0.5f, 0});
    Collider2D& cleft = zone.AddComponent<Collider2D>(Collider2D::Box({0.2f, 0.6f}));  // from 3.2 up
    HandCopCtrl& needle = Needle("Hand_Cop");
    // The centre line is under the cleft, which would make this a centre hit if the cleft were in
    // reach. The needle's top is only at 2.75 and the cleft starts at 3.2, so the cheek gets the
    // hit.
    needle.transform().SetPosition({-0.08f, 2.6f, 0});
    needle.rb_MyRigidBody->SetVelocity({0, 15});
    Touch(needle, cheek);
    Touch(needle, cleft);
    EXPECT_EQ(gm->pt_Score_Count, 10);
}

TEST_F(HandCopTest, ThrustAcceleratesUpwardAndAHitNeedleSinksSlowly) {
    HandCopCtrl& needle = Needle("Hand_Cop", {-2, -4, 0});
    engine.RunFor(0.25);
    const float early = needle.rb_MyRigidBody->velocity().y;
    engine.RunFor(0.25);
    const float later = needle.rb_MyRigidBody->velocity().y;
    EXPECT_GT(early, 0);
    // Under a constant thrust the speed after 0.5 s is about twice that after 0.25 s; the factor
    // 1.8 leaves room for the fixed physics steps.
    EXPECT_GT(later, early * 1.8f);  // no speed limit: it keeps gaining
    // Called directly, without a contact, to look at the sinking alone: one unit down in one
    // second.
    needle.SetNonRigidBodySettingAndExplosion();
    const float y = needle.transform().position().y;
    engine.RunFor(1.0);
    EXPECT_NEAR(needle.transform().position().y, y - 1.0f, 0.05f);
}

TEST_F(HandCopTest, AMissedNeedleIsRemovedAboveTheScreen) {
    HandCopCtrl& needle = Needle("Hand_Cop", {2, 4, 0});
    // The handle tests false once the object is destroyed. The needle reference itself must not be
    // used after the run.
    Ref<GameObject> ref(needle.gameObject());
    engine.RunFor(3.0);
    EXPECT_FALSE(ref);
}

TEST_F(HandCopTest, AFiredNeedleReachesTheChiefThroughThePhysicsEngine) {
    // No contact is handed over here: the needle's own thrust, body and collider have to bring it
    // to the chief and raise the trigger.
    HandCopCtrl& needle = Needle("Hand_Cop", {0, -4, 0});
    engine.RunFor(3.0);
    EXPECT_TRUE(needle.b_IsHit);
    EXPECT_EQ(gm->pt_Score_Count, 50);  // the centre zone hangs lower than the body
}

}  // namespace
}  // namespace pi
