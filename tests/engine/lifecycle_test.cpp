/*
 * Pins down the order in which the engine calls its components and when objects come and go.
 * Recorder components append a line to one shared log from each callback, and the tests drive
 * frames by hand and compare the log with the exact expected sequence. Within a frame the fixed
 * steps come first, then pending Starts, then Updates, and last the destructions and scene changes
 * asked for meanwhile. The log is cleared before each fixture test, and often again inside one, so
 * that a comparison covers only the calls since then.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"

namespace pi {
namespace {

std::vector<std::string> g_calls;

struct Recorder : Behaviour {
    std::string id;
    int setting = 0;  // a scene setting, must be visible in Awake
    void Awake() override { g_calls.push_back(id + ".Awake(" + std::to_string(setting) + ")"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void FixedUpdate() override { g_calls.push_back(id + ".Fixed"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// The id and setting are assigned after AddComponent has returned, so Awake can log them only if
// it is held back until the surrounding scene builder, Build or Instantiate finishes. An Awake run
// inside AddComponent would log ".Awake(0)" with an empty id.
Recorder& AddRecorder(World& w, const std::string& id, int setting = 0) {
    auto& r = w.CreateObject(id).AddComponent<Recorder>();
    r.id = id;
    r.setting = setting;
    return r;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

TEST_F(EngineTest, SceneSettingsAreAppliedBeforeAwakeAndStartPrecedesFirstUpdate) {
    engine.scenes().Register("A", [](World& w) {
        AddRecorder(w, "a", 7);
        AddRecorder(w, "b", 9);
    });
    engine.LoadSceneNow("A");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake(7)", "b.Awake(9)"}));
    g_calls.clear();
    // This frame is as long as a fixed step, yet no Fixed call is expected: a component gets none
    // before its Start has run, and Start comes after the fixed steps.
    engine.Frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
    g_calls.clear();
    engine.Frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Fixed", "b.Fixed", "a.Update", "b.Update"}));
}

// The scene hooks: before the build the old scene is gone; after it the new objects
// stand, Awake has run and no frame has (a scene's preparation runs there). Both on a
// load asked for during a frame too.
TEST_F(EngineTest, SceneHooksRunAroundTheBuildBeforeAnyFrameOfTheScene) {
    engine.scenes().Register("A", [](World& w) { AddRecorder(w, "a"); });
    engine.scenes().Register("B", [](World& w) {
        AddRecorder(w, "b");
        AddRecorder(w, "c");
    });
    // The object count in the log line is what proves the timing: 0 means the old scene is already
    // emptied, while the count after the build includes the new objects.
    engine.scenes().beforeBuild = [this](const std::string& name) {
        g_calls.push_back("before " + name + " " + std::to_string(engine.world().ObjectCount()));
    };
    engine.scenes().afterBuild = [this](const std::string& name) {
        g_calls.push_back("after " + name + " " + std::to_string(engine.world().ObjectCount()));
    };
    engine.LoadSceneNow("A");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"before A 0", "a.Awake(0)", "after A 1"}));
    g_calls.clear();
    // The request only takes hold once the frame's walks are done, which is why A still gets its
    // Start and Update before its OnDestroy.
    engine.scenes().LoadScene("B");
    engine.Frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.OnDestroy", "before B 0", "b.Awake(0)",
                                                 "c.Awake(0)", "after B 2"}));
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulatorWithACap) {
    engine.scenes().Register("A", [](World& w) { AddRecorder(w, "a"); });
    engine.LoadSceneNow("A");
    engine.Frame(1.0 / 60);  // Start runs, no step yet (0.0167 < 0.02)
    // Counts the steps since the last clear, so the log must be emptied before each measured
    // frame; otherwise the long frame below would count 1 + 5 = 6.
    auto fixedCount = [] { return std::count(g_calls.begin(), g_calls.end(), "a.Fixed"); };
    g_calls.clear();
    engine.Frame(1.0 / 60);  // 0.0333 accumulated: one step
    EXPECT_EQ(fixedCount(), 1);
    g_calls.clear();
    // About 0.0133 is left over from the step before, so 1.0133 / 0.02 would allow 50 steps; the
    // cap lets 5 run. With the single earlier step that makes the total of 6 checked below.
    engine.Frame(1.0);  // a long frame: capped
    EXPECT_EQ(fixedCount(), 5);
    EXPECT_EQ(engine.time().fixedStepCount, 6);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadAsGone) {
    Ref<Recorder> ref;
    Ref<GameObject> objRef;
    engine.scenes().Register("A", [&](World& w) {
        ref = AddRecorder(w, "victim");
        objRef = ref->gameObject();
    });
    engine.LoadSceneNow("A");
    struct Killer : Behaviour {
        Ref<Recorder> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // The target is looked up through its handle each time, so a victim that is already
            // gone gives null and is not destroyed again.
            if (Recorder* r = target.get()) {
                Destroy(r->gameObject());
                sawAliveAfterDestroy = target.get() != nullptr;  // still there this frame
            }
        }
    };
    Killer* killer = nullptr;
    engine.world().Build([&](World& w) { killer = &w.CreateObject("killer").AddComponent<Killer>(); });
    killer->target = ref;
    // The victim is marked during Update and removed when the frame ends. The raw killer pointer
    // stays usable afterwards because only the victim's object was destroyed.
    engine.Frame(0.02);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "victim.OnDestroy"), 1);
    // A new object may reuse the slot; the old handle must still read as gone.
    GameObject& fresh = engine.world().CreateObject("fresh");
    EXPECT_FALSE(objRef);
    EXPECT_EQ(engine.world().Get(fresh.handle()), &fresh);
}

// Creating from Update joins the walks from the next frame; removing objects at once
// from inside a walk is refused by an assertion (builds with assertions only).
struct Spawner : Behaviour {
    bool spawn = true;
    void Update() override {
        if (!spawn) return;
        spawn = false;
        // The new object gets its Awake inside this call, in the middle of the Update walk, but
        // its Start and Update wait for the next frame.
        gameObject().world().Instantiate([](World& w) -> GameObject& { return AddRecorder(w, "spawned").gameObject(); },
                                         {});
    }
};

TEST_F(EngineTest, AnObjectCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    engine.scenes().Register("A", [](World& w) {
        w.CreateObject("spawner").AddComponent<Spawner>();
        AddRecorder(w, "a");
    });
    engine.LoadSceneNow("A");
    g_calls.clear();
    engine.Frame(0.005);  // short frames: no fixed step yet
    // The spawner was created before a, so its Update runs first and the spawned Awake lands
    // between a.Start and a.Update. All pending Starts are done before the first Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "spawned.Awake(0)", "a.Update"}));
    g_calls.clear();
    engine.Frame(0.005);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawned.Start", "a.Update", "spawned.Update"}));
}

struct TearsDownTheWorld : Behaviour {
    void Update() override { gameObject().world().DestroyAll(); }
};

TEST(WorldWalkDeathTest, RemovingObjectsDuringAWalkIsRefused) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off in this build";
#else
    // The statement runs in a child process that has to die, and its error output must contain the
    // text given below. The engine is built inside the statement, so the crash leaves this process
    // untouched.
    EXPECT_DEATH(
        {
            Engine engine;
            engine.world().CreateObject("x").AddComponent<TearsDownTheWorld>();
            engine.Frame(0.01);
        },
        "only between walks");
#endif
}

TEST_F(EngineTest, DelayedDestroyHappensAtTheFirstFrameEndPastTheDelay) {
    GameObject* g = nullptr;
    engine.world().Build([&](World& w) { g = &w.CreateObject("later"); });
    Ref<GameObject> ref(g);
    engine.world().Destroy(*g, 0.5);
    // 49 frames of 0.01 reach 0.49, short of the 0.5 delay; the two further frames reach 0.51, so
    // the object must go at the end of one of them.
    engine.RunFor(0.49, 0.01);
    EXPECT_TRUE(ref);
    engine.RunFor(0.02, 0.01);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    engine.world().Build([&](World& w) {
        parent = &w.CreateObject("parent");
        child = &w.CreateObject("child", parent);
    });
    Ref<GameObject> childRef(child);
    parent->transform().SetPosition({1, 2, 0});
    // The child was given no position of its own, so its world position follows the parent's move.
    EXPECT_EQ(child->transform().position(), (Vec3{1, 2, 0}));
    engine.world().Destroy(*parent);
    engine.Frame(0.02);
    EXPECT_FALSE(childRef);
}

TEST_F(EngineTest, DestroyingSomeOfManyLeavesTheOthersRunningInTheirOrder) {
    std::vector<Recorder*> all;
    engine.world().Build([&](World& w) {
        for (int i = 0; i < 6; ++i) all.push_back(&AddRecorder(w, "r" + std::to_string(i)));
    });
    engine.Frame(0.02);
    // One batch: the first, some in the middle and the last go; one more is made.
    for (int i : {0, 2, 3, 5}) engine.world().Destroy(all[i]->gameObject());
    // The four marked objects are removed at the end of this frame. From then on only all[1] and
    // all[4] still point to live recorders.
    engine.Frame(0.02);
    AddRecorder(engine.world(), "late");
    g_calls.clear();
    // The new recorder has not started when the fixed steps run, so it has no Fixed entry here; it
    // does have one in the last comparison, after its Start.
    engine.Frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r1.Fixed", "r4.Fixed", "late.Start", "r1.Update", "r4.Update",
                                                 "late.Update"}));
    // A later batch of its own still finds the survivors where they are.
    engine.world().Destroy(all[1]->gameObject());
    engine.Frame(0.02);
    g_calls.clear();
    engine.Frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r4.Fixed", "late.Fixed", "r4.Update", "late.Update"}));
}

TEST_F(EngineTest, OldSceneOnDestroyWritesAreVisibleToNewSceneAwake) {
    // Static because the local structs below cannot use a function's ordinary local variables. It
    // outlives the test, hence the clear, without which a repeated run would find the old 42.
    static std::map<std::string, int> store;
    store.clear();
    struct Saver : Behaviour {
        void OnDestroy() override { store["COINS"] = 42; }
    };
    struct Reader : Behaviour {
        // The three outcomes stay apart: -1 if Awake never ran, 0 if it ran before the old scene's
        // OnDestroy, 42 if the order is right.
        int seen = -1;
        void Awake() override { seen = store.count("COINS") ? store["COINS"] : 0; }
    };
    Reader* reader = nullptr;
    engine.scenes().Register("Old", [](World& w) { w.CreateObject("saver").AddComponent<Saver>(); });
    engine.scenes().Register("New", [&](World& w) { reader = &w.CreateObject("reader").AddComponent<Reader>(); });
    engine.LoadSceneNow("Old");
    engine.scenes().LoadScene("New");
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Old");  // takes effect at the end of the frame
    engine.Frame(0.02);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "New");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seen, 42);
    EXPECT_EQ(engine.world().FindByName("saver"), nullptr);
}

TEST_F(EngineTest, UnknownSceneLogsAndChangesNothing) {
    engine.scenes().Register("A", [](World& w) { AddRecorder(w, "a"); });
    engine.LoadSceneNow("A");
    Log::BeginCapture();
    engine.scenes().LoadScene("Nowhere");
    // Scene changes happen at the end of a frame, so one has to pass before the unchanged scene
    // proves anything.
    engine.Frame(0.02);
    EXPECT_TRUE(Log::CapturedContains("Nowhere"));
    Log::EndCapture();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "A");
    EXPECT_NE(engine.world().FindByName("a"), nullptr);
}

TEST_F(EngineTest, InstantiateRunsAwakeAfterTheTemplateSetItsFields) {
    ObjectTemplate tpl = [](World& w) -> GameObject& {
        GameObject& g = w.CreateObject("spawned");
        g.tag = "Poop";
        g.AddComponent<Recorder>().id = "spawned";
        // Set after AddComponent, like the id, so the logged Awake(5) shows that Awake waited for
        // the template to return.
        g.GetComponent<Recorder>()->setting = 5;
        return g;
    };
    GameObject& g = engine.world().Instantiate(tpl, {1.5f, -2, 0});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"spawned.Awake(5)"}));
    EXPECT_EQ(g.transform().position(), (Vec3{1.5f, -2, 0}));
    EXPECT_EQ(engine.world().FindWithTag("Poop"), &g);
    // A tag search skips inactive objects, though the object itself still exists.
    g.SetActive(false);
    EXPECT_EQ(engine.world().FindWithTag("Poop"), nullptr);
}

TEST_F(EngineTest, InactiveObjectsDoNotStartOrUpdateUntilShown) {
    Recorder* r = nullptr;
    engine.world().Build([&](World& w) { r = &AddRecorder(w, "hidden"); });
    r->gameObject().SetActive(false);
    g_calls.clear();
    // A hidden object's Start is put off, not lost: it runs in the first frame after the object is
    // shown, ahead of its first Update.
    engine.Frame(0.02);
    EXPECT_TRUE(g_calls.empty());
    r->gameObject().SetActive(true);
    engine.Frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden.Start", "hidden.Update"}));
}

TEST_F(EngineTest, ShutdownRunsOnDestroyForEveryObject) {
    engine.world().Build([](World& w) {
        AddRecorder(w, "x");
        AddRecorder(w, "y");
    });
    g_calls.clear();
    // No frame is run here: the shutdown itself must call OnDestroy, in the order the objects were
    // created, even for objects that never started.
    engine.Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.OnDestroy", "y.OnDestroy"}));
}

}  // namespace
}  // namespace pi
