#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/hit_fairness.h"

namespace pi {
namespace {

constexpr double kStep = 0.02;

// A field 5 units wide, the player at x 0 moving 3.6 units/s, one second of steps ending in a hit.
FieldRecording OneSecondToAHit() {
    FieldRecording r;
    r.playerY = 0;
    r.playerHalfW = 0.2f;
    r.playerHalfH = 0.4f;
    r.speed = 3.6f;
    r.minX = -2.5f;
    r.maxX = 2.5f;
    for (int i = 0; i <= 50; ++i) {
        FieldStep& s = r.steps.emplace_back();
        s.time = 10 + i * kStep;
        s.playerX = 0;
    }
    r.steps.back().hit = true;
    return r;
}

// A row of poops across the field at height y, leaving out the ones within 0.5 of `gapAt`.
std::vector<FieldPoop> Row(float y, float vy, float gapAt, int firstId) {
    std::vector<FieldPoop> row;
    for (int i = 0; i <= 25; ++i) {
        FieldPoop p;
        p.id = static_cast<std::uint64_t>(firstId + i);
        p.x = -2.5f + 0.2f * static_cast<float>(i);
        if (std::fabs(p.x - gapAt) < 0.5f) continue;
        p.y = y;
        p.vy = vy;
        p.halfW = p.halfH = 0.15f;
        p.round = true;
        row.push_back(p);
    }
    return row;
}

constexpr float kNoGap = 100;

TEST(HitFairnessTest, AHitIsUnavoidableOnlyWhenNoReachablePlaceStaysClear) {
    const struct {
        const char* what;
        float gapAt;       // where the row leaves room (kNoGap: nowhere)
        bool burstBefore;  // the row is last seen just above the player, then bursts on it
        double lookBack;   // seconds the check may look back
        int unavoidable;
    } cases[] = {
        {"a row across the whole field", kNoGap, false, 3.0, 1},
        {"a gap the player reaches in time", 1.5f, false, 3.0, 0},
        {"a gap too far for a short look back", 2.2f, false, 0.3, 1},
        {"a gap within reach of the short look back", 0.8f, false, 0.3, 0},
        {"a row that burst on the player is followed on", kNoGap, true, 3.0, 1},
        {"a burst row with a gap in reach", -1.5f, true, 3.0, 0},
    };
    for (const auto& c : cases) {
        FieldRecording r = OneSecondToAHit();
        if (c.burstBefore) {
            // Seen one step before the hit just above the player's head, falling fast; gone at the hit.
            r.steps[r.steps.size() - 2].poops = Row(0.4f + 0.15f + 0.05f, -10.0f, c.gapAt, 100);
        } else {
            r.steps.back().poops = Row(0.0f, -10.0f, c.gapAt, 100);
        }
        const FairnessReport report = CheckHits(r, c.lookBack);
        EXPECT_EQ(report.hits, 1) << c.what;
        EXPECT_EQ(report.unavoidable, c.unavoidable) << c.what;
        EXPECT_EQ(report.unavoidableAt.size(), static_cast<std::size_t>(c.unavoidable)) << c.what;
    }
}

// Two poops of one volley hitting a step apart: the second is avoidable when a path from
// before the first misses both, and unavoidable when none does.
TEST(HitFairnessTest, ASecondHitOfTheSameVolleyIsJudgedWithTheFirst) {
    for (const float gapAt : {1.5f, kNoGap}) {
        FieldRecording r = OneSecondToAHit();
        const std::size_t last = r.steps.size() - 1;
        r.steps[last - 1].hit = true;
        r.steps[last - 1].poops = Row(0.0f, -10.0f, gapAt, 100);
        r.steps[last].poops = Row(0.0f, -10.0f, gapAt, 200);
        const FairnessReport report = CheckHits(r, 3.0);
        EXPECT_EQ(report.hits, 2);
        EXPECT_EQ(report.unavoidable, gapAt == kNoGap ? 2 : 0) << "gap at " << gapAt;
    }
}

// A poop the record shows on the player where no hit was counted blocks nothing there: the
// player's real place was safe. The hit later still counts when nothing else was open.
TEST(HitFairnessTest, ThePlayersRealPlaceUnhurtStaysOpen) {
    for (const bool wallAtTheHit : {false, true}) {
        FieldRecording r = OneSecondToAHit();
        r.steps[10].poops = Row(0.0f, -30.0f, kNoGap, 100);  // across the whole field, a fifth of a second in
        if (wallAtTheHit) r.steps.back().poops = Row(0.0f, -10.0f, kNoGap, 200);
        else r.steps.back().poops = Row(0.0f, -10.0f, 1.5f, 200);
        const FairnessReport report = CheckHits(r, 3.0);
        EXPECT_EQ(report.unavoidable, wallAtTheHit ? 1 : 0) << "wall at the hit " << wallAtTheHit;
    }
}

// A swaying poop followed on after it burst keeps swinging with the clock.
TEST(HitFairnessTest, ASwayingPoopIsFollowedOnAlongItsSwing) {
    for (const float swayCentre : {0.0f, 2.0f}) {
        FieldRecording r = OneSecondToAHit();
        r.speed = 0;  // the player cannot move: only the poop's path decides
        FieldPoop p;
        p.id = 7;
        p.halfW = p.halfH = 0.15f;
        p.round = true;
        p.y = 0.6f;
        p.vy = -10.0f;
        p.sways = true;
        p.swayCentre = swayCentre;
        p.swayDelta = 0.1f;
        p.swaySpeed = 3.0f;
        p.x = swayCentre;
        p.vx = 20;  // a swaying poop's x follows the swing, not its body's drift
        r.steps[r.steps.size() - 2].poops = {p};
        const FairnessReport report = CheckHits(r, 3.0);
        EXPECT_EQ(report.unavoidable, swayCentre == 0.0f ? 1 : 0) << "swinging about " << swayCentre;
    }
}

}  // namespace
}  // namespace pi
