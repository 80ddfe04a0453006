/*
 * Checks that the player's settings agree wherever they are held: the keys in the store, the
 * PlayerSettings struct, the audio system's volumes and the settings panel. The first tests write
 * keys and load the struct, or save the struct and read the keys. The later ones open real scenes
 * without a display and tap the panel's buttons by name, then compare labels, stored values and
 * what is in force. The fixture's store is installed as the prefs before each test, so whatever a
 * test writes to it is what the settings code reads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/engine/game_object.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "presentation/player_settings.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

// Each test gets its own empty store, but inside one test the keys stay from case to case unless
// they are deleted. TearDown unhooks the prefs before the member store is destroyed; an Engine
// local to a test is gone by then, so it is torn down with the prefs still set.
class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { SetPrefs(&store); }
    void TearDown() override { SetPrefs(nullptr); }
    KeyValueStore store;
};

TEST_F(PlayerSettingsTest, StoredValuesLoadWithDefaultsAndRepairs) {
    // The function writes the raw keys, and the other fields are what Load must make of them.
    struct Case {
        const char* what;
        std::function<void(KeyValueStore&)> stored;
        float music, effects;
        bool vibration, musicOn;
    };
    const std::vector<Case> cases = {
        {"a fresh record", [](KeyValueStore&) {}, 1.0f, 1.0f, true, true},
        {"stored values",
         [](KeyValueStore& s) {
             s.SetFloat(keys::MUSIC_VOLUME, 0.3f);
             s.SetFloat(keys::EFFECTS_VOLUME, 0.7f);
             s.SetInt(keys::VIBRATION, 0);
         },
         0.3f, 0.7f, false, true},
        {"out of range volumes are clamped",
         [](KeyValueStore& s) {
             // Volumes are held to 0..1 on loading: 4.0 loads as 1.0 and -1.0 as 0.0.
             s.SetFloat(keys::MUSIC_VOLUME, 4.0f);
             s.SetFloat(keys::EFFECTS_VOLUME, -1.0f);
         },
         1.0f, 0.0f, true, true},
        {"any vibration value but 1 is off, as the toggle's key",
         [](KeyValueStore& s) {
             // Neither 2 nor 7 is 0 or 1, so a load that took any nonzero value as on would fail
             // here.
             s.SetInt(keys::VIBRATION, 2);
             s.SetInt(keys::PLAY_SOUND, 7);
         },
         1.0f, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a case would inherit the keys of the one before: the last case would load
        // effects at 0, from the -1 stored earlier, instead of the default 1.
        for (const char* k : {keys::MUSIC_VOLUME, keys::EFFECTS_VOLUME, keys::VIBRATION, keys::PLAY_SOUND})
            store.DeleteKey(k);
        c.stored(store);
        const PlayerSettings s = PlayerSettings::Load();
        EXPECT_FLOAT_EQ(s.musicVolume, c.music);
        EXPECT_FLOAT_EQ(s.effectsVolume, c.effects);
        EXPECT_EQ(s.vibration, c.vibration);
        EXPECT_EQ(s.musicOn, c.musicOn);
    }
}

TEST_F(PlayerSettingsTest, SavingWritesOnlyTheSettingsOwnKeys) {
    // Set to the opposite of musicOn below, so a Save that also wrote the toggle would turn this 0
    // into a 1.
    store.SetInt(keys::PLAY_SOUND, 0);
    PlayerSettings s;
    s.musicVolume = 0.4f;
    s.effectsVolume = 0.0f;
    s.vibration = false;
    s.leftHanded = true;
    s.reduceFlashing = false;
    s.musicOn = true;  // the toggle's key is the menu's to write
    s.Save();
    EXPECT_FLOAT_EQ(store.GetFloat(keys::MUSIC_VOLUME), 0.4f);
    EXPECT_FLOAT_EQ(store.GetFloat(keys::EFFECTS_VOLUME), 0.0f);
    EXPECT_EQ(store.GetInt(keys::VIBRATION), 0);
    EXPECT_EQ(store.GetInt(keys::LEFT_HANDED), 1);
    EXPECT_EQ(store.GetInt(keys::REDUCE_FLASHING), 0);
    EXPECT_EQ(store.GetInt(keys::PLAY_SOUND), 0);
    // Five keys from Save plus the toggle stored at the start. The count also proves that switches
    // that are off are written, not left out.
    EXPECT_EQ(store.Entries().size(), 6u);
}

// Music volume 0 and the menu's toggle silence music on every screen, the game and the story included.
TEST_F(PlayerSettingsTest, EveryScreenOpensWithTheStoredLoudness) {
    Engine engine;
    // Muting leaves the audio system's volume numbers readable, and those are what the test
    // compares.
    ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
    RegisterScenes(engine.scenes());
    AudioSystem& audio = engine.System<AudioSystem>();
    struct Case {
        std::function<void(KeyValueStore&)> stored;
        float music, effects;
    };
    // The order matters, because the store is not cleared between cases. The last case stores only
    // the music volume and expects the effects at 0.5 and the toggle at 1 from the case before it.
    const std::vector<Case> cases = {
        {[](KeyValueStore& s) { s.SetInt(keys::PLAY_SOUND, 0); }, 0.0f, 1.0f},
        {[](KeyValueStore& s) {
             s.SetInt(keys::PLAY_SOUND, 1);
             s.SetFloat(keys::MUSIC_VOLUME, 0.0f);
             s.SetFloat(keys::EFFECTS_VOLUME, 0.5f);
         },
         0.0f, 0.5f},
        {[](KeyValueStore& s) { s.SetFloat(keys::MUSIC_VOLUME, 0.6f); }, 0.6f, 0.5f},
    };
    for (const Case& c : cases) {
        c.stored(store);
        for (const char* scene : {"GameScene", "StoryScene", "StartGame", "StoreScene"}) {
            SCOPED_TRACE(scene);
            // Puts the loudness back to full, so each scene has to apply the stored values itself
            // and cannot pass on what the previous scene left behind.
            audio.SetVolumes(1, 1);
            engine.LoadSceneNow(scene);
            engine.RunFrames(2, 1.0 / 60);
            EXPECT_FLOAT_EQ(audio.musicVolume(), c.music);
            EXPECT_FLOAT_EQ(audio.effectsVolume(), c.effects);
        }
    }
}

// The panel, from the menu and from the paused game: every step is heard and kept at once.
TEST_F(PlayerSettingsTest, ThePanelStepsTheLoudnessSavesItAndWorksWhilePaused) {
    Engine engine;
    ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
    RegisterScenes(engine.scenes());
    AudioSystem& audio = engine.System<AudioSystem>();
    auto tap = [&](const char* name) {  // a tap and the frame that takes it
        GameObject* g = engine.world().FindByName(name);
        const bool clicked = g && g->GetComponent<Button>()->Click();
        engine.Frame(1.0 / 60);
        return clicked;
    };
    // The name must exist in the scene. A closed panel is expected to be found still, only
    // inactive.
    auto shown = [&](const char* name) { return engine.world().FindByName(name)->activeInHierarchy(); };
    auto text = [&](const char* name) { return engine.world().FindByName(name)->GetComponent<Text>()->text(); };

    for (const char* scene : {"StartGame", "GameScene"}) {
        SCOPED_TRACE(scene);
        // The first pass ends with music at 0 and vibration off. Deleting both keys gives the
        // second scene the defaults that the checks start from, 100% and on.
        store.DeleteKey(keys::MUSIC_VOLUME);
        store.DeleteKey(keys::VIBRATION);
        engine.LoadSceneNow(scene);
        engine.RunFrames(420, 1.0 / 60);  // a game is in play by then
        if (std::string(scene) == "GameScene") {
            ASSERT_TRUE(tap("btn_Pause"));
            // The pause already holds here because tap runs one frame after the click.
            ASSERT_TRUE(engine.paused());
            ASSERT_TRUE(tap("btn_PauseSettings"));
        } else {
            ASSERT_TRUE(tap("btn_Settings"));
        }
        ASSERT_TRUE(shown("go_SettingsPanel"));
        EXPECT_EQ(text("txt_MusicVolume"), "100%");
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap("btn_MusicDown"));
        EXPECT_EQ(text("txt_MusicVolume"), "70%");
        EXPECT_FLOAT_EQ(audio.musicVolume(), 0.7f) << "heard at once";
        EXPECT_FLOAT_EQ(store.GetFloat(keys::MUSIC_VOLUME), 0.7f) << "kept at once";
        // From 70%, seven of these twelve taps reach 0 and the other five must leave it there. The
        // button still accepts the click at the bottom of the range.
        for (int i = 0; i < 12; ++i) ASSERT_TRUE(tap("btn_MusicDown"));
        EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f) << "ten steps reach silence exactly and stop there";
        // The effects start at full, so a step up checks the upper limit: the volume stays at 1.
        ASSERT_TRUE(tap("btn_EffectsUp"));
        EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
        // With its key deleted vibration counts as on, so a single press turns it off and stores
        // 0.
        ASSERT_TRUE(tap("btn_Vibration"));
        EXPECT_EQ(store.GetInt(keys::VIBRATION), 0);
        EXPECT_EQ(text("txt_Vibration"), "진동 꺼짐 (Vibration off)");
        ASSERT_TRUE(tap("btn_CloseSettings"));
        EXPECT_FALSE(shown("go_SettingsPanel"));
    }
}

// The two switches read as the vibration's key does: on only for a stored 1.
TEST_F(PlayerSettingsTest, TheLeftHandedAndReduceFlashingKeysAreOnOnlyForOne) {
    struct Case {
        const char* what;
        int stored;  // -1: absent
        bool on;
    };
    // The 2 tells a test for exactly 1 from a test for nonzero.
    const Case cases[] = {{"absent", -1, false}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* key : {keys::LEFT_HANDED, keys::REDUCE_FLASHING}) {
            if (c.stored < 0) store.DeleteKey(key);
            else store.SetInt(key, c.stored);
        }
        const PlayerSettings s = PlayerSettings::Load();
        EXPECT_EQ(s.leftHanded, c.on);
        EXPECT_EQ(s.reduceFlashing, c.on);
    }
}

// The panel's two switches, from the menu and from the paused game: each press is kept at
// once, written on the button in both languages, and in force at once; in the game the
// joystick and the shoot button change sides while the pause still stands.
TEST_F(PlayerSettingsTest, TheSwitchesAreKeptAndTheControlsChangeSidesInThePause) {
    Engine engine;
    ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
    RegisterScenes(engine.scenes());
    // Unlike the tap of the panel test above, this one runs no frame. The checks right after a tap
    // therefore show that the click itself stores the value and rewrites the label; steps that
    // need a frame run it themselves.
    auto tap = [&](const char* name) {
        GameObject* g = engine.world().FindByName(name);
        return g && g->GetComponent<Button>()->Click();
    };
    auto text = [&](const char* name) { return engine.world().FindByName(name)->GetComponent<Text>()->text(); };
    // Looks the control up as a Widget, so the same helper measures the joystick and the shoot
    // button.
    auto x = [&](const char* name) {
        return engine.world().FindByName(name)->GetComponent<Widget>()->rect().Centre().x;
    };

    engine.LoadSceneNow("StartGame");
    engine.RunFrames(2, 1.0 / 60);
    ASSERT_TRUE(tap("btn_Settings"));
    EXPECT_EQ(text("txt_LeftHanded"), "왼손 배치 꺼짐 (Left-handed off)");
    EXPECT_EQ(text("txt_ReduceFlashing"), "번쩍임 줄임 꺼짐\r\n(Reduce flashing off)");
    ASSERT_TRUE(tap("btn_ReduceFlashing"));
    EXPECT_EQ(store.GetInt(keys::REDUCE_FLASHING), 1);
    EXPECT_TRUE(CurrentPlayerSettings().reduceFlashing);
    EXPECT_EQ(text("txt_ReduceFlashing"), "번쩍임 줄임 켜짐\r\n(Reduce flashing on)");

    engine.LoadSceneNow("GameScene");
    engine.RunFrames(420, 1.0 / 60);
    const float stickX = x("btn_Joystick"), shootX = x("ShootHandCop");
    // The canvas is 1080 wide, so 540 is its middle. Changing hands mirrors a centre x to 1080 -
    // x: one at 200 would move to 880.
    EXPECT_LT(stickX, 540.0f);
    EXPECT_GT(shootX, 540.0f);
    ASSERT_TRUE(tap("btn_Pause"));
    engine.Frame(1.0 / 60);  // the game takes the pause request in its next frame
    ASSERT_TRUE(tap("btn_PauseSettings"));
    ASSERT_TRUE(tap("btn_LeftHanded"));
    EXPECT_EQ(store.GetInt(keys::LEFT_HANDED), 1);
    EXPECT_EQ(text("txt_LeftHanded"), "왼손 배치 켜짐 (Left-handed on)");
    // The new layout is read one frame after the tap, and the game must still be paused then, so
    // the move cannot depend on play resuming.
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(engine.paused());
    EXPECT_FLOAT_EQ(x("btn_Joystick"), 1080 - stickX) << "the joystick now on the right";
    EXPECT_FLOAT_EQ(x("ShootHandCop"), 1080 - shootX) << "the shoot button now on the left";
    ASSERT_TRUE(tap("btn_LeftHanded"));
    engine.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(x("btn_Joystick"), stickX) << "and back";

    // A new game opens in the stored layout.
    store.SetInt(keys::LEFT_HANDED, 1);
    // The second tap had switched the layout back, so the key is written directly and only the
    // opening of the scene can bring the mirrored layout in.
    engine.LoadSceneNow("GameScene");
    engine.RunFrames(2, 1.0 / 60);
    EXPECT_FLOAT_EQ(x("btn_Joystick"), 1080 - stickX);
    EXPECT_FLOAT_EQ(x("ShootHandCop"), 1080 - shootX);
}

TEST_F(PlayerSettingsTest, AHitVibratesOnlyWhileVibrationIsOn) {
    Engine engine;
    Input& input = engine.System<Input>();
    std::vector<double> felt;
    // Stands in for the phone's motor and records how long each buzz was asked to last. No scene
    // is loaded, as VibrateForHit needs only the engine.
    input.vibrator = [&](double seconds, float) { felt.push_back(seconds); };
    // The key is still absent here, which counts as on, so this call is felt. The second call
    // comes after a 0 is stored, with nothing reapplied in between, and must add no entry.
    VibrateForHit(engine);
    store.SetInt(keys::VIBRATION, 0);
    VibrateForHit(engine);
    ASSERT_EQ(felt.size(), 1u);
    EXPECT_GT(felt[0], 0.05);
    EXPECT_LT(felt[0], 0.5) << "a short buzz, not a long one";
}

}  // namespace
}  // namespace pi
