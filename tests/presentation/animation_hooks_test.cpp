/*
 * Checks what two state exit hooks do to an object when its "Explode" state ends: one destroys it,
 * the other only deactivates it. OneShot builds the controller around the hook, a trigger moves
 * the animator out of "Idle", and the engine runs up to and then past the 0.5 s length.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "presentation/exit_animation_ctrl.h"
#include "presentation/hide_animation_ctrl.h"

namespace pi {
namespace {

// A one-shot "Explode" state (0.5 s) ending in `hook`, entered by a trigger.
std::shared_ptr<const AnimatorController> OneShot(std::shared_ptr<StateMachineHook> hook) {
    auto c = std::make_shared<AnimatorController>();
    AnimState idle{.name = "Idle", .length = 1, .loop = true};
    AnimState explode{.name = "Explode", .length = 0.5f};
    explode.next = "";
    explode.exitHooks.push_back(std::move(hook));
    c->states = {idle, explode};
    c->entry = "Idle";
    c->transitions.push_back({.from = "Idle", .to = "Explode", .trigger = "tri_PoopExplosion"});
    return c;
}

TEST(AnimationHooksTest, ExitAnimationDestroysTheObjectWhenItsStateEnds) {
    Engine engine;
    GameObject& poop = engine.world().CreateObject("poop");
    Animator& anim = poop.AddComponent<Animator>(OneShot(std::make_shared<ExitAnimationCtrl>()));
    Ref<GameObject> ref(poop);
    // Two seconds loop the 1 s Idle state twice; the hook hangs on Explode alone, so it must not
    // run here.
    engine.RunFor(2.0, 0.1);
    ASSERT_TRUE(ref);  // nothing happens before the state is entered and left
    anim.SetTrigger("tri_PoopExplosion");
    engine.RunFor(0.4, 0.1);
    EXPECT_TRUE(ref);
    // 0.4 + 0.2 = 0.6 s, past the 0.5 s state, so its exit hook has run by now.
    engine.RunFor(0.2, 0.1);
    EXPECT_FALSE(ref);
}

TEST(AnimationHooksTest, HideAnimationOnlyDeactivatesTheObject) {
    Engine engine;
    GameObject& poop = engine.world().CreateObject("poop");
    Animator& anim = poop.AddComponent<Animator>(OneShot(std::make_shared<HideAnimationCtrl>()));
    Ref<GameObject> ref(poop);
    anim.SetTrigger("tri_PoopExplosion");
    engine.RunFor(0.4, 0.1);
    EXPECT_TRUE(poop.activeSelf());
    engine.RunFor(0.2, 0.1);
    // A failed check stops the test here, because poop is a plain reference and must not be read
    // once the object is gone.
    ASSERT_TRUE(ref);  // still in the scene
    EXPECT_FALSE(poop.activeSelf());
    engine.RunFor(1.0, 0.1);
    EXPECT_TRUE(ref);
}

}  // namespace
}  // namespace pi
