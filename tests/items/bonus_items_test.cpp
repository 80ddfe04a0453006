// The bonus generator, the music show, the bonus items' pick-ups and the pick-up effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "items_fixture.h"
#include "platform/engine/random.h"
#include "tests/support/case_names.h"

namespace pi::test {
namespace {

using K = BOUNSITEMKIND;

// Follows bonus items from the random draw that makes them, through falling and being caught, to
// the fading effect left behind. The fixture records what the generator makes as counts by kind
// and as parallel lists of objects and kinds, and the tests read those records. Tests of random
// values seed a second Random like the engine's and repeat its draws in the same order. Time moves
// only through frames, so many tests stop one frame before a deadline, check that nothing has
// changed, and then step over it.
std::string KindName(K kind) {
    static const char* const names[] = {"HeartEmpty", "HeartFill", "Score", "Coin", "Music"};
    return names[static_cast<int>(kind)];
}

// The state's value is the index, so the names must stay in the order of GAMESTATE. They become
// the endings of the parameterized test names.
std::string StateName(GAMESTATE state) {
    static const char* const names[] = {"Ready", "Start", "Pause", "Bonus", "End"};
    return names[static_cast<int>(state)];
}

class BonusItems : public ItemsScene {
protected:
    int MadeTotal() const { return std::accumulate(madeBonus.begin(), madeBonus.end(), 0); }
    // The counts and both lists are cleared together, because tests match bonusObjects[i] with
    // bonusKinds[i] and compare them with MadeTotal.
    void ClearMade() {
        madeBonus = {};
        bonusObjects.clear();
        bonusKinds.clear();
    }
};

// ---- the normal generation ----

struct KindCase {
    int r;
    K kind;
};
class KindByDraw : public ::testing::TestWithParam<KindCase> {};

// Only the edges of the ranges come through here, such as 24 and 25 on the two sides of the first
// limit; the test below goes through all hundred draws.
TEST_P(KindByDraw, EveryDrawFromZeroToNinetyNineFallsInItsRange) {
    EXPECT_EQ(BounsManagerItem_Ctrl::KindForDraw(GetParam().r), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(RangeEdges, KindByDraw,
                         ::testing::Values(KindCase{0, K::HEART_EMPTY}, KindCase{24, K::HEART_EMPTY},
                                           KindCase{25, K::HEART_FILL}, KindCase{49, K::HEART_FILL},
                                           KindCase{50, K::SCORE}, KindCase{75, K::SCORE}, KindCase{76, K::COIN},
                                           KindCase{96, K::COIN}, KindCase{97, K::MUSIC}, KindCase{99, K::MUSIC}),
                         [](const auto& c) { return "Draw" + std::to_string(c.param.r); });

TEST(KindByDrawCounts, TheChancesAreTwentyFiveTwentyFiveTwentySixTwentyOneThree) {
    std::array<int, 5> n{};
    // The kind's value is the index, so the five kinds must be numbered 0 to 4. The SCORE range,
    // 50 to 75, includes both ends and so counts 26.
    for (int r = 0; r < 100; ++r) ++n[static_cast<std::size_t>(BounsManagerItem_Ctrl::KindForDraw(r))];
    EXPECT_EQ(n, (std::array<int, 5>{25, 25, 26, 21, 3}));
}

TEST_F(BonusItems, OneItemEveryHalfSecondDrawnKindThenXThenSpeed) {
    Build();
    SetState(GAMESTATE::START);
    // Nothing catches them here: every item made stays to be looked at.
    playerObject->GetComponent<Collider2D>()->SetEnabled(false);
    ground->GetComponent<Collider2D>()->SetEnabled(false);
    engine.random().Seed(77);
    // The replica must repeat the engine's draws one for one: kind, x, speed, for each item in
    // turn. Any other draw from engine.random() in between would shift every later comparison.
    // Both are seeded before the start because the first item is made at once.
    Random replica(77);
    generator->StartGenerateItems();
    ASSERT_EQ(MadeTotal(), 1);  // the first one at once
    // Items come at 0, 0.5 and so on up to 4.5, which makes ten; the next frame reaches 5.0 and
    // brings the eleventh.
    Run(4.98);
    ASSERT_EQ(MadeTotal(), 10);
    Frame();
    ASSERT_EQ(MadeTotal(), 11);

    for (std::size_t i = 0; i < bonusObjects.size(); ++i) {
        const int r = replica.Range(0, 100);
        const float x = replica.Range(kMinX, kMaxX);
        const float v = replica.Range(kMinV, kMaxV);
        // The limits are written out again so that this check does not lean on KindForDraw, the
        // function that the tests above cover.
        const K expected = r < 25   ? K::HEART_EMPTY
                           : r < 50 ? K::HEART_FILL
                           : r < 76 ? K::SCORE
                           : r < 97 ? K::COIN
                                    : K::MUSIC;
        ASSERT_TRUE(bonusObjects[i]);
        EXPECT_EQ(bonusKinds[i], expected) << i;
        const BounsItem_Ctrl* item = bonusObjects[i]->GetComponent<BounsItem_Ctrl>();
        EXPECT_EQ(item->mItem_Kind, expected);
        const auto k = static_cast<std::size_t>(expected);
        EXPECT_EQ(item->n_Score, kScore[k]);
        EXPECT_EQ(item->n_Coin, kCoins[k]);
        EXPECT_FLOAT_EQ(bonusObjects[i]->transform().position().x, x) << i;
        EXPECT_EQ(bonusObjects[i]->transform().position().z, 0);
        // The draw is a speed and the item moves down, hence the minus. The oldest item has been
        // falling for five seconds and must still have its first speed, so this holds only while
        // gravity does not speed the fixture's items up.
        EXPECT_FLOAT_EQ(bonusObjects[i]->GetComponent<Rigidbody2D>()->velocity().y, -v) << i;
        EXPECT_EQ(bonusObjects[i]->GetComponent<Rigidbody2D>()->velocity().x, 0);
    }
    // The newest one is still where it was made.
    EXPECT_FLOAT_EQ(bonusObjects.back()->transform().position().y, kSpawnY);
}

class LeavingStart : public BonusItems, public ::testing::WithParamInterface<GAMESTATE> {};

TEST_P(LeavingStart, GenerationEndsAtItsNextStepAndOnlyANewStartResumesIt) {
    Build();
    SetState(GAMESTATE::START);
    generator->StartGenerateItems();
    Run(1.2);
    ASSERT_EQ(MadeTotal(), 3);  // 0, 0.5, 1.0
    SetState(GetParam());
    Run(0.5);  // the step at 1.5 finds the game out of START
    EXPECT_EQ(MadeTotal(), 3);
    // The sequence has ended, not paused: two seconds back in START would be time for four items,
    // yet none comes until the generation is started again.
    SetState(GAMESTATE::START);
    Run(2.0);
    EXPECT_EQ(MadeTotal(), 3);
    generator->StartGenerateItems();
    EXPECT_EQ(MadeTotal(), 4);
}

INSTANTIATE_TEST_SUITE_P(PauseBonusEnd, LeavingStart,
                         ::testing::Values(GAMESTATE::PAUSE, GAMESTATE::BONUS, GAMESTATE::END),
                         [](const auto& c) { return StateName(c.param); });

TEST_F(BonusItems, StartingOutsideStartMakesNothing) {
    Build();
    for (GAMESTATE s : {GAMESTATE::READY, GAMESTATE::PAUSE, GAMESTATE::BONUS, GAMESTATE::END}) {
        SetState(s);
        generator->StartGenerateItems();
        // A full second is two generation steps, so an item made late, after a first wait, would
        // be noticed as well as one made at once.
        Run(1.0);
    }
    EXPECT_EQ(MadeTotal(), 0);
}

TEST_F(BonusItems, TheControllerStartsTheGenerationWhenTheGameEntersStart) {
    // Here no test code sets START. The controller leaves READY by itself at 6.0 s and has to
    // start the generation in that same frame.
    Build({.keepReady = true, .plugGenerator = true});
    Run(5.98);
    EXPECT_EQ(gm->m_GameState, GAMESTATE::READY);
    EXPECT_EQ(MadeTotal(), 0);
    Frame();
    EXPECT_EQ(gm->m_GameState, GAMESTATE::START);
    EXPECT_EQ(MadeTotal(), 1);
    Run(1.0);
    EXPECT_EQ(MadeTotal(), 3);
}

// ---- the music show ----

TEST_F(BonusItems, MusicShowMakesTwoHundredItemsInSixteenSecondsWithNoNoteThenPlayResumes) {
    // The second count belongs to the music item; the click below needs one to spend.
    StoreCounts({0, 1, 0, 0, 0});
    Build();
    SetState(GAMESTATE::START);
    generator->StartGenerateItems();
    Run(1.0);
    // The normal generation has already made three items by now. Dropping them lets the totals and
    // indexes below count from the click.
    ClearMade();

    // Seeding comes right before the click, so that the show's first draw is also the replica's
    // first. The normal generation has to stay silent during the show, or its draws would mix with
    // these.
    engine.random().Seed(5);
    Random replica(5);
    Click(ItemButtonManagerCtrl::MUSIC);
    const double started = Now();
    EXPECT_EQ(MadeTotal(), 1);
    // 200 items in 16 s is one every 0.08 s, so the last is due at 199 * 0.08 = 15.92 s. At 15.98
    // all of them exist while the show is still on.
    Run(15.98);
    EXPECT_EQ(MadeTotal(), 200);
    EXPECT_EQ(madeBonus[4], 0);  // no music note during a show
    EXPECT_EQ(gm->m_GameState, GAMESTATE::BONUS);
    EXPECT_TRUE(generator->b_Start_Music_Item);
    EXPECT_EQ(MusicClip(), "lullaby");

    Frame();
    EXPECT_NEAR(Now() - started, 16.0, 1e-6);
    EXPECT_EQ(gm->m_GameState, GAMESTATE::START);
    EXPECT_FALSE(generator->b_Start_Music_Item);
    EXPECT_EQ(MusicClip(), bgClips[static_cast<std::size_t>(gm->bg_Music_Index)]->name);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->time(), 0.001);  // from its beginning
    EXPECT_EQ(MadeTotal(), 201);      // the normal generation again, at once
    Run(1.0);
    EXPECT_EQ(MadeTotal(), 203);

    // The show's kinds: a draw of 0..4 where 3 and 4 are coins; k is drawn before x.
    for (std::size_t i = 0; i < 200; ++i) {
        const int k = replica.Range(0, 5);
        const float x = replica.Range(kMinX, kMaxX);
        // The speed is not compared, but it has to be drawn, or the next item's k would be taken
        // from the wrong place in the sequence.
        replica.Range(kMinV, kMaxV);
        // Draws 0 to 2 are the kinds' own values. A plain cast of 4 would give MUSIC, so 3 and 4
        // both become coins, two items in five on average.
        EXPECT_EQ(bonusKinds[i], k >= 3 ? K::COIN : static_cast<K>(k)) << i;
        // Some of the early items are gone after 17 s and their references are empty. Their kinds
        // can still be checked, and x does not change in a straight fall.
        if (bonusObjects[i]) {
            EXPECT_FLOAT_EQ(bonusObjects[i]->transform().position().x, x) << i;
        }
    }
}

class ShowWhateverTheState : public BonusItems, public ::testing::WithParamInterface<GAMESTATE> {};

TEST_P(ShowWhateverTheState, StillTwoHundredItemsAndAlwaysEndsInStart) {
    Build();
    SetState(GAMESTATE::START);
    items->ShowMusicBonusItem();
    Run(7.0);
    // The state changes under a running show, which must neither stop nor put the state back
    // before its end. 7.0 + 8.98 s is again one frame short of 16.
    SetState(GetParam());
    Run(8.98);
    EXPECT_EQ(MadeTotal(), 200);
    EXPECT_EQ(gm->m_GameState, GetParam());
    Frame();
    EXPECT_EQ(gm->m_GameState, GAMESTATE::START);
    // Only the first 200 belong to the show; the 201st comes from the normal generation and may be
    // a note.
    EXPECT_EQ(std::count(bonusKinds.begin(), bonusKinds.begin() + 200, K::MUSIC), 0);
    EXPECT_EQ(MadeTotal(), 201);
}

// END is left out because a show does not turn it back into START; the next test covers that case.
INSTANTIATE_TEST_SUITE_P(MidShow, ShowWhateverTheState,
                         ::testing::Values(GAMESTATE::BONUS, GAMESTATE::PAUSE, GAMESTATE::READY),
                         [](const auto& c) { return StateName(c.param); });

// A game won (or lost) during a show stays over: the show's end must not put the dead
// chief back to work, nor start the generation again.
TEST_F(BonusItems, AShowEndingAfterTheGameEndedLeavesItEnded) {
    Build();
    SetState(GAMESTATE::START);
    items->ShowMusicBonusItem();
    Run(7.0);
    // The end is reached through the controller's own check, with the life at zero, and not by
    // setting the state.
    gm->f_ButtockLife = 0;
    gm->CheckGameEndState();
    ASSERT_EQ(gm->m_GameState, GAMESTATE::END);
    // This goes to 16.5 s, half a second past the show's end, where a restarted generation would
    // already have made item 201.
    Run(9.5);
    EXPECT_FALSE(generator->b_Start_Music_Item);  // the show did end
    EXPECT_EQ(gm->m_GameState, GAMESTATE::END);
    EXPECT_EQ(MadeTotal(), 200);  // and no item after it
}

// Each of the show's items is timed from the show's start: 200 in exactly 16 s at the
// common frame rates, not 16.67 s at 60 and 20 s at 30.
class ShowAtFrameRate : public BonusItems, public ::testing::WithParamInterface<double> {};

TEST_P(ShowAtFrameRate, TwoHundredItemsInSixteenSeconds) {
    // The items are 0.08 s apart, which is 2.4 frames at 30 a second and 4.8 at 60. Waiting whole
    // frames after each item would stretch that to 3 and 5 frames, or 20 s and 16.67 s for the
    // show.
    const double dt = 1.0 / GetParam();
    Build();
    SetState(GAMESTATE::START);
    engine.RunFrames(3, dt);
    items->ShowMusicBonusItem();
    // The loop below also gives up after 30 s, so a show that does not end fails the checks
    // instead of hanging the test.
    const double started = Now();
    while (generator->b_Start_Music_Item && Now() - started < 30) engine.Frame(dt);
    EXPECT_EQ(MadeTotal(), 201);  // the show's 200, then the normal generation's first at once
    EXPECT_GE(Now() - started, 16.0 - 1e-6);
    // The show must end on the first frame that reaches 16 s, less than one frame late. The small
    // margin absorbs the rounding in the summed frame times.
    EXPECT_LT(Now() - started, 16.0 + dt - 1e-6);
    EXPECT_EQ(gm->m_GameState, GAMESTATE::START);
}

INSTANTIATE_TEST_SUITE_P(Common, ShowAtFrameRate, ::testing::Values(30.0, 60.0),
                         [](const auto& c) { return "Fps" + NumberName(c.param); });

TEST_F(BonusItems, SecondStartDuringAShowChangesNothing) {
    Build();
    SetState(GAMESTATE::START);
    items->ShowMusicBonusItem();
    Run(4.0);
    // A restart at this point would push the end to 20 s, and a queued second show would add far
    // more than the five items expected below.
    generator->StartMusicBounsItem();
    Run(11.98);
    EXPECT_EQ(MadeTotal(), 200);
    Frame();
    EXPECT_FALSE(generator->b_Start_Music_Item);
    Run(2.0);
    EXPECT_EQ(gm->m_GameState, GAMESTATE::START);
    // Item 201 comes as the show ends at 16.0 s, and four more follow at 16.5, 17.0, 17.5 and
    // 18.0.
    EXPECT_EQ(MadeTotal(), 205);  // the normal generation only: no second show
}

TEST_F(BonusItems, NoteCaughtDuringAShowSoundsClearsTheNotesButNeitherRestartsShowNorLullaby) {
    Build();
    SetState(GAMESTATE::START);
    items->ShowMusicBonusItem();
    const double started = Now();
    Run(5.0);
    const double lullabyAt = music->time();
    ASSERT_NEAR(lullabyAt, 5.0, 0.05);
    Ref<GameObject> caught = MakeBonus(K::MUSIC, {0, 0, 0});
    // These two notes are never touched and must still go when the first is caught, while the coin
    // and the heart beside them stay.
    Ref<GameObject> otherNote = MakeBonus(K::MUSIC, {1, 1, 0});
    Ref<GameObject> thirdNote = MakeBonus(K::MUSIC, {-1, 2, 0});
    Ref<GameObject> coin = MakeBonus(K::COIN, {1, 2, 0});
    Ref<GameObject> heart = MakeBonus(K::HEART_FILL, {-1, 1, 0});

    Touch(*caught, *playerObject);
    EXPECT_TRUE(EffectPlaying("magic"));
    EXPECT_TRUE(generator->b_Start_Music_Item);
    EXPECT_EQ(gm->m_GameState, GAMESTATE::BONUS);
    // A caught item is removed by the next frame, not inside the touch, so the references are
    // checked only after it.
    Frame();
    EXPECT_FALSE(caught);
    EXPECT_FALSE(otherNote);
    EXPECT_FALSE(thirdNote);
    EXPECT_TRUE(coin);
    EXPECT_TRUE(heart);
    EXPECT_EQ(MusicClip(), "lullaby");
    EXPECT_GT(music->time(), lullabyAt);  // not from its beginning again

    // The wait is worked out from the show's start, whatever time the steps above took, and stops
    // one frame before 16 s.
    Run(16.0 - (Now() - started) - 0.02);
    EXPECT_TRUE(generator->b_Start_Music_Item);
    Frame();
    EXPECT_FALSE(generator->b_Start_Music_Item);  // 16 s after the show began, not after the note
    EXPECT_EQ(gm->m_GameState, GAMESTATE::START);
}

TEST_F(BonusItems, NoteCaughtInPlayStartsTheMusicBonus) {
    Build();
    SetState(GAMESTATE::START);
    Ref<GameObject> poop = MakePoop({0, 2, 0});
    Ref<GameObject> note = MakeBonus(K::MUSIC, {0, 0, 0});
    Ref<GameObject> otherNote = MakeBonus(K::MUSIC, {2, 3, 0});
    // In play the touch itself changes the state, the flag and the music; the notes and the poop
    // are gone a frame later.
    Touch(*note, *playerObject);
    EXPECT_TRUE(EffectPlaying("magic"));
    EXPECT_EQ(gm->m_GameState, GAMESTATE::BONUS);
    EXPECT_TRUE(generator->b_Start_Music_Item);
    EXPECT_EQ(MusicClip(), "lullaby");
    Frame();
    EXPECT_FALSE(note);
    EXPECT_FALSE(otherNote);
    EXPECT_FALSE(poop);
}

// ---- pick-ups ----

struct PickUpCase {
    K kind;
    int score, coins;
    const char* sound;
    // The number of effects of each sort that one catch must make. MUSIC has no case here, since
    // catching a note in play starts a show instead of paying.
    int scoreEffects, coinEffects;
};

class PickUp : public BonusItems, public ::testing::WithParamInterface<std::tuple<PickUpCase, GAMESTATE>> {};

TEST_P(PickUp, TouchingThePlayerPaysByKindWithEffectAndSoundThenTheItemGoes) {
    const auto [c, state] = GetParam();
    Build();
    SetState(state);
    const int score = gm->pt_Score_Count, coins = gm->pt_Coin_Count;
    // The item lies away from the origin so that the position check below can tell an effect made
    // at the item from one left at zero.
    Ref<GameObject> item = MakeBonus(c.kind, {0.5f, -1, 0});
    Touch(*item, *playerObject);
    EXPECT_EQ(gm->pt_Score_Count - score, c.score);
    EXPECT_EQ(gm->pt_Coin_Count - coins, c.coins);
    EXPECT_TRUE(EffectPlaying(c.sound));
    EXPECT_EQ(scoreEffects, c.scoreEffects);
    EXPECT_EQ(coinEffects, c.coinEffects);
    for (const auto& e : pickUpEffects) EXPECT_EQ(e->transform().position(), (Vec3{0.5f, -1, 0}));
    Touch(*item, *playerObject);  // a second contact before it goes pays nothing
    EXPECT_EQ(gm->pt_Score_Count - score, c.score);
    EXPECT_EQ(gm->pt_Coin_Count - coins, c.coins);
    Frame();
    EXPECT_FALSE(item);
}

INSTANTIATE_TEST_SUITE_P(ScoreKindsAndCoinInPlayAndDuringAShow, PickUp,
                         ::testing::Combine(::testing::Values(PickUpCase{K::HEART_EMPTY, 10, 0, "score", 1, 0},
                                                              PickUpCase{K::HEART_FILL, 20, 0, "score", 1, 0},
                                                              PickUpCase{K::SCORE, 50, 0, "score", 1, 0},
                                                              PickUpCase{K::COIN, 0, 3, "coin", 0, 1}),
                                            ::testing::Values(GAMESTATE::START, GAMESTATE::BONUS)),
                         [](const auto& c) {
                             return KindName(std::get<0>(c.param).kind) + "_In" + StateName(std::get<1>(c.param));
                         });

TEST_F(BonusItems, HeartsAddScoreAndNeverLives) {
    Build();
    SetState(GAMESTATE::START);
    const float lives = gm->f_PlayerLifeCount;
    Touch(MakeBonus(K::HEART_FILL, {0, 0, 0}), *playerObject);
    Touch(MakeBonus(K::HEART_EMPTY, {0, 0, 0}), *playerObject);
    EXPECT_EQ(gm->f_PlayerLifeCount, lives);
}

class AfterTheEnd : public BonusItems, public ::testing::WithParamInterface<K> {};

TEST_P(AfterTheEnd, PickUpGivesNothingAndTheItemGoes) {
    Build();
    SetState(GAMESTATE::END);
    const int score = gm->pt_Score_Count, coins = gm->pt_Coin_Count;
    Ref<GameObject> item = MakeBonus(GetParam(), {0, 0, 0});
    Touch(*item, *playerObject);
    EXPECT_EQ(gm->pt_Score_Count, score);
    EXPECT_EQ(gm->pt_Coin_Count, coins);
    EXPECT_EQ(scoreEffects + coinEffects, 0);
    // None of the three sounds may play, whatever the kind, so a catch after the end is silent as
    // well as worthless.
    for (const char* s : {"score", "coin", "magic"}) EXPECT_FALSE(EffectPlaying(s)) << s;
    EXPECT_EQ(gm->m_GameState, GAMESTATE::END);
    EXPECT_FALSE(generator->b_Start_Music_Item);
    Frame();
    EXPECT_FALSE(item);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AfterTheEnd,
                         ::testing::Values(K::HEART_EMPTY, K::HEART_FILL, K::SCORE, K::COIN, K::MUSIC),
                         [](const auto& c) { return KindName(c.param); });

TEST_F(BonusItems, GroundRemovesAnItemWithNoEffectAndOtherObjectsDoNothing) {
    Build();
    SetState(GAMESTATE::START);
    Ref<GameObject> onGround = MakeBonus(K::COIN, {0, 0, 0});
    Ref<GameObject> onWeapon = MakeBonus(K::COIN, {1, 0, 0});
    GameObject& weapon = engine.world().CreateObject("Weapon");
    weapon.tag = "Weapon";
    weapon.AddComponent<Collider2D>(Collider2D::Box({1, 1}));
    Touch(*onGround, *ground);
    // The weapon is a bare tagged collider, so the coin's own reaction to the tag is what gets
    // tested: it has to ignore the touch and stay.
    Touch(*onWeapon, weapon);
    Frame();
    EXPECT_FALSE(onGround);
    EXPECT_TRUE(onWeapon);
    EXPECT_EQ(gm->pt_Coin_Count, 0);
    EXPECT_EQ(coinEffects, 0);
}

TEST_F(BonusItems, AFallingCoinIsCaughtByThePlayerThroughThePhysics) {
    Build();
    SetState(GAMESTATE::START);
    Ref<GameObject> coin = MakeBonus(K::COIN, {0, -1, 0});
    // Nothing calls Touch in this test. The coin sets off from -1 at 2 units a second, and the
    // physics step itself must report the contact with the player.
    coin->GetComponent<Rigidbody2D>()->SetVelocity({0, -2});
    Run(1.0);
    EXPECT_FALSE(coin);
    EXPECT_EQ(gm->pt_Coin_Count, 3);
    EXPECT_EQ(coinEffects, 1);
}

// ---- the pick-up effect ----

class PickUpEffect : public BonusItems, public ::testing::WithParamInterface<float> {};

TEST_P(PickUpEffect, StaysOpaqueForItsDelayThenFadesThroughTwentyLevelsOnePerPhysicsStep) {
    Build();
    const float delay = GetParam();
    ObjectTemplate tpl = [delay](World& w) -> GameObject& {
        GameObject& g = w.CreateObject("Effect");
        g.AddComponent<SpriteRenderer>().color = {1, 0, 0, 0.7f};  // the fade makes it white
        g.AddComponent<Effect_Item_Hide_Ctrl>().Effect_Delay = delay;
        return g;
    };
    Ref<GameObject> effect = Instantiate(tpl, {1, 2, 0});
    Ref<SpriteRenderer> sprite = effect->GetComponent<SpriteRenderer>();
    // Adding 0.5 rounds to the nearest frame, so a quotient a hair below a whole number does not
    // lose one. With frames of 0.02 s the delays are 25 and 10 frames.
    const int delayFrames = static_cast<int>(delay / kDt + 0.5);

    std::vector<float> levels;
    int frames = 0;
    // The cap ends the loop for an effect that never goes away; the level count below then fails.
    while (effect && frames < 200) {
        Frame();
        ++frames;
        if (!effect) break;
        EXPECT_NEAR(effect->transform().position().y, 2 + 0.005f * static_cast<float>(frames), 1e-4) << frames;
        EXPECT_EQ(effect->transform().position().x, 1);
        // The frame that completes the delay already shows the first level. For 0.5 s the levels
        // fill frames 25 to 44 and the effect is gone at frame 45, which is delayFrames + 20.
        if (frames < delayFrames) {
            EXPECT_EQ(sprite->color, (Color{1, 0, 0, 0.7f})) << frames;
        } else {
            EXPECT_EQ(sprite->color.r, 1);
            EXPECT_EQ(sprite->color.g, 1);
            EXPECT_EQ(sprite->color.b, 1);
            levels.push_back(sprite->color.a);
        }
    }
    ASSERT_EQ(levels.size(), 20u);
    EXPECT_EQ(levels.front(), 1.0f);
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_EQ(levels[i], levels[i - 1] - 0.05f) << i;  // single precision
    EXPECT_GT(levels.back(), 0.0f);
    // In single precision the twentieth level lies slightly under 0.05, so one more step goes
    // below zero. With exact arithmetic it would land on zero, and the number of levels would hang
    // on how zero is treated.
    EXPECT_LT(levels.back() - 0.05f, 0.0f);  // so the next step ends it
    EXPECT_EQ(frames, delayFrames + 20);     // gone at the physics step after the last level
}

INSTANTIATE_TEST_SUITE_P(Delays, PickUpEffect, ::testing::Values(0.5f, 0.2f),
                         [](const auto& c) { return "Delay" + NumberName(c.param); });

}  // namespace
}  // namespace pi::test
