#pragma once
// A headless engine with a fresh in-memory record, and builders for the small
// game-scene pieces each test needs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/prefs.h"
#include "game/game_manager_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"

namespace pi::test {

/// Makes a fresh store the record for the fixture's life (declared before the engine,
/// so the engine's teardown saves still land in it).
struct FreshRecord {
    KeyValueStore store;
    FreshRecord() { SetPrefs(&store); }
    ~FreshRecord() { SetPrefs(nullptr); }
};

/// An animator with one idle state and a state per trigger (each a second long, then held).
inline std::shared_ptr<const AnimatorController> TriggerStates(std::initializer_list<const char*> triggers) {
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back(AnimState{.name = "Idle", .length = 1, .loop = true});
    for (const char* t : triggers) {
        c->states.push_back(AnimState{.name = std::string("after ") + t, .length = 1});
        c->transitions.push_back({.from = "", .to = std::string("after ") + t, .trigger = t});
    }
    c->entry = "Idle";
    return c;
}

class GameFixture : public ::testing::Test {
protected:
    GameFixture() { Log::BeginCapture(); }
    ~GameFixture() override { Log::EndCapture(); }

    KeyValueStore& record() { return fresh.store; }

    /// A text widget on its own object.
    Text& MakeText(const std::string& name) { return engine.world().CreateObject(name).AddComponent<Text>(); }

    /// Builds a game controller with its counters, level and upgrade widgets; `settings`
    /// runs before Awake, as scene settings do. GameReady runs when this returns.
    GameManagerCtrl& MakeController(const std::function<void(GameManagerCtrl&)>& settings = {}) {
        GameManagerCtrl* gm = nullptr;
        engine.world().Build([&](World& w) {
            gm = &w.CreateObject("GameManager").AddComponent<GameManagerCtrl>();
            gm->txt_Coin_Count = MakeText("coins");
            gm->txt_Score_Count = MakeText("score");
            gm->txt_GameLevel = MakeText("level");
            gm->txt_Upgrade_Rate = MakeText("upgrade text");
            gm->txt_Poop_Attack_Message = MakeText("announcement");
            gm->sd_Upgrade_Rate = w.CreateObject("upgrade").AddComponent<Slider>();
            if (settings) settings(*gm);
        });
        return *gm;
    }

    /// A scene object with a tag and a trigger box, for contacts dispatched by the engine.
    Collider2D& MakeTagged(const std::string& tag, Vec3 at = {}) {
        GameObject& g = engine.world().CreateObject(tag + " object");
        g.tag = tag;
        g.transform().SetPosition(at);
        return g.AddComponent<Collider2D>(Collider2D::Box({0.5f, 0.5f}));
    }

    FreshRecord fresh;
    Engine engine;
};

}  // namespace pi::test
