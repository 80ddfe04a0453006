/*
 * Runs small worlds through the real Engine and checks which collider contacts reach the
 * behaviours and how bodies move. The fixture builds boxed objects, a logging behaviour attached
 * to them records the tag of whatever they touch, and the tests compare those logs after a number
 * of frames. Contacts are delivered while frames run, so a change made to a transform, collider or
 * object shows in a log only after further frames. The layer tests reuse the same fixture with a
 * table of bit masks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/physics/physics.h"

namespace pi {
namespace {

// The tag is recorded before either destroy is asked for, so a log keeps its entry even when the
// touch ends one of the two objects. Both flags may be set, and entries stay in the order of the
// calls.
struct ContactLog : Behaviour {
    std::vector<std::string> seen;
    bool destroyOtherOnTouch = false;
    bool destroySelfOnTouch = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        seen.push_back(other.tag());
        if (destroyOtherOnTouch) Destroy(other.gameObject());
        if (destroySelfOnTouch) Destroy(gameObject());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The box is 0.5 units across, 0.25 to each side of the position. Without `dynamic` the object
    // gets a collider but no Rigidbody2D. Gravity is off unless asked for, so overlapping objects
    // stay where the test put them.
    GameObject& Body(const std::string& tag, Vec3 at, bool dynamic, float gravity = 0) {
        GameObject& g = engine.world().CreateObject(tag);
        g.tag = tag;
        g.transform().SetPosition(at);
        if (dynamic) g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1, .gravityScale = gravity});
        g.AddComponent<Collider2D>(Collider2D::Box({0.5f, 0.5f}));
        return g;
    }
    Engine engine;
};

// The centres start 1 apart and the boxes are 0.5 high, so the poop has to fall 0.5 before they
// meet. The overlap then lasts for several steps, but each log must hold a single entry.
TEST_F(PhysicsTest, TriggerContactsReachBothSidesOnceAfterTheStep) {
    GameObject& poop = Body("Poop", {0, 1, 0}, true, 1);
    GameObject& player = Body("Player", {0, 0, 0}, true);
    auto& poopLog = poop.AddComponent<ContactLog>();
    auto& playerLog = player.AddComponent<ContactLog>();
    engine.RunFor(1.0, 0.02);
    EXPECT_EQ(poopLog.seen, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(playerLog.seen, (std::vector<std::string>{"Poop"}));
    // Gravity moved the body and the transform followed it.
    EXPECT_LT(poop.transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, DestroyingDuringDispatchIsSafeAndStopsFurtherCalls) {
    GameObject& weapon = Body("Weapon", {0, 0, 0}, false);
    auto& weaponLog = weapon.AddComponent<ContactLog>();
    // The weapon destroys what it touches and each poop also destroys itself, so the same object
    // is destroyed twice during one dispatch.
    weaponLog.destroyOtherOnTouch = true;
    // Refs are kept because plain references would dangle once the poops are gone; a Ref tests
    // false instead.
    std::vector<Ref<GameObject>> poops;
    for (int i = 0; i < 3; ++i) {
        // At x = 0, 0.1 and 0.2 all three boxes overlap the weapon from the start, so their
        // contacts fall due together and none may be lost when another poop is destroyed.
        GameObject& p = Body("Poop", {0.1f * i, 0, 0}, true);
        p.AddComponent<ContactLog>().destroySelfOnTouch = true;
        poops.emplace_back(p);
    }
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(weaponLog.seen.size(), 3u);
    for (auto& p : poops) EXPECT_FALSE(p);
    // The one body left is the weapon's: a collider without a Rigidbody2D counts too.
    EXPECT_EQ(engine.System<PhysicsSystem>().BodyCount(), 1);
    // More frames must add nothing, neither a repeat nor a call from a destroyed poop.
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(weaponLog.seen.size(), 3u);
}

TEST_F(PhysicsTest, ContinuousForceActsForExactlyOneStep) {
    // With gravity at 0 the force is the only thing that can change the velocity.
    GameObject& g = Body("Poop", {0, 0, 0}, true, 0);
    auto& rb = *g.GetComponent<Rigidbody2D>();
    rb.SetMass(0.2f);
    engine.Frame(0.02);  // one step with no force
    rb.AddForce({0, 10}, ForceMode::Continuous);
    engine.Frame(0.02);
    // dv = F/m * dt = 10 / 0.2 * 0.02 = 1
    EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-4f);
    // A force that stayed on would bring the velocity to 2 here.
    engine.Frame(0.02);
    EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-4f);  // no more push
}

TEST_F(PhysicsTest, KinematicBodiesKeepTheirVelocityAndIgnoreGravityAndForces) {
    // Gravity is set to 1 on purpose: if the body were not kinematic, both it and the force below
    // would show in the velocity.
    GameObject& g = Body("Hand_Cop", {0, 0, 0}, true, 1);
    auto& rb = *g.GetComponent<Rigidbody2D>();
    rb.SetKinematic(true);
    rb.SetVelocity({0, -1});
    // 50 frames of 0.02 s make 1 s, so a velocity of -1 must carry the body from 0 to -1.
    for (int i = 0; i < 50; ++i) {
        rb.AddForce({0, 500});
        engine.Frame(0.02);
    }
    EXPECT_NEAR(rb.velocity().y, -1.0f, 1e-5f);
    EXPECT_NEAR(g.transform().position().y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, MovedTransformsAndScaledCollidersAreFollowed) {
    // The poop's box reaches left to 1.75 and the area's right to 0.25, so they start apart.
    // Scaled by 10, the poop reaches 2.5 to each side, down to x = -0.5, and overlaps.
    GameObject& poop = Body("Poop", {2, 0, 0}, true);
    GameObject& area = Body("Weapon", {0, 0, 0}, false);
    auto& log = area.AddComponent<ContactLog>();
    engine.RunFrames(3, 0.02);
    EXPECT_TRUE(log.seen.empty());
    poop.transform().SetLocalScale({10, 10, 10});  // now 5 units wide: reaches the area
    engine.RunFrames(2, 0.02);
    EXPECT_EQ(log.seen.size(), 1u);
    // The area is moved out of reach and given frames there so that the first contact ends; only
    // then does coming back count as a new touch and bring the log to 2.
    area.transform().SetPosition({0, 50, 0});
    engine.RunFrames(2, 0.02);
    area.transform().SetPosition({2, 0, 0});
    engine.RunFrames(2, 0.02);
    EXPECT_EQ(log.seen.size(), 2u);
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsTouchNothing) {
    // Both objects share one position throughout, so only the enabled and active flags decide
    // whether they touch.
    GameObject& poop = Body("Poop", {0, 0, 0}, true);
    GameObject& player = Body("Player", {0, 0, 0}, true);
    auto& log = player.AddComponent<ContactLog>();
    poop.GetComponent<Collider2D>()->SetEnabled(false);
    player.SetActive(true);
    engine.RunFrames(3, 0.02);
    EXPECT_TRUE(log.seen.empty());
    // The object is switched off before its collider is switched on, so at no moment are both on
    // until the last step.
    poop.SetActive(false);
    poop.GetComponent<Collider2D>()->SetEnabled(true);
    engine.RunFrames(3, 0.02);
    EXPECT_TRUE(log.seen.empty());
    poop.SetActive(true);
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(log.seen.size(), 1u);
}

// Two overlapping colliders touch only when each is on a layer the other touches; a
// layered collider still touches the default ones, and keeps its layers when it is
// disabled and enabled again.
struct LayerCase {
    const char* name;
    // Bit masks: `layers` says where a collider is, `touches` which layers it meets. A pair
    // touches when layersA & touchesB and layersB & touchesA are both nonzero.
    std::uint16_t layersA, touchesA, layersB, touchesB;
    bool touch;
};

class ColliderLayers : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {
protected:
    // No position is set, so two of these objects lie on top of each other and only their masks
    // can keep them apart. The masks go into the Def before the collider is created.
    GameObject& Layered(const std::string& tag, std::uint16_t layers, std::uint16_t touches) {
        GameObject& g = engine.world().CreateObject(tag);
        g.tag = tag;
        g.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1, .gravityScale = 0});
        Collider2D::Def def = Collider2D::Box({0.5f, 0.5f});
        def.layers = layers;
        def.touches = touches;
        g.AddComponent<Collider2D>(def);
        return g;
    }
};

TEST_P(ColliderLayers, PairsTouchOnlyWhenBothSidesAgree) {
    const LayerCase& c = GetParam();
    GameObject& a = Layered("A", c.layersA, c.touchesA);
    GameObject& b = Layered("B", c.layersB, c.touchesB);
    auto& logA = a.AddComponent<ContactLog>();
    auto& logB = b.AddComponent<ContactLog>();
    // Switching the collider off and on before the first frame makes the test fail if enabling it
    // again loses its masks.
    a.GetComponent<Collider2D>()->SetEnabled(false);
    a.GetComponent<Collider2D>()->SetEnabled(true);
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(logA.seen, c.touch ? std::vector<std::string>{"B"} : std::vector<std::string>{});
    EXPECT_EQ(logB.seen, c.touch ? std::vector<std::string>{"A"} : std::vector<std::string>{});
}

// ~ works on int and gives a negative number; the cast brings it back to 16 bits, 0xFFFD.
constexpr std::uint16_t kAll = 0xFFFF, kPoops = 0x0002, kNotPoops = static_cast<std::uint16_t>(~0x0002);

// In "OnlyOneSideTouches" B's mask is 0xFFFD & 0xFFFE = 0xFFFC. A accepts B's layer 1, but 0xFFFC
// & 0x0002 is 0, so B refuses A and neither is told.
INSTANTIATE_TEST_SUITE_P(Table, ColliderLayers,
                         ::testing::Values(LayerCase{"DefaultWithDefault", 1, kAll, 1, kAll, true},
                                           LayerCase{"PoopWithPoop", kPoops, kNotPoops, kPoops, kNotPoops, false},
                                           LayerCase{"PoopWithDefault", kPoops, kNotPoops, 1, kAll, true},
                                           LayerCase{"OnlyOneSideTouches", kPoops, kAll, 1, kNotPoops & 0xFFFE, false},
                                           LayerCase{"DifferentLayersTouchingEachOther", 0x0004, 0x0008, 0x0008, 0x0004,
                                                     true}),
                         [](const auto& c) { return c.param.name; });

}  // namespace
}  // namespace pi
