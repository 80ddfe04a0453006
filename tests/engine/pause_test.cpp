/*
 * Checks what stands still while the engine is paused and what keeps running. The fixture loads a
 * scene with a game object that counts its calls, a control that opts out of the pause, and an
 * object due for destruction after one second of game time. Tests hold and release the Player and
 * Focus reasons separately, then compare counts, clocks and the changes a listening system heard.
 * The engine is paused as long as at least one reason is held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ref.h"
#include "platform/sequence/scheduler.h"
#include "platform/sequence/sequence.h"

namespace pi {
namespace {

// Counts every call the engine makes, and what the clock read each time.
struct Counter : Behaviour {
    int starts = 0, updates = 0, fixedUpdates = 0, steps = 0;
    // Stays at -1 until the first Update, a value no frame would give.
    double lastDelta = -1;
    void Start() override { ++starts; }
    void Update() override {
        ++updates;
        lastDelta = CurrentTime().deltaTime;
    }
    void FixedUpdate() override { ++fixedUpdates; }
    // Never returns by itself. It counts after each wait, so the first step comes 0.1 s after the
    // start, not at once.
    Sequence Ticks() {
        for (;;) {
            co_await Wait(0.1);
            ++steps;
        }
    }
};

// Stands for a pause screen: it keeps running and measures the real time that passes.
struct PauseControl : Behaviour {
    double realSeconds = 0;
    int updates = 0;
    // Set in Awake, so the exemption holds before the first frame.
    void Awake() override { runsWhilePaused = true; }
    void Update() override {
        ++updates;
        realSeconds += CurrentTime().unscaledDeltaTime;
    }
};

struct PauseListener : EngineSystem {
    explicit PauseListener(Engine&) {}
    std::vector<bool> heard;
    void OnPause(bool paused) override { heard.push_back(paused); }
};

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs again whenever "Play" is loaded, and then points counter and control at
        // the new objects. Ticks and the delayed destroy are set up for the first load alone.
        engine.scenes().Register("Play", [&](World& w) {
            counter = &w.CreateObject("counter").AddComponent<Counter>();
            control = &w.CreateObject("pause").AddComponent<PauseControl>();
            // Kept as a handle, not a pointer, because tests ask about this object after it may
            // have been destroyed.
            doomed = w.CreateObject("doomed").handle();
        });
        engine.scenes().Register("Other", [](World& w) { w.CreateObject("other"); });
        engine.LoadSceneNow("Play");
        StartSequence(*counter, counter->Ticks());
        engine.world().Destroy(*engine.world().Get(doomed), 1.0);
        listener = &engine.System<PauseListener>();
    }
    Engine engine;
    Counter* counter = nullptr;
    PauseControl* control = nullptr;
    ObjectHandle doomed;
    PauseListener* listener = nullptr;
};

TEST_F(PauseTest, NothingOfTheGameAdvancesWhilePaused) {
    engine.RunFor(0.5);
    const int updates = counter->updates, fixed = counter->fixedUpdates, steps = counter->steps;
    const double clock = engine.time().time;
    ASSERT_GT(fixed, 0);
    ASSERT_GT(steps, 0);

    // By now 0.5 s have passed in 30 frames. The numbers saved above must stay the same through
    // the 300 paused frames that follow.
    engine.SetPaused(PauseReason::Player, true);
    engine.RunFrames(5 * 60, 1.0 / 60.0);  // five seconds of frames
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(counter->fixedUpdates, fixed);
    EXPECT_EQ(counter->steps, steps);
    EXPECT_DOUBLE_EQ(engine.time().time, clock);
    EXPECT_TRUE(engine.world().IsAlive(doomed)) << "a delayed destroy waits for game time";
    // The pause's own controls ran on real time.
    EXPECT_EQ(control->updates, 30 + 300);
    // Real time covers both parts: 0.5 s before the pause and 5 s during it.
    EXPECT_NEAR(control->realSeconds, 5.5, 1e-6);

    engine.SetPaused(PauseReason::Player, false);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(counter->updates, updates + 1);
    EXPECT_NEAR(counter->lastDelta, 1.0 / 60.0, 1e-12) << "no jump of the clock after the pause";
    engine.RunFor(0.5);
    // Game time is now 0.5 + 1/60 + 0.5 s, just past the one-second delay; the five paused seconds
    // did not count towards it.
    EXPECT_FALSE(engine.world().IsAlive(doomed));
    // One tick per 0.1 s of game time (about 1.02 s): none was lost or added by the pause.
    EXPECT_EQ(counter->steps, 10);
}

TEST_F(PauseTest, APauseAskedDuringAFrameStartsWithTheNextFrame) {
    struct Pauser : Behaviour {
        void Update() override { Engine::Current().SetPaused(PauseReason::Player, true); }
    };
    engine.world().Build([](World& w) { w.CreateObject("pauser").AddComponent<Pauser>(); });
    engine.Frame(0.1);  // the pauser's Start and Update; the rest of this frame still runs
    EXPECT_EQ(counter->steps, 1) << "sequences of the frame that asked still ran";
    engine.Frame(0.1);
    EXPECT_EQ(counter->steps, 1);
    // The clock holds the first frame's 0.1 s and nothing of the second.
    EXPECT_DOUBLE_EQ(engine.time().time, 0.1);
}

TEST_F(PauseTest, ReasonsAreHeldAndReleasedOnTheirOwn) {
    struct Case {
        const char* what;
        std::vector<std::pair<PauseReason, bool>> changes;
        bool paused;
        std::vector<bool> heard;
    };
    // The listener hears changes of the overall state, not of single reasons. In the second case
    // focus comes and goes while Player is held, so one "true" is heard and no "false".
    const std::vector<Case> cases = {
        {"focus lost and back", {{PauseReason::Focus, true}, {PauseReason::Focus, false}}, false, {true, false}},
        {"player pause outlives the focus coming back",
         {{PauseReason::Player, true}, {PauseReason::Focus, true}, {PauseReason::Focus, false}},
         true,
         {true}},
        {"holding twice is one hold", {{PauseReason::Player, true}, {PauseReason::Player, true}}, true, {true}},
        {"releasing what is not held changes nothing", {{PauseReason::Focus, false}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one engine, so both reasons are released first. Clearing the list comes
        // after that, as a release that ends a pause is heard too.
        engine.SetPaused(PauseReason::Focus, false);
        engine.SetPaused(PauseReason::Player, false);
        listener->heard.clear();
        for (auto [reason, held] : c.changes) engine.SetPaused(reason, held);
        EXPECT_EQ(engine.paused(), c.paused);
        EXPECT_EQ(listener->heard, c.heard);
    }
}

TEST_F(PauseTest, LoadingASceneReleasesThePlayersPauseButNotTheFocus) {
    engine.SetPaused(PauseReason::Player, true);
    engine.scenes().LoadScene("Other");
    engine.Frame(0.1);  // a scene load goes through while paused
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Other");
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));

    engine.SetPaused(PauseReason::Focus, true);
    // Rebuilds the scene, so counter now refers to a new Counter with starts at 0. Loading drops
    // the player's pause but leaves the focus hold in place.
    engine.LoadSceneNow("Play");
    EXPECT_TRUE(engine.IsPausedBy(PauseReason::Focus));
    engine.RunFrames(10, 0.1);
    EXPECT_EQ(counter->starts, 0) << "a new scene's objects wait for the focus too";
    engine.SetPaused(PauseReason::Focus, false);
    engine.Frame(0.1);
    EXPECT_EQ(counter->starts, 1);
}

}  // namespace
}  // namespace pi
