/*
 * Loads nine scenes by name, one after another in a single headless engine, and runs three frames
 * of each. A scene that fails to start after another one has been open is therefore caught as
 * well.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/prefs.h"
#include "platform/engine/engine.h"
#include "platform/storage/key_value_store.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

// Every scene the game can load exists and builds; the application opens on the menu.
TEST(SceneRegistryTest, EverySceneBuildsAndTheGameOpensOnTheMenu) {
    KeyValueStore store;
    SetPrefs(&store);
    {
        // The inner scope destroys the engine, and the last scene with it, before the store is
        // withdrawn below.
        Engine engine;
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        EXPECT_EQ(FirstScene(engine.scenes()), "StartGame");
        for (const char* name : {"StartGame", "SelectScene", "GameScene", "StoreScene", "StoryScene", "GameGuide",
                                 "GameRank", "GameFinish", "Showcase"}) {
            ASSERT_TRUE(engine.scenes().Has(name)) << name;
            engine.LoadSceneNow(name);
            engine.RunFrames(3, 1.0 / 60);
            // More than five objects tells a scene that was really built from an empty world.
            EXPECT_GT(engine.world().ObjectCount(), 5u) << name;
        }
    }
    SetPrefs(nullptr);
}

}  // namespace
}  // namespace pi
