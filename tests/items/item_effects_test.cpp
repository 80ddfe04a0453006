// The hurricane, the toilet and the message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items_fixture.h"
#include "tests/support/case_names.h"

namespace pi::test {
namespace {

// Items are made straight from the manager's templates, without the buttons, so no counts have to
// be stored and Build() can run in SetUp.
class ItemEffects : public ItemsScene {
protected:
    void SetUp() override { Build(); }
    // The odd y and z make a jump that resets either of them visible. StartBlowHurricane makes the
    // first jump before it returns, so from 5 the caller already finds it at 4. Keep the result in
    // a Ref if frames are run, as the object destroys itself.
    GameObject& HurricaneAt(float x) {
        GameObject& g = Instantiate(items->go_Hurricane_Item, {x, 0.5f, 0.25f});
        g.GetComponent<Big_Wind_Item_Ctrl>()->StartBlowHurricane();
        return g;
    }
};

TEST_F(ItemEffects, HurricaneJumpsOneUnitEverySixTenthsFromFourToMinusSixThenGoes) {
    Ref<GameObject> h = HurricaneAt(5);
    std::vector<float> xs;
    // Eleven rounds of 0.6 s make 6.6 s. Each begins just after a jump, so xs gathers the landing
    // places 4 to -6, and the hurricane goes at the end of the last round.
    for (int step = 0; step <= 10; ++step) {
        ASSERT_TRUE(h) << step;
        xs.push_back(h->transform().position().x);
        EXPECT_EQ(h->transform().position().y, 0.5f);
        EXPECT_EQ(h->transform().position().z, 0.25f);
        Run(0.3);  // half way between two jumps it has not moved
        ASSERT_TRUE(h);
        EXPECT_EQ(h->transform().position().x, xs.back());
        Run(0.3);
    }
    EXPECT_EQ(xs, (std::vector<float>{4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6}));
    EXPECT_FALSE(h);  // the step at 6.6 s finds it at -6
}

TEST_F(ItemEffects, HurricaneStillOnScreenRightUpToItsLastStep) {
    Ref<GameObject> h = HurricaneAt(5);
    // One frame short of 6.6 s.
    Run(6.58);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->transform().position().x, -6);
    Frame();
    EXPECT_FALSE(h);
}

struct FarLeftCase {
    float x;
    bool goneAtOnce;  // else it jumps once, like any other
};

class HurricaneFarLeft : public ItemEffects, public ::testing::WithParamInterface<FarLeftCase> {};

// The step looks at x before it moves: at -5.3 or less the hurricane goes, otherwise it jumps. So
// -5.29 still jumps, to -6.29, and a normal run jumps from -5 to -6 and goes at the step after
// that.
TEST_P(HurricaneFarLeft, FromMinusFivePointThreeLeftwardItGoesAtItsFirstStepWithoutMoving) {
    const FarLeftCase c = GetParam();
    Ref<GameObject> h = HurricaneAt(c.x);
    // Even in the cases where it goes at once, the object is still there until the next frame has
    // run.
    ASSERT_TRUE(h);
    EXPECT_EQ(h->transform().position().x, c.goneAtOnce ? c.x : c.x - 1.0f);
    Frame();
    EXPECT_EQ(!h, c.goneAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Edges, HurricaneFarLeft,
                         ::testing::Values(FarLeftCase{-5.3f, true}, FarLeftCase{-7.0f, true},
                                           FarLeftCase{-5.29f, false}),
                         [](const auto& c) { return "AtX" + NumberName(c.param.x); });

TEST_F(ItemEffects, HurricaneSoundsOnceWhenMade) {
    Ref<GameObject> h = HurricaneAt(5);
    SoundPlayer* s = h->GetComponent<SoundPlayer>();
    EXPECT_TRUE(s->isPlaying());
    Run(2.0);  // the wind clip lasts 2 s and is not played again
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(ItemEffects, HurricaneBlowsAwayThePoopsItSweepsOverAndNoOthers) {
    SetState(GAMESTATE::START);
    Ref<GameObject> inPath = MakePoop({2, 0.2f, 0});
    // At y 3 with radius 0.3 its lowest point is 2.7, well over the hurricane centred on y 0.5.
    Ref<GameObject> outOfReach = MakePoop({2, 3, 0});  // above the test hurricane's 1 x 1 area
    HurricaneAt(5);
    // The jump to 2 comes at 1.2 s; the other 0.1 s leaves physics steps for the contact to
    // arrive.
    Run(1.3);  // at 4, 3, then 2
    EXPECT_FALSE(inPath);
    EXPECT_TRUE(outOfReach);
}

TEST_F(ItemEffects, ToiletIsGoneThreeSecondsAfterItIsMade) {
    Ref<GameObject> t = Instantiate(items->go_Potty_Item, {0, 0, 0});
    EXPECT_TRUE(t->GetComponent<SoundPlayer>()->isPlaying());
    // 2.98 s plus one frame of 0.02 s is exactly the 3 s.
    Run(2.98);
    EXPECT_TRUE(t);
    Frame();
    EXPECT_FALSE(t);
}

TEST_F(ItemEffects, ToiletFlushesPoopsOnlyWhileItStands) {
    SetState(GAMESTATE::START);
    Ref<GameObject> t = Instantiate(items->go_Potty_Item, {0, 0, 0});
    Ref<GameObject> early = MakePoop({0, 0.1f, 0});
    Run(0.1);
    EXPECT_FALSE(early);
    Run(3.0);
    ASSERT_FALSE(t);
    // Same place and same wait as the early poop, so the missing toilet is the only difference
    // between the two outcomes.
    Ref<GameObject> late = MakePoop({0, 0.1f, 0});
    Run(0.1);
    EXPECT_TRUE(late);
}

// ---- message box ----

TEST_F(ItemEffects, MessageShowsItsTextForItsTimeThenHides) {
    // The box starts hidden, so the message has to be what shows it.
    ASSERT_FALSE(MessageShown());
    messageBox->ShowAnyMessage("안녕\r\nHello", 0.5f);
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(MessageText(), "안녕\r\nHello");
    EXPECT_EQ(messageBox->f_During_time, 0.5f);
    Run(0.48);
    EXPECT_TRUE(MessageShown());
    Frame();
    EXPECT_FALSE(MessageShown());
}

// Times are in seconds; gap runs from the first message to the second.
struct Overlap {
    std::string first, second;
    float firstTime, secondTime, gap;
};

class NewestMessage : public ItemEffects, public ::testing::WithParamInterface<Overlap> {};

TEST_P(NewestMessage, StaysItsOwnFullTimeAndTheEarlierHideNoLongerActs) {
    const Overlap c = GetParam();
    messageBox->ShowAnyMessage(c.first, c.firstTime);
    Run(c.gap);
    messageBox->ShowAnyMessage(c.second, c.secondTime);
    EXPECT_EQ(MessageText(), c.second);
    // For first and second this is 1.0 + 1.48 = 2.48 s, well past 1.5 s, when the first message's
    // hide was due. The next frame brings the second one's own end.
    Run(c.secondTime - 0.02);
    EXPECT_TRUE(MessageShown()) << "hidden early, by the first message's hide";
    EXPECT_EQ(MessageText(), c.second);
    Frame();
    EXPECT_FALSE(MessageShown());
    Run(2.0);  // nothing left that shows or hides it
    EXPECT_FALSE(MessageShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, NewestMessage,
                         ::testing::Values(Overlap{"first", "second", 1.5f, 1.5f, 1.0f},  // a newer one, 1 s later
                                           Overlap{"same", "same", 1.5f, 1.5f, 1.0f},     // the same one again
                                           Overlap{"long", "short", 3.0f, 0.5f, 0.2f}),
                         [](const auto& c) {
                             return c.param.first + "_then_" + c.param.second;
                         });  // shorter than the first's rest

TEST_F(ItemEffects, AMessageAfterTheBoxWasHiddenByOtherMeansStillGetsItsFullTime) {
    messageBox->ShowAnyMessage("first", 1.0f);
    // Hides the box without going through its timer, so the first hide, due at 1.0 s, could still
    // be pending.
    messageBox->gameObject().SetActive(false);
    Run(0.5);
    messageBox->ShowAnyMessage("second", 1.0f);
    // Now at 0.5 + 0.6 = 1.1 s, while the second message is due to end at 1.5 s.
    Run(0.6);  // past the first message's hide
    EXPECT_TRUE(MessageShown());
    Run(0.4);
    EXPECT_FALSE(MessageShown());
}

}  // namespace
}  // namespace pi::test
