// The ship model: showing the parts collected, and the showcase cycle's timing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "screens/meta_layout.h"
#include "screens/ship_model_ctrl.h"

namespace pi {
namespace {

constexpr double kStep = 0.01;  // s: fine frames, so every check below sits well inside its phase

class ShipModelTest : public ::testing::Test {
protected:
    void Make(bool partsShown) {
        engine.world().Build([&](World& w) { ship = &meta::ShipModel(w, {.name = "ship", .partsShown = partsShown}); });
    }
    /// Which parts are visible, in order.
    std::vector<bool> Visible() const {
        std::vector<bool> v;
        for (const auto& part : ship->go_Ship_Parts_Array) v.push_back(part->activeSelf());
        return v;
    }
    static std::vector<bool> Only(int part) {
        std::vector<bool> v(9, false);
        if (part >= 0) v[static_cast<std::size_t>(part)] = true;
        return v;
    }
    static std::vector<bool> FirstN(int n) {
        std::vector<bool> v(9, false);
        for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = true;
        return v;
    }
    /// Runs to `t` seconds after the showcase was started.
    void At(double t) { engine.RunFor(start + t - engine.time().time, kStep); }

    Engine engine;
    Ship_Model_Ctrl* ship = nullptr;
    double start = 0;
};

TEST_F(ShipModelTest, ThreeShowsTheFirstThreePartsAndRecordsTheStep) {
    Make(false);
    ship->ShowShipParts(3);
    EXPECT_EQ(Visible(), FirstN(3));
    EXPECT_EQ(ship->n_Ship_Index, 3);
}

TEST_F(ShipModelTest, ZeroChangesNothingButTheStep) {
    Make(false);
    ship->ShowShipParts(0);
    EXPECT_EQ(Visible(), FirstN(0));
    EXPECT_EQ(ship->n_Ship_Index, 0);
}

TEST_F(ShipModelTest, PartsAreOnlyEverAdded) {
    Make(true);
    ship->ShowShipParts(2);
    EXPECT_EQ(Visible(), FirstN(9));
    Make(false);
    ship->ShowShipParts(5);
    ship->ShowShipParts(2);
    EXPECT_EQ(Visible(), FirstN(5));
}

TEST_F(ShipModelTest, NineShowsTheWholeShipAndMoreShowsNothingNew) {
    Make(false);
    ship->ShowShipParts(10);
    EXPECT_EQ(Visible(), FirstN(0));
    EXPECT_EQ(ship->n_Ship_Index, 10);
    ship->ShowShipParts(9);
    EXPECT_EQ(Visible(), FirstN(9));
}

TEST_F(ShipModelTest, TheShowcaseLightsOnePartAtATimeThenRestsBeforeTheNextPass) {
    Make(false);
    start = engine.time().time;
    ship->ShowAllShipPartsWithAnimation();
    EXPECT_EQ(Visible(), Only(0));  // the first part lights at once
    for (int i = 0; i < 9; ++i) {
        At(i * 1.0 + 0.25);
        EXPECT_EQ(Visible(), Only(i)) << "part " << i << " lit";
        At(i * 1.0 + 0.75);
        EXPECT_EQ(Visible(), Only(-1)) << "gap after part " << i;
    }
    // After part 9: its half second dark plus the three-second rest.
    for (double t : {9.25, 10.0, 11.0, 11.9}) {
        At(t);
        EXPECT_EQ(Visible(), Only(-1)) << t;
    }
    At(12.1);
    EXPECT_EQ(Visible(), Only(0));
    At(13.25);
    EXPECT_EQ(Visible(), Only(1));
}

TEST_F(ShipModelTest, StoppingLetsThePassAndItsRestFinishThenEnds) {
    Make(false);
    start = engine.time().time;
    ship->ShowAllShipPartsWithAnimation();
    At(3.25);
    ship->StopShowAllShips();
    EXPECT_FALSE(ship->b_ShowAllShips);
    At(8.25);
    EXPECT_EQ(Visible(), Only(8));
    for (double t : {12.5, 14.25, 30.0}) {
        At(t);
        EXPECT_EQ(Visible(), Only(-1)) << t;
    }
}

TEST_F(ShipModelTest, TwoStartsRunTwoIndependentCycles) {
    Make(false);
    start = engine.time().time;
    ship->ShowAllShipPartsWithAnimation();
    At(0.6);  // the first cycle's gap after part 0
    ship->ShowAllShipPartsWithAnimation();
    At(1.05);  // first cycle: part 1 lit (from 1.0); second: part 0 lit (until 1.1)
    std::vector<bool> both = Only(1);
    both[0] = true;
    EXPECT_EQ(Visible(), both);
}

TEST_F(ShipModelTest, AModelThatIsNeverStartedKeepsItsLayout) {
    Make(true);
    engine.RunFor(20, 0.05);
    EXPECT_EQ(Visible(), FirstN(9));
    EXPECT_EQ(ship->n_Ship_Index, -1);
    EXPECT_TRUE(ship->b_ShowAllShips);
}

}  // namespace
}  // namespace pi
