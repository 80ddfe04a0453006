// The item buttons: refusals, counts and colours, each item's effect, and the saves.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>

#include "items/item_messages.h"
#include "items_fixture.h"
#include "platform/engine/log.h"
#include "tests/support/case_names.h"

namespace pi::test {
namespace {

using IBM = ItemButtonManagerCtrl;
// The tests use these constants as indices into arrays written in the order hand, music, umbrella,
// wind, potty, so they have to keep the values 0 to 4 in that order.
constexpr int kSlots[] = {IBM::BIG_HAND, IBM::MUSIC, IBM::UMBERLLA, IBM::WIND, IBM::POTTY};

// Builds part of a test name, where gtest accepts only letters, digits and underscores. The slot
// indexes the table without a range check, so pass one of kSlots.
std::string SlotName(int slot) {
    static const char* const names[] = {"BigHand", "Music", "Umbrella", "Wind", "Potty"};
    return names[slot];
}

// The table must follow the numeric order of GAMESTATE. Reordering the enum would not fail a test,
// it would just put the wrong state in the case names.
std::string StateName(GAMESTATE state) {
    static const char* const names[] = {"Ready", "Start", "Pause", "Bonus", "End"};
    return names[static_cast<int>(state)];
}

// Everything an item use could have changed, to show that a refusal changed none of it.
struct Snapshot {
    // In slot order, read from the live manager and not from the store.
    std::array<int, 5> counts;
    int handCopIndex;
    bool umbrella;
    bool musicShow;
    // How many were ever made, not how many still stand: the templates append a Ref for each
    // object and nothing takes it out again.
    std::size_t hurricanes, toilets;
    GAMESTATE state;
    // Sprite name on the shoot button, which turns to "hand_big" when a big needle is loaded.
    std::string hand;
    // The defaulted comparison covers all fields, so a new field joins the refusal checks as soon
    // as Take() fills it.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Build() is left to each test and not done in SetUp, because the manager loads its counts from
// the store as the scene comes up. Counts stored after Build() would come too late for that load.
class ItemButtons : public ItemsScene {
protected:
    Snapshot Take() {
        Snapshot s{};
        for (int i = 0; i < 5; ++i) s.counts[static_cast<std::size_t>(i)] = Count(i);
        s.handCopIndex = gm->n_HandCopIndex;
        s.umbrella = gm->b_Have_Umberlla_Item;
        s.musicShow = generator->b_Start_Music_Item;
        s.hurricanes = hurricanes.size();
        s.toilets = toilets.size();
        s.state = gm->m_GameState;
        s.hand = shootHand->sprite;
        return s;
    }
};

// ---- refusals ----

class RefusedOutsidePlay : public ItemButtons, public ::testing::WithParamInterface<std::tuple<GAMESTATE, int>> {};

// Every slot holds one item, so an empty slot can't be the ground for the refusal; the state is
// what is left.
TEST_P(RefusedOutsidePlay, ShowsOnlyDuringGameForOneAndAHalfSecondsAndUsesNothing) {
    const auto [state, slot] = GetParam();
    StoreCounts({1, 1, 1, 1, 1});
    Build();
    SetState(state);
    // Taken after SetState, so the comparison also shows that the click did not move the game to
    // another state.
    const Snapshot before = Take();

    Click(slot);
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(MessageText(), "게임중에만 사용할 수 있습니다.\r\nOnly available during the game.");
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(ColourOf(slot), Color::White());

    // 1.48 s is 74 frames of 0.02 s. The 75th frame reaches 1.5 s and hides the box, so the two
    // checks pin the time to one frame.
    Run(1.48);
    EXPECT_TRUE(MessageShown());
    Run(0.02);
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(Take(), before);
}

// Four states times five items gives 20 cases. START is left out because items can be used there.
INSTANTIATE_TEST_SUITE_P(
    EveryStateButStartAndEveryItem, RefusedOutsidePlay,
    ::testing::Combine(::testing::Values(GAMESTATE::READY, GAMESTATE::BONUS, GAMESTATE::PAUSE, GAMESTATE::END),
                       ::testing::ValuesIn(kSlots)),
    [](const auto& c) { return StateName(std::get<0>(c.param)) + "_" + SlotName(std::get<1>(c.param)); });

class EmptyItemRefused : public ItemButtons, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyItemRefused, ShowsNoSelectedItemAndStaysGreyAtZero) {
    const int slot = GetParam();
    StoreCounts({1, 1, 1, 1, 1});
    // Empties the tested slot alone. The others keep one item each, so a click that spent from the
    // wrong slot would show in the snapshot.
    store.SetInt(keys::ITEM_COUNT_KEYS[static_cast<std::size_t>(slot)], 0);
    Build();
    SetState(GAMESTATE::START);
    const Snapshot before = Take();

    Click(slot);
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(MessageText(), "해당 아이템이 없습니다.\r\nThere is no selected item");
    EXPECT_EQ(Take(), before);
    // A refused use must not take the count below zero.
    EXPECT_EQ(Count(slot), 0);
    EXPECT_EQ(LabelOf(slot), "0");
    EXPECT_EQ(ColourOf(slot), Color::Grey());
    Run(1.48);
    EXPECT_TRUE(MessageShown());
    Run(0.02);
    EXPECT_FALSE(MessageShown());
}

INSTANTIATE_TEST_SUITE_P(EveryItem, EmptyItemRefused, ::testing::ValuesIn(kSlots),
                         [](const auto& c) { return SlotName(c.param); });

// ---- counts and colours ----

TEST_F(ItemButtons, FirstGameHasNoItemsAndEveryButtonGrey) {
    // Nothing was stored, so this covers the missing keys, which have to read as 0.
    Build();
    for (int slot : kSlots) {
        EXPECT_EQ(Count(slot), 0) << slot;
        EXPECT_EQ(LabelOf(slot), "0") << slot;
        // The channels are written out, so this check does not lean on Color::Grey() being right.
        EXPECT_EQ(ColourOf(slot), (Color{0.5f, 0.5f, 0.5f, 1.0f})) << slot;
        EXPECT_TRUE(ButtonOf(slot).interactable) << slot;  // grey marks, never disables
    }
}

TEST_F(ItemButtons, StoredCountsAreLoadedByKeyIntoTheirSlots) {
    // The -1 shows that a negative record is taken as it is: it is not raised to 0, the label
    // reads "-1", and the button is grey because the rule is zero or less, not just zero.
    StoreCounts({7, 0, 2, -1, 4});
    Build();
    const int expected[] = {7, 0, 2, -1, 4};
    const Color colours[] = {Color::White(), Color::Grey(), Color::White(), Color::Grey(), Color::White()};
    for (int slot : kSlots) {
        EXPECT_EQ(Count(slot), expected[slot]) << slot;
        EXPECT_EQ(LabelOf(slot), std::to_string(expected[slot])) << slot;
        EXPECT_EQ(ColourOf(slot), colours[slot]) << slot;
    }
    // Slots outside 0 to 4 answer 0 instead of reaching past the array.
    EXPECT_EQ(Count(5), 0);
    EXPECT_EQ(Count(-1), 0);
}

class LastItem : public ItemButtons, public ::testing::WithParamInterface<int> {};

// Only the tested slot holds an item, so the other four buttons are grey from the start and the
// loop at the end shows that the click brightened none of them.
TEST_P(LastItem, TurnsItsButtonGreyAtOnceAndTheLabelShowsZero) {
    const int slot = GetParam();
    std::array<int, 5> counts{};
    counts[static_cast<std::size_t>(slot)] = 1;
    StoreCounts(counts);
    Build();
    SetState(GAMESTATE::START);
    // White and "1" must hold before the click, or the grey and "0" after it would prove nothing.
    ASSERT_EQ(ColourOf(slot), (Color{1, 1, 1, 1}));
    ASSERT_EQ(LabelOf(slot), "1");

    Click(slot);
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(Count(slot), 0);
    EXPECT_EQ(store.GetInt(keys::ITEM_COUNT_KEYS[static_cast<std::size_t>(slot)]), 0);  // used, and on disk at once
    EXPECT_EQ(LabelOf(slot), "0");
    EXPECT_EQ(ColourOf(slot), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    for (int other : kSlots) {
        if (other != slot) {
            EXPECT_EQ(ColourOf(other), Color::Grey()) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryItem, LastItem, ::testing::ValuesIn(kSlots),
                         [](const auto& c) { return SlotName(c.param); });

// All slots start at 1, which gives 1+2=3, 1-1=0, 1+0=1 and 1-3=-2. Potty goes to 6, and adding
// the largest int to that would overflow, so it stays at the maximum. Counts may go below zero
// here, unlike through a click.
TEST_F(ItemButtons, TheRefreshOperationsAddASignedChangeToTheirOwnSlot) {
    StoreCounts({1, 1, 1, 1, 1});
    Build();
    items->UpdateBigHandState(2);
    items->UpdateMusicItemState(-1);
    items->UpdateUmberllaState(0);
    items->UpdateWindState(-3);
    items->UpdatePottyState(5);
    items->UpdatePottyState(std::numeric_limits<int>::max());  // held at the limit
    const int expected[] = {3, 0, 1, -2, std::numeric_limits<int>::max()};
    for (int slot : kSlots) {
        EXPECT_EQ(Count(slot), expected[slot]) << slot;
        EXPECT_EQ(store.GetInt(keys::ITEM_COUNT_KEYS[static_cast<std::size_t>(slot)]), expected[slot]) << slot;
        EXPECT_EQ(LabelOf(slot), std::to_string(expected[slot])) << slot;
        // The colour follows the sign of the result: 0 and -2 are grey, 3, 1 and the maximum are
        // white.
        EXPECT_EQ(ColourOf(slot), expected[slot] <= 0 ? Color::Grey() : Color::White()) << slot;
    }
}

// ---- effects ----

TEST_F(ItemButtons, BigHandNeedleUsedTwiceBeforeAShotCostsTwoAndOnlyTheNextShotIsBig) {
    StoreCounts({3, 0, 0, 0, 0});
    Build();
    SetState(GAMESTATE::START);

    Click(IBM::BIG_HAND);
    Click(IBM::BIG_HAND);
    EXPECT_EQ(Count(IBM::BIG_HAND), 1);
    // The second use sets the index to 1 again and does not add to it, so two uses cost two items
    // (3 to 1) but load one big needle.
    EXPECT_EQ(gm->n_HandCopIndex, 1);
    EXPECT_EQ(shootHand->sprite, "hand_big");

    // The test raises the shoot flag itself before each shot instead of pressing the shoot button.
    gm->b_IsShoot_HandCop = true;
    player->ShootHandCop();
    // The needle templates count as they are run, so these counters tell which of the two needles
    // was fired.
    EXPECT_EQ(bigNeedles, 1);
    EXPECT_EQ(commonNeedles, 0);
    // The shot puts the index and the hand sprite back, which is what makes the following shot a
    // common one.
    EXPECT_EQ(gm->n_HandCopIndex, 0);
    EXPECT_EQ(shootHand->sprite, "hand_common");

    gm->b_IsShoot_HandCop = true;
    player->ShootHandCop();
    EXPECT_EQ(bigNeedles, 1);
    EXPECT_EQ(commonNeedles, 1);
    EXPECT_EQ(Count(IBM::BIG_HAND), 1);
}

TEST_F(ItemButtons, TwoUmbrellasPutUpTogetherStillAbsorbExactlyOnePoop) {
    StoreCounts({0, 0, 2, 0, 0});
    Build();
    SetState(GAMESTATE::START);
    // Both poops hang without gravity 2.5 units above the player, so the contacts in this test
    // come from Touch.
    GameObject& first = MakePoop({0, 0, 0});
    GameObject& second = MakePoop({1, 0, 0});
    Frame();  // the poops find the player on their first frame
    const float lives = gm->f_PlayerLifeCount;

    Click(IBM::UMBERLLA);
    // "other" is the clip that the fixture files under OTHER_SOUND.
    EXPECT_TRUE(EffectPlaying("other"));
    EXPECT_TRUE(gm->b_Have_Umberlla_Item);
    EXPECT_TRUE(umbrella->activeSelf());
    // The umbrella is a flag, not a number: the second use takes the count from 1 to 0 and adds no
    // second shield.
    Click(IBM::UMBERLLA);
    EXPECT_EQ(Count(IBM::UMBERLLA), 0);
    EXPECT_EQ(ColourOf(IBM::UMBERLLA), Color::Grey());

    Touch(first, *playerObject);
    EXPECT_EQ(gm->f_PlayerLifeCount, lives);
    EXPECT_FALSE(gm->b_Have_Umberlla_Item);
    EXPECT_FALSE(umbrella->activeSelf());

    // With the flag cleared by the first poop, this one costs a life, even though two umbrellas
    // were spent.
    Touch(second, *playerObject);
    EXPECT_EQ(gm->f_PlayerLifeCount, lives - 1);
}

TEST_F(ItemButtons, EachWindUseSendsItsOwnHurricaneAndLogsTheCountBeforeAndAfter) {
    StoreCounts({0, 0, 0, 2, 0});
    Build();
    SetState(GAMESTATE::START);
    // The capture spans one click, so the lines can only be from that use: 2 before it, 1 after.
    Log::BeginCapture();
    Click(IBM::WIND);
    const std::vector<std::string> lines = Log::Captured();
    Log::EndCapture();
    EXPECT_EQ(lines, (std::vector<std::string>{"2", "1"}));

    ASSERT_EQ(hurricanes.size(), 1u);
    EXPECT_EQ(hurricanes[0]->transform().position(), (Vec3{4, 0, 0}));  // made at x 5, its first jump is at once
    EXPECT_TRUE(hurricanes[0]->GetComponent<SoundPlayer>()->isPlaying());
    // Half of the 0.6 s between jumps, so the second hurricane runs out of step with the first and
    // shared timing would show.
    Run(0.3);
    Click(IBM::WIND);
    ASSERT_EQ(hurricanes.size(), 2u);
    EXPECT_EQ(Count(IBM::WIND), 0);
    Run(0.3);
    // At 0.6 s the first has made its second jump, 5 to 4 to 3. The other is 0.3 s old and still
    // stands where its first jump put it.
    EXPECT_EQ(hurricanes[0]->transform().position().x, 3);
    EXPECT_EQ(hurricanes[1]->transform().position().x, 4);
    Run(6.0);  // 6.6 s after the first
    EXPECT_FALSE(hurricanes[0]);
    ASSERT_TRUE(hurricanes[1]);
    // It is 6.3 s old here: it reached -6 at 6.0 s and goes at 6.6 s, hence the further 0.3 s
    // below.
    EXPECT_EQ(hurricanes[1]->transform().position().x, -6);
    Run(0.3);
    EXPECT_FALSE(hurricanes[1]);
}

TEST_F(ItemButtons, ToiletStandsAtTheOriginAndSounds) {
    StoreCounts({0, 0, 0, 0, 1});
    Build();
    SetState(GAMESTATE::START);
    Click(IBM::POTTY);
    // Checked without running a frame, so the click itself has to make the toilet.
    ASSERT_EQ(toilets.size(), 1u);
    EXPECT_EQ(toilets[0]->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(toilets[0]->GetComponent<SoundPlayer>()->isPlaying());
    EXPECT_EQ(Count(IBM::POTTY), 0);
}

TEST_F(ItemButtons, MusicItemClearsThePoopsEntersBonusAndStartsShowAndLullaby) {
    // Two items, so one is left when the second click comes and that refusal has to come from the
    // BONUS state, not from an empty slot.
    StoreCounts({0, 2, 0, 0, 0});
    Build();
    SetState(GAMESTATE::START);
    std::vector<Ref<GameObject>> poops = {MakePoop({0, 1, 0}), MakePoop({1, 2, 0}), MakePoop({-1, 3, 0})};
    Frame();
    // The background tune must be on first, so that "lullaby" afterwards is a real change of clip.
    ASSERT_EQ(MusicClip(), bgClips[static_cast<std::size_t>(gm->bg_Music_Index)]->name);

    Click(IBM::MUSIC);
    EXPECT_EQ(gm->m_GameState, GAMESTATE::BONUS);
    EXPECT_TRUE(generator->b_Start_Music_Item);
    EXPECT_EQ(MusicClip(), "lullaby");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Count(IBM::MUSIC), 1);
    // The removals need a frame to take effect before the Refs read as empty.
    Frame();
    EXPECT_EQ(Alive(poops), 0);
    for (const auto& p : pickUpEffects) EXPECT_FALSE(p);  // they vanish, nothing explodes

    Click(IBM::MUSIC);  // refused: a show is running
    EXPECT_EQ(MessageText(), "게임중에만 사용할 수 있습니다.\r\nOnly available during the game.");
    EXPECT_EQ(Count(IBM::MUSIC), 1);
}

// ---- saving ----

TEST_F(ItemButtons, LeavingTheSceneMidGameSavesTheCountsAsTheyStand) {
    StoreCounts({2, 1, 3, 4, 5});
    Build();
    SetState(GAMESTATE::START);
    Click(IBM::BIG_HAND);
    Click(IBM::WIND);
    Click(IBM::WIND);
    // An empty scene is enough, as what matters is the teardown of the old one. The switch has
    // happened once the frame below has run.
    engine.scenes().Register("Elsewhere", [](World&) {});
    engine.scenes().LoadScene("Elsewhere");
    Frame();
    // Makes sure that the old scene is really gone, so the store is read after its teardown saves.
    // One needle (2 to 1) and two winds (4 to 2) were used.
    ASSERT_FALSE(gm);
    const int expected[] = {1, 1, 3, 2, 5};
    for (int slot : kSlots)
        EXPECT_EQ(store.GetInt(keys::ITEM_COUNT_KEYS[static_cast<std::size_t>(slot)]), expected[slot]);
}

TEST_F(ItemButtons, ItemManagerGoneFirstStillLeavesTheRecordRight) {
    StoreCounts({2, 0, 0, 1, 0});
    Build();
    SetState(GAMESTATE::START);
    Click(IBM::BIG_HAND);
    // Takes the manager away while the controller lives on, the reverse of what the controller
    // would need to read the counts when it saves.
    Destroy(items->gameObject());
    Frame();
    ASSERT_FALSE(items);
    EXPECT_EQ(store.GetInt(keys::BIG_POOP_NEDDLE_COUNT), 1);
    // A marker in a key that is not an item count. When it has been overwritten, the controller
    // did save at shutdown, so the item counts below survived a real save and were not just left
    // alone by a skipped one.
    store.SetInt(keys::VACCINE_COUNT, 99);
    engine.Shutdown();  // the controller saves without the item counts it can no longer read
    EXPECT_NE(store.GetInt(keys::VACCINE_COUNT), 99);
    EXPECT_EQ(store.GetInt(keys::BIG_POOP_NEDDLE_COUNT), 1);
    EXPECT_EQ(store.GetInt(keys::WIND_COUNT), 1);
}

// Reads the counts through the controller's seam while the scene is torn down.
struct SeamProbe : Behaviour {
    Ref<GameManagerCtrl> gm;
    // These point into the test fixture, because the probe itself is destroyed in the shutdown
    // whose result the test reads afterwards.
    bool* reached = nullptr;
    std::array<int, 5>* seen = nullptr;
    void OnDestroy() override {
        // The Ref is tested before use since it reads as empty once its target is gone. A missing
        // controller or manager then ends as reached == false and not as a crash.
        ItemCountSource* source = gm ? gm->ctrl_ItemButtonManager.get() : nullptr;
        *reached = source != nullptr;
        if (source)
            for (int i = 0; i < 5; ++i) (*seen)[static_cast<std::size_t>(i)] = source->GetCurrentHaveItesm(i);
    }
};

class TeardownOrder : public ItemButtons, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    void AddProbe() {
        // A build of its own, so the probe is created wholly before or wholly after the game
        // scene.
        engine.world().Build([&](World& w) {
            SeamProbe& p = w.CreateObject("Probe").AddComponent<SeamProbe>();
            p.reached = &reached;
            p.seen = &seen;
            probe = &p;
        });
    }
    // A plain pointer, good only until Shutdown() destroys the probe.
    SeamProbe* probe = nullptr;
    bool reached = false;
    std::array<int, 5> seen{};
};

// Crosses two creation orders, items before or after the controller and the probe before or after
// both, since teardown could depend on either. The counts must be readable in all four.
TEST_P(TeardownOrder, CountsStayReadableThroughTheControllerUntilItIsGone) {
    const auto [itemsFirst, probeFirst] = GetParam();
    StoreCounts({2, 2, 2, 2, 2});
    if (probeFirst) AddProbe();
    Build({.itemsFirst = itemsFirst});
    if (!probeFirst) AddProbe();
    // Linked here and not in AddProbe, because with the probe first there is no controller yet
    // when it is made.
    probe->gm = gm;
    SetState(GAMESTATE::START);
    Click(IBM::UMBERLLA);
    Click(IBM::POTTY);
    Click(IBM::POTTY);

    engine.Shutdown();
    // One umbrella used leaves 2-1=1, two toilets leave 2-2=0. The same numbers must come through
    // the seam and end up in the store.
    const std::array<int, 5> expected = {2, 2, 1, 2, 0};
    EXPECT_TRUE(reached);
    EXPECT_EQ(seen, expected);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(store.GetInt(keys::ITEM_COUNT_KEYS[i]), expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, TeardownOrder, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& c) {
                             return std::string(std::get<0>(c.param) ? "ItemsFirst" : "ItemsLast") +
                                    (std::get<1>(c.param) ? "_ProbeFirst" : "_ProbeLast");
                         });

}  // namespace
}  // namespace pi::test
