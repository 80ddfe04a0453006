// What the game tells a player about the shot and a hit, in the real game scene: the
// shot's sound, the cue of a press that fires nothing, the ring of a full gauge, and
// what the reduce-flashing setting changes (no blinking, no sparkle in the music show).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_manager_ctrl.h"
#include "game/player_ctrl.h"
#include "game/player_hit_feedback.h"
#include "game/shot_feedback.h"
#include "items/bouns_item_ctrl.h"
#include "items/bouns_manager_item_ctrl.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/widgets.h"
#include "presentation/player_settings.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

constexpr double kFrame = 1.0 / 60;

class FeedbackTest : public ::testing::Test {
protected:
    FeedbackTest() {
        SetPrefs(&store);
        Log::SetEcho(false);
        store.SetInt(keys::FIRST_GAME_HINTS, 1);
    }
    ~FeedbackTest() override {
        SetPrefs(nullptr);
        Log::SetEcho(true);
    }
    void OpenGame() {
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        engine.LoadSceneNow("GameScene");
        engine.Frame(kFrame);
    }
    template <class T>
    T& Find() {
        T* t = engine.world().FindObjectOfType<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    std::size_t Needles() { return engine.world().FindGameObjectsWithTag("Hand_Cop").size(); }

    KeyValueStore store;
    Engine engine;
};

TEST_F(FeedbackTest, AShotSoundsAndAPressThatFiresNothingIsAnswered) {
    OpenGame();
    PlayerCtrl& player = Find<PlayerCtrl>();
    ShotFeedback& feedback = Find<ShotFeedback>();
    SoundPlayer& shot = *feedback.as_ShotSound;
    SoundPlayer& refused = *feedback.as_NotReadySound;
    GameObject& hand = *feedback.go_Hand;
    const float handX = hand.transform().localPosition().x;
    GameManagerCtrl& gm = GameManagerCtrl::Instance();

    engine.RunFor(1.0, kFrame);  // the ready count
    player.ShootHandCop();
    EXPECT_TRUE(refused.isPlaying()) << "the game has not started: a press gets the cue";
    EXPECT_TRUE(feedback.shaking());
    EXPECT_FALSE(shot.isPlaying());
    EXPECT_EQ(Needles(), 0u);

    engine.RunFor(6.0, kFrame);  // in play, the gauge full
    ASSERT_TRUE(gm.b_IsShoot_HandCop);
    EXPECT_FALSE(feedback.shaking()) << "a shake is short";
    EXPECT_FLOAT_EQ(hand.transform().localPosition().x, handX) << "and puts the hand back";
    refused.Stop();
    player.ShootHandCop();
    EXPECT_TRUE(shot.isPlaying());
    EXPECT_FALSE(refused.isPlaying());
    EXPECT_EQ(feedback.shotsFired(), 1);
    EXPECT_EQ(Needles(), 1u);

    engine.Frame(kFrame);  // the gauge has emptied
    ASSERT_FALSE(gm.b_IsShoot_HandCop);
    player.ShootHandCop();
    EXPECT_TRUE(refused.isPlaying()) << "pressed before the gauge is full";
    EXPECT_EQ(feedback.shotsFired(), 1);
    EXPECT_EQ(Needles(), 1u) << "and nothing fired";

    refused.Stop();
    gm.f_PlayerLifeCount = 0;
    gm.CheckGameEndState();
    player.ShootHandCop();
    EXPECT_FALSE(refused.isPlaying()) << "after the end a press is simply nothing";
}

// The ring round the shoot button shows exactly while the gauge is full; it breathes,
// unless the player asked for less flashing, when it stays steady.
TEST_F(FeedbackTest, TheReadyRingShowsTheFullGaugeSteadyWhenAskedForLessFlashing) {
    for (const int reduce : {0, 1}) {
        SCOPED_TRACE(reduce ? "reduced flashing" : "as drawn");
        store.SetInt(keys::REDUCE_FLASHING, reduce);
        OpenGame();
        GameManagerCtrl& gm = GameManagerCtrl::Instance();
        UiImage& ring = *Find<ShotFeedback>().img_ReadyRing;
        std::set<float> alphas;
        int checkedFrames = 0;
        for (int frame = 0; frame < 60 * 7; ++frame) {
            engine.Frame(kFrame);
            EXPECT_EQ(ring.gameObject().activeSelf(), gm.b_IsShoot_HandCop) << "frame " << frame;
            if (gm.b_IsShoot_HandCop) {
                alphas.insert(ring.color.a);
                ++checkedFrames;
            }
        }
        ASSERT_GT(checkedFrames, 60);
        if (reduce) {
            EXPECT_EQ(alphas, std::set<float>{1.0f});
        } else {
            EXPECT_GT(alphas.size(), 10u);
        }
    }
}

// A hit blinks the player red; with less flashing asked for, one steady tint of the
// same length instead. Either way the player ends as drawn.
TEST_F(FeedbackTest, AHitBlinksUnlessLessFlashingIsAskedForThenOneSteadyTint) {
    for (const int reduce : {0, 1}) {
        SCOPED_TRACE(reduce ? "reduced flashing" : "as drawn");
        store.SetInt(keys::REDUCE_FLASHING, reduce);
        OpenGame();
        PlayerHitFeedback& feedback = Find<PlayerHitFeedback>();
        SpriteRenderer& player = *feedback.sr_Player;
        feedback.ShowHit();
        std::vector<std::tuple<float, float, float, float>> colours;
        while (feedback.isBlinking()) {
            const Color c = player.color;
            if (colours.empty() || colours.back() != std::tuple{c.r, c.g, c.b, c.a})
                colours.emplace_back(c.r, c.g, c.b, c.a);
            engine.Frame(kFrame);
        }
        if (reduce) {
            EXPECT_EQ(colours.size(), 1u) << "no change of colour while it lasts";
        } else {
            EXPECT_GE(colours.size(), 2u * PlayerHitFeedback::BLINKS);
        }
        EXPECT_EQ(player.color.r, 1.0f);
        EXPECT_EQ(player.color.a, 1.0f);
    }
}

// The music show's rain and its pick-up effects: sparkling as drawn, without sparkle
// when asked, read as each one is made (so switching it in the pause counts at once).
TEST_F(FeedbackTest, TheMusicShowRainsWithoutSparkleWhenAskedForLessFlashing) {
    OpenGame();
    BounsManagerItem_Ctrl& generator = Find<BounsManagerItem_Ctrl>();
    const auto made = [&](std::size_t kind) {
        GameObject& g = Instantiate(generator.mItem_Array[kind], {0, 0, 0});
        const std::string note = g.GetComponent<SpriteRenderer>()->sprite.name;
        GameObject& effect = Instantiate(g.GetComponent<BounsItem_Ctrl>()->go_Score_Item_Effect, {0, 0, 0});
        return std::pair{note, effect.GetComponent<SpriteRenderer>()->sprite.name};
    };
    constexpr std::size_t kMusic = 4;
    EXPECT_EQ(made(kMusic), (std::pair<std::string, std::string>{"bonus_music", "sparkles"}));
    store.SetInt(keys::REDUCE_FLASHING, 1);
    ApplyStoredPlayerSettings(engine);  // as the settings panel does on a change
    EXPECT_EQ(made(kMusic), (std::pair<std::string, std::string>{"bonus_music_calm", "score"}));
}

}  // namespace
}  // namespace pi
