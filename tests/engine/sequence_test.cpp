#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/sequence/scheduler.h"
#include "platform/sequence/sequence.h"

namespace pi {
namespace {

struct Scripted : Behaviour {
    std::vector<std::string> log;
    double* clock = nullptr;
    Sequence Steps(std::string tag) {
        log.push_back(tag + ":first");
        co_await Wait(0.5);
        log.push_back(tag + ":after0.5@" + std::to_string(static_cast<int>(*clock * 100 + 0.5)));
        co_await Wait(0.01);
        log.push_back(tag + ":after0.01");
    }
    Sequence Physics() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitPhysicsStep();
            log.push_back("step" + std::to_string(i) + "@" + std::to_string(CurrentTime().fixedStepCount));
        }
    }
    Sequence Forever(int* counter) {
        for (;;) {
            ++*counter;
            co_await Wait(0.01);
        }
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.world().Build([&](World& w) { s = &w.CreateObject("owner").AddComponent<Scripted>(); });
        s->clock = &engine.time().time;
    }
    Engine engine;
    Scripted* s = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartCallAndWaitsResumeOnTime) {
    StartSequence(*s, s->Steps("a"));
    ASSERT_EQ(s->log, (std::vector<std::string>{"a:first"}));
    engine.RunFor(0.49, 0.01);
    EXPECT_EQ(s->log.size(), 1u);
    engine.RunFor(0.01, 0.01);
    ASSERT_EQ(s->log.size(), 2u);
    EXPECT_EQ(s->log[1], "a:after0.5@50");
    engine.Frame(0.01);
    EXPECT_EQ(s->log.back(), "a:after0.01");
}

TEST_F(SequenceTest, TwoStartsRunIndependently) {
    StartSequence(*s, s->Steps("a"));
    engine.RunFor(0.2, 0.01);
    StartSequence(*s, s->Steps("b"));
    engine.RunFor(0.3, 0.01);  // a's wait is over, b's is not
    EXPECT_EQ(s->log, (std::vector<std::string>{"a:first", "b:first", "a:after0.5@50"}));
    engine.RunFor(0.25, 0.01);
    EXPECT_EQ(s->log.back(), "b:after0.01");
}

TEST_F(SequenceTest, AWaitAlwaysLastsUntilALaterFrame) {
    int counter = 0;
    StartSequence(*s, s->Forever(&counter));
    EXPECT_EQ(counter, 1);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(counter, 2);  // 0.01 s is less than one frame: once per frame
    engine.Frame(1.0 / 60);
    EXPECT_EQ(counter, 3);
}

// Waits in a loop keep time: each counts from the previous deadline, not from the frame
// that resumed it, so 200 waits of 0.08 s end at 16 s whatever the frame rate.
TEST_F(SequenceTest, WaitsInALoopEndOnTheirDeadlinesAtAnyFrameRate) {
    struct Ticker : Behaviour {
        int ticks = 0;
        double endedAt = -1;
        Sequence Run() {
            do {
                co_await Wait(0.08);
                ++ticks;
            } while (ticks < 200);
            endedAt = CurrentTime().time;
        }
    };
    for (const double fps : {30.0, 60.0, 50.0, 144.0}) {
        SCOPED_TRACE(fps);
        Engine e;
        Ticker* t = nullptr;
        e.world().Build([&](World& w) { t = &w.CreateObject("ticker").AddComponent<Ticker>(); });
        e.RunFrames(7, 1.0 / fps);  // the loop starts at a frame edge, not at the clock's zero
        const double start = e.time().time;
        StartSequence(*t, t->Run());
        e.RunFor(15.9, 1.0 / fps);
        EXPECT_LT(t->ticks, 200);
        e.RunFor(0.2, 1.0 / fps);
        ASSERT_EQ(t->ticks, 200);
        // Resumed by the first frame at or after the 16 s deadline.
        EXPECT_GE(t->endedAt - start, 16.0 - 1e-6);
        EXPECT_LT(t->endedAt - start, 16.0 + 1.0 / fps - 1e-6);
    }
}

TEST_F(SequenceTest, AWaitAfterWaitsShorterThanAFrameStillLastsAllButAFrame) {
    struct Counter : Behaviour {
        double longWaitBegan = -1, longWaitEnded = -1;
        Sequence Run() {
            for (int i = 0; i < 30; ++i) co_await Wait(0.001);  // one a frame: far behind their deadlines
            longWaitBegan = CurrentTime().time;
            co_await Wait(0.5);
            longWaitEnded = CurrentTime().time;
        }
    };
    Counter* c = nullptr;
    engine.world().Build([&](World& w) { c = &w.CreateObject("counter").AddComponent<Counter>(); });
    StartSequence(*c, c->Run());
    engine.RunFor(2.0, 0.02);
    EXPECT_NEAR(c->longWaitBegan, 0.6, 1e-9);
    EXPECT_NEAR(c->longWaitEnded - c->longWaitBegan, 0.48, 1e-9);  // 0.5 s less the one frame it counts back
}

TEST_F(SequenceTest, AWaitAfterAPhysicsStepCountsFromNow) {
    struct Mixed : Behaviour {
        double after = -1;
        Sequence Run() {
            co_await Wait(0.05);  // due at 0.05, resumed at 0.06
            co_await WaitPhysicsStep();
            co_await Wait(0.05);  // from the physics step's frame, not from 0.05
            after = CurrentTime().time;
        }
    };
    Mixed* m = nullptr;
    engine.world().Build([&](World& w) { m = &w.CreateObject("mixed").AddComponent<Mixed>(); });
    StartSequence(*m, m->Run());
    engine.RunFor(0.3, 0.03);
    // Wait over at 0.06; the step comes with the frame at 0.09; 0.05 later is 0.14, resumed at 0.15.
    EXPECT_NEAR(m->after, 0.15, 1e-9);
}

TEST_F(SequenceTest, PhysicsStepWaitsResumeOncePerStep) {
    StartSequence(*s, s->Physics());
    engine.Frame(0.05);  // two steps
    EXPECT_EQ(s->log, (std::vector<std::string>{"step0@0", "step1@1"}));
    engine.Frame(0.02);
    EXPECT_EQ(s->log.back(), "step2@2");
}

TEST_F(SequenceTest, DestroyingTheOwnerStopsItsSequencesForGood) {
    int counter = 0;
    SequenceId id = StartSequence(*s, s->Forever(&counter));
    auto& scheduler = engine.System<SequenceScheduler>();
    EXPECT_TRUE(IsSequenceRunning(id));
    Destroy(s->gameObject());
    engine.Frame(0.02);  // resumed this frame, then its owner goes at frame end
    const int atDestroy = counter;
    engine.RunFrames(10, 0.02);
    EXPECT_EQ(counter, atDestroy);
    EXPECT_FALSE(IsSequenceRunning(id));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(SequenceTest, StopCancelsOnlyThatSequence) {
    int a = 0, b = 0;
    SequenceId ida = StartSequence(*s, s->Forever(&a));
    StartSequence(*s, s->Forever(&b));
    StopSequence(ida);
    engine.RunFrames(3, 0.02);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
}

// An object destroyed while another object and a sequence still refer to it.
TEST_F(SequenceTest, ASequenceReferringToADestroyedObjectSeesItGone) {
    struct Watcher : Behaviour {
        Ref<GameObject> target;
        std::vector<bool> seen;
        Sequence Watch() {
            for (int i = 0; i < 3; ++i) {
                seen.push_back(static_cast<bool>(target));
                co_await Wait(0.01);
            }
        }
    };
    GameObject* victim = nullptr;
    Watcher* w = nullptr;
    engine.world().Build([&](World& world) {
        victim = &world.CreateObject("victim");
        w = &world.CreateObject("watcher").AddComponent<Watcher>();
    });
    w->target = victim;
    StartSequence(*w, w->Watch());
    Destroy(*victim);
    engine.RunFrames(3, 0.02);
    // Still there during the frame of the Destroy call, gone from the next one.
    EXPECT_EQ(w->seen, (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace pi
