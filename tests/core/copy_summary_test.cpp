// What a copy shows before it is restored: its stage as the game reads it, and its time in UTC.
#include "core/copy_summary.h"

#include <gtest/gtest.h>

namespace pi::cloud {
namespace {

TEST(CopySummary, TheStageAsTheGameReadsItAndTheTimeInUtc) {
    RecordCopy copy;
    copy.entries = {{"POOPOO_GAMELEVEL", std::int32_t{0}}, {"COIN_COUNT", std::int32_t{12}}};
    copy.storedAt = "2027-01-02T12:34:56.789Z";
    const CopySummary s = SummaryOf(copy);
    EXPECT_EQ(s.stage, 1) << "a stage below 1 reads as 1";
    EXPECT_EQ(s.coins, 12);
    EXPECT_EQ(s.parts, 0) << "absent: none";
    EXPECT_EQ(s.when, "2027-01-02 12:34 UTC");

    const struct {
        const char* iso;
        const char* shown;
    } times[] = {
        {"2027-01-02T12:00:05Z", "2027-01-02 12:00 UTC"},
        {"2027-01-02 12:00:05+00:00", "2027-01-02 12:00 UTC"},
        {"2027-01-02T12:00:05+09:00", "2027-01-02T12:00:05+09:00"},  // not UTC: as it came
        {"yesterday", "yesterday"},
        {"", ""},
    };
    for (const auto& t : times) EXPECT_EQ(ShownTime(t.iso), t.shown) << t.iso;
}

}  // namespace
}  // namespace pi::cloud
