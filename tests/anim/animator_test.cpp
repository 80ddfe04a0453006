/*
 * Drives Animator through engine frames and checks states, curves, events, hooks and sprites. The
 * fixture's Banner controller loops in Idle until a trigger moves it to Show, which ends after one
 * second and leads to Gone. Events and the exit hook write to one shared log, so a test can check
 * their order as well as their presence. Frame lengths are chosen so that the state's time lands
 * on values easy to work out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/engine/visual.h"

namespace pi {
namespace {

// Keeps the latest tint but every sprite call, so repeated calls for an unchanged sprite would
// show up in the list.
struct RecordingVisual : Component, AnimatedVisual {
    Color tint;
    std::vector<std::string> sprites;
    void SetAnimTint(Color t) override { tint = t; }
    void SetAnimSprite(const std::string& s) override { sprites.push_back(s); }
};

// Writes through a pointer to the fixture's log, which must outlive the controller's use of the
// hook.
struct DestroyOnExit : StateMachineHook {
    std::vector<std::string>* log;
    explicit DestroyOnExit(std::vector<std::string>* l) : log(l) {}
    void OnStateExit(Animator& a, const StateInfo& s, int) override {
        log->push_back("exit:" + s.name);
        // Destroys the object whose Animator is running this hook. The object has to last until
        // the end of the frame so that the animator can finish its step.
        Destroy(a.gameObject());
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    std::shared_ptr<AnimatorController> Banner() {
        auto c = std::make_shared<AnimatorController>();
        c->entry = "Idle";
        AnimState idle{.name = "Idle", .length = 1, .loop = true};
        AnimState show{.name = "Show", .length = 1.0f};
        // Arguments are start time, start value, end time, end value: scale climbs from 0 to 2
        // over half a second, so at 0.1 s it is 0.4. Alpha falls from 1 to 0 over the full second.
        show.scale = Curve::Line(0, 0, 0.5f, 2);
        show.alpha = Curve::Line(0, 1, 1, 0);
        show.frames = {"a", "b"};
        show.events.push_back({0.5f, [this](Animator&) { log.push_back("half"); }});
        show.events.push_back({1.0f, [this](Animator&) { log.push_back("end"); }});
        show.next = "Gone";
        show.exitHooks.push_back(std::make_shared<DestroyOnExit>(&log));
        AnimState gone{.name = "Gone", .length = 1};
        c->states = {idle, show, gone};
        c->transitions.push_back({.from = "Idle", .to = "Show", .trigger = "tri_Start"});
        return c;
    }
    // Declared after log and so destroyed before it, which keeps the log valid for callbacks run
    // while the engine shuts down.
    Engine engine;
};

TEST_F(AnimatorTest, TriggerEventsNextStateAndExitHookRunInOrder) {
    GameObject& g = engine.world().CreateObject("banner");
    auto& visual = g.AddComponent<RecordingVisual>();
    auto& anim = g.AddComponent<Animator>(Banner());
    Ref<GameObject> ref(g);
    // A full second of Idle, its whole length: being a loop, it does not end and stays the current
    // state.
    engine.RunFrames(10, 0.1);
    EXPECT_EQ(anim.currentState(), "Idle");
    anim.SetTrigger("tri_Start");
    engine.Frame(0.1);
    EXPECT_EQ(anim.currentState(), "Show");
    EXPECT_FALSE(anim.IsTriggerSet("tri_Start"));  // used up by the transition
    // The frame that takes the transition also advances the new state by its 0.1 s: scale is 4
    // times 0.1, and alpha is 1 minus 0.1.
    EXPECT_NEAR(g.transform().animScale.x, 0.4f, 1e-5f);
    EXPECT_NEAR(visual.tint.a, 0.9f, 1e-5f);
    EXPECT_EQ(visual.sprites.back(), "a");
    engine.RunFrames(5, 0.1);  // t = 0.6
    EXPECT_EQ(log, (std::vector<std::string>{"half"}));
    EXPECT_EQ(visual.sprites.back(), "b");
    engine.RunFrames(4, 0.1);  // t = 1.0: last event, then the state ends
    EXPECT_EQ(log, (std::vector<std::string>{"half", "end", "exit:Show"}));
    EXPECT_FALSE(ref);  // the hook destroyed the object at the end of that frame
}

TEST_F(AnimatorTest, DrivesEveryVisualOnItsObjectIncludingOnesAddedLater) {
    GameObject& g = engine.world().CreateObject("banner");
    auto& first = g.AddComponent<RecordingVisual>();
    auto& anim = g.AddComponent<Animator>(Banner());
    anim.Play("Show");
    engine.Frame(0.1);
    auto& later = g.AddComponent<RecordingVisual>();
    engine.RunFrames(5, 0.1);  // t = 0.6: the second frame, half faded
    // Six frames in Show but only two entries, because a sprite is sent when it changes. The tint
    // goes out every frame, so the late visual has the same alpha, 1 minus 0.6.
    EXPECT_EQ(first.sprites, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(later.sprites, (std::vector<std::string>{"b"}));  // it joins at the next change of sprite
    EXPECT_NEAR(first.tint.a, 0.4f, 1e-5f);
    EXPECT_NEAR(later.tint.a, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, FloatParametersDriveTransitionsBothWays) {
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Idle";
    c->states = {AnimState{.name = "Idle", .loop = true}, AnimState{.name = "Walk", .loop = true}};
    c->transitions.push_back({.from = "Idle",
                              .to = "Walk",
                              .param = "f_Speed",
                              .compare = AnimTransition::Compare::Greater,
                              .threshold = 0.1f});
    c->transitions.push_back({.from = "Walk",
                              .to = "Idle",
                              .param = "f_Speed",
                              .compare = AnimTransition::Compare::Less,
                              .threshold = 0.1f});
    GameObject& g = engine.world().CreateObject("player");
    auto& anim = g.AddComponent<Animator>(c);
    // Above the threshold of 0.1 moves to Walk, and 0 moves back. The strict comparisons face
    // opposite ways, so one value can never satisfy both and make the states flip every frame.
    anim.SetFloat("f_Speed", 1.0f);
    engine.Frame(0.02);
    EXPECT_EQ(anim.currentState(), "Walk");
    anim.SetFloat("f_Speed", 0.0f);
    engine.Frame(0.02);
    EXPECT_EQ(anim.currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayRestartsAStateAndRunsTheLeftStatesHooks) {
    auto c = Banner();
    GameObject& g = engine.world().CreateObject("mark");
    auto& anim = g.AddComponent<Animator>(c);
    anim.Play("Show");
    engine.Frame(0.3);
    anim.Play("Idle");
    // Checked with no frame in between: Play runs the left state's exit hook within the call. At
    // 0.3 s the event at half a second has not fired, so the log holds just the exit.
    EXPECT_EQ(log, (std::vector<std::string>{"exit:Show"}));
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_EQ(anim.stateTime(), 0.0f);
}

TEST_F(AnimatorTest, InactiveObjectsDoNotAdvance) {
    GameObject& g = engine.world().CreateObject("hidden");
    auto& anim = g.AddComponent<Animator>(Banner());
    g.SetActive(false);
    // A trigger set while inactive is kept, not lost: two seconds pass without effect, and the
    // first active frame uses it.
    anim.SetTrigger("tri_Start");
    engine.RunFrames(20, 0.1);
    EXPECT_EQ(anim.currentState(), "Idle");
    g.SetActive(true);
    engine.Frame(0.1);
    EXPECT_EQ(anim.currentState(), "Show");
}

}  // namespace
}  // namespace pi
