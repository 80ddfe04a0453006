#pragma once
// A fresh in-memory record, a headless engine with the meta screens' real scenes (and
// an empty "GameScene"), and the moves a player makes: open a screen, tap a button by
// its object's name, hold the Android back key, let time pass.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/ads/ad_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "scenes/game_finish_scene.h"
#include "scenes/game_guide_scene.h"
#include "scenes/game_rank_scene.h"
#include "scenes/select_scene.h"
#include "scenes/start_game_scene.h"
#include "scenes/store_scene.h"
#include "scenes/story_scene.h"

namespace pi::test {

inline constexpr double kFrame = 1.0 / 60.0;

class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        SetPrefs(&store);
        Log::SetEcho(false);
        SceneManager& scenes = engine.scenes();
        RegisterStartGameScene(scenes);
        RegisterSelectScene(scenes);
        RegisterStoreScene(scenes);
        RegisterStoryScene(scenes);
        RegisterGameGuideScene(scenes);
        RegisterGameRankScene(scenes);
        RegisterGameFinishScene(scenes);
        scenes.Register("GameScene", [](World&) {});
    }
    ~ScreensTest() override {
        engine.Shutdown();  // the screens save on their way out, into this test's record
        SetPrefs(nullptr);
        Log::SetEcho(true);
    }

    /// Opens `scene` and runs its first frame (Start runs there).
    void Open(const std::string& scene) {
        engine.LoadSceneNow(scene);
        engine.Frame(kFrame);
    }
    /// Runs frames for `seconds` of game time.
    void Run(double seconds) { engine.RunFor(seconds, kFrame); }
    /// Stores each whole-number key of the record before the screen opens.
    void StoreInts(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) store.SetInt(key, value);
    }
    /// The screen wrote `key` as `value` already; leaving it for `next` writes it again
    /// (checked by clearing the stored value first).
    void ExpectWrittenAgainOnLeaving(const char* key, int value, const std::string& next) {
        store.SetInt(key, 0);
        // A player on this screen has been through the menu's first run (and its gift of vaccines).
        store.SetInt(keys::FIRST_GAME_RUN, 1);
        engine.scenes().LoadScene(next);
        engine.Frame(kFrame);
        EXPECT_EQ(store.GetInt(key), value) << key << " after leaving for " << next;
    }
    /// The live object named `name` (fails the test when there is none).
    GameObject& Named(const std::string& name) {
        GameObject* g = engine.world().FindByName(name);
        EXPECT_NE(g, nullptr) << "no object named " << name;
        if (!g) throw std::runtime_error("no object named " + name);
        return *g;
    }
    /// Taps the button on the object named `name`, as a script does; false when it cannot be clicked.
    bool Tap(const std::string& name) {
        Button* b = Named(name).GetComponent<Button>();
        EXPECT_NE(b, nullptr) << name << " is not a button";
        return b && b->Click();
    }
    /// The text shown by the widget on the object named `name`.
    std::string TextOf(const std::string& name) {
        Text* t = Named(name).GetComponent<Text>();
        EXPECT_NE(t, nullptr) << name << " is not a text";
        return t ? t->text() : std::string();
    }
    bool Shown(const std::string& name) { return Named(name).activeInHierarchy(); }
    template <class T>
    T& Controller() {
        T* t = engine.world().FindObjectOfType<T>();
        EXPECT_NE(t, nullptr);
        if (!t) throw std::runtime_error("controller missing");
        return *t;
    }
    const std::string& Pending() { return engine.scenes().PendingSceneName(); }
    Input& input() { return engine.System<Input>(); }
    AdClient& ads() { return engine.System<AdClient>(); }

    KeyValueStore store;  // declared before the engine: it outlives every screen
    Engine engine;
};

}  // namespace pi::test
