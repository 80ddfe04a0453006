#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "platform/engine/engine.h"
#include "platform/storage/key_value_store.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sprite_catalogue.h"
#include "scenes/scene_preparation.h"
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

// With a window, a game's pictures are baked while the game is built, before its first
// frame: all but the other screens' backdrops (the menu's is baked: a game ends there).
// Without (headless), nothing is baked ahead.
TEST(SceneRegistryTest, AGamesPicturesAreBakedBeforeItsFirstFrameWhenScenesArePrepared) {
    KeyValueStore store;
    SetPrefs(&store);
    SpriteCatalogue& pictures = SpriteCatalogue::Instance();
    std::size_t backdrops = 0;
    for (const std::string& name : pictures.Names()) backdrops += IsBackdropPicture(name) ? 1 : 0;
    const std::size_t others = pictures.Names().size() - backdrops;
    ASSERT_GE(backdrops, 10u);  // every stage's background and the map
    for (const bool prepare : {false, true}) {
        pictures.Clear();
        Engine engine;
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true, .prepareScenes = prepare});
        RegisterScenes(engine.scenes());
        engine.LoadSceneNow("GameScene");
        if (prepare) EXPECT_GE(pictures.bakedCount(), others + 1) << "and the menu's backdrop, where a game ends";
        else EXPECT_LT(pictures.bakedCount(), others / 2);
        EXPECT_LE(pictures.bakedCount(), others + 2) << "the other screens' backdrops wait for their screens";
    }
    pictures.Clear();
    SetPrefs(nullptr);
}

// The ship is never shown in a game: with a picture cache a prepared game keeps its
// pieces on disk, not in memory (the map and the game's finish read them back).
TEST(SceneRegistryTest, APreparedGameKeepsTheShipOnDiskNotInMemory) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pi-scenes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    KeyValueStore store;
    SetPrefs(&store);
    SpriteCatalogue& pictures = SpriteCatalogue::Instance();
    std::vector<std::string> ship;
    for (const std::string& name : pictures.Names())
        if (name.starts_with("ship:")) ship.push_back(name);
    ASSERT_EQ(ship.size(), 10u);  // nine pieces and the whole ship
    std::size_t held[2] = {};
    for (const bool cached : {false, true}) {
        pictures.Clear();
        pictures.SetDiskCache(cached ? std::make_unique<PictureCache>(dir, "v1") : nullptr);
        Engine engine;
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true, .prepareScenes = true});
        RegisterScenes(engine.scenes());
        engine.LoadSceneNow("GameScene");
        held[cached] = pictures.bakedCount();
    }
    EXPECT_EQ(held[true] + ship.size() + 1, held[false]) << "the ship and the menu's backdrop wait on disk";
    for (const std::string& name : ship) EXPECT_TRUE(PictureCache(dir, "v1").Holds(name)) << name;
    pictures.SetDiskCache(nullptr);
    pictures.Clear();
    SetPrefs(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(SceneRegistryTest, BackdropsAreTheStagesBackgroundsAndTheMap) {
    const struct {
        const char* name;
        bool backdrop;
    } cases[] = {{"bg:1", true},      {"bg:9", true},    {"map:island", true}, {"chief", false},
                 {"ui:panel", false}, {"ship:1", false}, {"emoji:🦀", false}};
    for (const auto& c : cases) EXPECT_EQ(IsBackdropPicture(c.name), c.backdrop) << c.name;
}

}  // namespace
}  // namespace pi
