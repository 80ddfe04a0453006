#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_manager_ctrl.h"
#include "game/player_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/render_types.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scenes/scene_registry.h"
#include "tests/scenes/screen_tour.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

// On a phone the 1080 x 1920 canvas is shown 390 points wide. There a text must be at
// least 12 points high to be read at arm's length, and whatever a finger presses at
// least 44 points across each way (the platforms' smallest touch target).
constexpr float kPhoneWidth = 390;
constexpr float kCanvasPerPoint = float(kCanvasWidth) / kPhoneWidth;
constexpr float kSmallestText = 12 * kCanvasPerPoint;    // canvas pixels (about 33.2)
constexpr float kSmallestTarget = 44 * kCanvasPerPoint;  // canvas pixels (about 121.8)

std::string Points(float canvasPixels) {
    std::ostringstream o;
    o.precision(3);
    o << canvasPixels / kCanvasPerPoint << " pt";
    return o.str();
}

class PhoneSizeTest : public ::testing::Test {
protected:
    PhoneSizeTest() {
        SetPrefs(&store);
        Log::SetEcho(false);
    }
    ~PhoneSizeTest() override { SetPrefs(nullptr); }

    // Every shown text drawn too small and every pressable widget too small to hit, one line each.
    void Check(Engine& engine, const std::string& when) {
        const std::string scene = engine.scenes().ActiveSceneName();
        scenesSeen.insert(scene);
        for (GameObject* g : engine.world().AllObjects()) {
            if (!g->activeInHierarchy()) continue;
            std::string problem;
            if (const Text* t = g->GetComponent<Text>(); t && !t->text().empty() && t->animTint().a > 0) {
                // A pop-in's scale counts: what the eye sees is the drawn size.
                const float scale = t->size.y > 0 ? t->rect().h / t->size.y : 1.0f;
                const float drawn = float(t->DrawnStyle().size) * scale;
                if (drawn < kSmallestText) problem = "text \"" + t->text() + "\" at " + Points(drawn);
            }
            const Widget* target = g->GetComponent<Button>();
            if (!target) target = g->GetComponent<Joystick>();
            if (target && problem.empty()) {
                const RectF r = target->rect();
                if (std::min(r.w, r.h) < kSmallestTarget) problem = "target of " + Points(r.w) + " x " + Points(r.h);
            }
            if (problem.empty()) continue;
            const std::string line = scene + ": " + g->name + " " + problem;
            if (seen.insert(line).second) failures.push_back(line + " (" + when + ")");
        }
    }

    std::string Report() const {
        std::string all;
        for (const std::string& f : failures) all += "\n  " + f;
        return all;
    }

    KeyValueStore store;
    std::vector<std::string> failures;
    std::set<std::string> seen;
    std::set<std::string> scenesSeen;
};

// Both hands' layouts: the left-handed one moves the controls, so it is toured too. One
// case per layout and scene, so the tours run side by side.
class PhoneSizeLayouts : public PhoneSizeTest, public ::testing::WithParamInterface<std::tuple<int, std::string>> {};

TEST_P(PhoneSizeLayouts, EveryTextIsReadableAndEveryTargetReachableAtPhoneSize) {
    const int leftHanded = std::get<0>(GetParam());
    const std::string& scene = std::get<1>(GetParam());
    test::TourScreensOf(
        scene, [this](Engine& engine, const std::string& when) { Check(engine, when); },
        [&](Engine&) { store.SetInt(keys::LEFT_HANDED, leftHanded); });
    EXPECT_TRUE(scenesSeen.count(scene)) << scene << " was never seen";
    EXPECT_TRUE(failures.empty()) << failures.size() << " too small at " << kPhoneWidth << " points wide:" << Report();
}

INSTANTIATE_TEST_SUITE_P(Hands, PhoneSizeLayouts,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::ValuesIn(test::TouredScenes())),
                         [](const ::testing::TestParamInfo<std::tuple<int, std::string>>& c) {
                             return std::string(std::get<0>(c.param) ? "LeftHanded_" : "RightHanded_") +
                                    test::CaseName(std::get<1>(c.param));
                         });

// Every screen again on a record that cannot be written: those with the strip say so on it.
class PhoneSizeUnsaved : public PhoneSizeTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PhoneSizeUnsaved, TheStripThatSaysProgressCannotBeSavedIsReadable) {
    test::TempDir dir;
    test::WriteBytes(dir / "file", "not a folder");
    KeyValueStore unusable(dir / "file/progress.db");
    ASSERT_TRUE(unusable.WritesFailing());
    SetPrefs(&unusable);
    bool stripSeen = false;
    test::TourScreensOf(GetParam(), [&](Engine& engine, const std::string& when) {
        if (GameObject* strip = engine.world().FindByName("go_Save_Warning"); strip && strip->activeInHierarchy())
            stripSeen = true;
        Check(engine, when);
    });
    SetPrefs(&store);
    // The menu, the game and the store carry the strip; a tour that reaches none of them
    // (the widget showcase's) has no strip to show.
    if (scenesSeen.count("StartGame") || scenesSeen.count("GameScene") || scenesSeen.count("StoreScene")) {
        EXPECT_TRUE(stripSeen);
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " too small:" << Report();
}

INSTANTIATE_TEST_SUITE_P(Scenes, PhoneSizeUnsaved, ::testing::ValuesIn(test::TouredScenes()), test::SceneCaseName);

// What only a game played shows: the first game's hints in turn, an item's first
// callout, and the result panel of a won and of a lost game.
TEST_F(PhoneSizeTest, TheGamesHintsCalloutsAndResultsAreReadable) {
    constexpr double kFrame = 1.0 / 60;
    const auto open = [](Engine& engine) {
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        engine.LoadSceneNow("GameScene");
    };
    const auto shown = [](Engine& engine, const char* name) {
        const GameObject* g = engine.world().FindByName(name);
        return g && g->activeInHierarchy();
    };
    {
        Engine engine;  // the first game: every hint, each checked while it shows
        open(engine);
        Input& input = engine.System<Input>();
        int hintsSeen = 0;
        for (int step = 0; step < 60 * 30; ++step) {
            engine.Frame(kFrame);
            if (GameManagerCtrl::Instance().m_GameState == GAMESTATE::START) {
                input.scriptedJoystick = (step / 30) % 2 ? 0.5f : -0.5f;  // moves, as the hint asks
                if (GameManagerCtrl::Instance().b_IsShoot_HandCop)
                    engine.world().FindObjectOfType<PlayerCtrl>()->ShootHandCop();  // and shoots
            }
            for (int i = 0; i < 4; ++i)
                if (const std::string name = "go_Hint[" + std::to_string(i) + "]";
                    shown(engine, name.c_str()) && hintsSeen == i) {
                    Check(engine, name);
                    ++hintsSeen;
                }
        }
        EXPECT_EQ(hintsSeen, 4);
    }
    for (const bool won : {true, false}) {
        store.SetInt(keys::UMBERLLA_COUNT, 1);  // the umbrella's first game: its button says what it is
        store.DeleteKey(keys::ITEMS_INTRODUCED);
        Engine engine;
        open(engine);
        engine.RunFor(6.5, kFrame);
        EXPECT_TRUE(shown(engine, "go_ItemIntro"));
        Check(engine, "the umbrella's callout");
        GameManagerCtrl& gm = GameManagerCtrl::Instance();
        if (won) gm.SetButtockLifeManage(-1000);
        else gm.SetPlayerLifeManage(-gm.f_PlayerLifeCount);
        gm.CheckGameEndState();
        gm.CheckGameResultState();
        engine.RunFor(10, kFrame);
        EXPECT_TRUE(shown(engine, "go_Pn_Result"));
        Check(engine, won ? "a won game's result" : "a lost game's result");
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " too small:" << Report();
}

// The check itself: a small text and a small button on a plain screen are both named.
TEST_F(PhoneSizeTest, ASmallTextAndASmallButtonAreBothFound) {
    Engine engine;
    ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
    engine.scenes().Register("Tiny", [](World& w) {
        Text& small = w.CreateObject("small").AddComponent<Text>("작아요 Small");
        small.size = {400, 60};
        small.style.size = 30;  // 10.8 points
        Text& big = w.CreateObject("big").AddComponent<Text>("커요 Big");
        big.size = {400, 60};
        big.style.size = 36;                                              // 13 points
        w.CreateObject("tiny").AddComponent<Button>().size = {200, 100};  // 36 points high
        w.CreateObject("fine").AddComponent<Button>().size = {130, 130};
    });
    engine.LoadSceneNow("Tiny");
    engine.RunFrames(1, 1.0 / 60);
    Check(engine, "opening");
    ASSERT_EQ(failures.size(), 2u) << Report();
    EXPECT_NE(failures[0].find("small text"), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("tiny target"), std::string::npos) << failures[1];
}

}  // namespace
}  // namespace pi
