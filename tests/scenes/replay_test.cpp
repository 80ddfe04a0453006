// Recorded games play again to the same outcome and digest; a file changed in any way
// is refused or plays to another game, never reported as the same one.
#include <gtest/gtest.h>

#include <random>

#include "tests/scenes/replay_fixture.h"

namespace pi {
namespace {

using test::PlannedGame;
using Action = GameInputs::Action;

struct Case {
    const char* name;
    PlannedGame plan;
};

std::vector<Case> Games() {
    std::vector<Case> games;
    games.push_back({"bot_stage1", {.stage = 1, .seed = 3}});
    games.push_back({"bot_stage5_items", {.stage = 5, .items = 3, .seed = 8}});
    games.push_back({"bot_stage9_items_uneven_frames", {.stage = 9, .items = 2, .seed = 21, .unevenFrames = true}});
    games.push_back({"music_show", {.stage = 3, .items = 1, .seed = 5, .at = {{420, test::TapItem(1)}}}});
    // clang-format off
    games.push_back({"pauses_and_focus", {.stage = 2, .seed = 9, .unevenFrames = true,
                                          .at = {{400, test::Do(Action::Pause)}, {460, test::Do(Action::Resume)},
                                                 {700, test::Focus(false)}, {760, test::Focus(true)},
                                                 {800, test::Do(Action::Resume)}}}});
    games.push_back({"touch_player_items_and_shots", {.stage = 4, .items = 2, .bot = false, .seed = 13,
                                                      .at = {{380, test::Joystick(-0.5f)}, {420, test::TapItem(2)},
                                                             {450, test::Joystick(0.73f)}, {500, test::Do(Action::Shot)},
                                                             {520, test::TapItem(0)}, {560, test::Do(Action::Shot)},
                                                             {600, test::Joystick(0)}, {640, test::TapItem(3)},
                                                             {700, test::TapItem(4)}}}});
    // clang-format on
    return games;
}

class RecordedGames : public ::testing::TestWithParam<Case> {};

TEST_P(RecordedGames, PlayAgainToTheSameOutcomeAndDigest) {
    const auto recorded = test::RecordGame(GetParam().plan);
    ASSERT_TRUE(recorded) << "the game reached no result";
    const ReplayCheck check = CheckReplay(recorded->file);
    EXPECT_EQ(check.status, ReplayCheck::Status::Match)
        << check.message << "\nclaimed " << DescribeOutcome(check.expected) << "\nplayed  "
        << DescribeOutcome(check.played);
    EXPECT_NE(recorded->replay.outcome.result, 0);
    // A minute of play stays within a few KB.
    const double seconds = recorded->replay.outcome.frames / 60.0;
    EXPECT_LE(recorded->file.size(), 8192.0 * std::max(1.0, seconds / 60.0)) << seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Games, RecordedGames, ::testing::ValuesIn(Games()),
                         [](const auto& c) { return std::string(c.param.name); });

// Every single-byte change, cut and growth of a file is refused (bad file) or, with its
// check sum made good again, plays to another game: never a match of a different game.
TEST(ReplayFuzz, ChangedFilesAreRefusedOrMismatchNeverAFalseMatch) {
    const auto recorded = test::RecordGame({.stage = 2, .items = 1, .seed = 4});
    ASSERT_TRUE(recorded);
    const std::vector<std::uint8_t>& good = recorded->file;
    std::mt19937 rng(20270102);
    int refused = 0, mismatched = 0, same = 0;
    for (int round = 0; round < 120; ++round) {
        std::vector<std::uint8_t> bad = good;
        const int how = round % 4;
        if (how == 0) bad.resize(rng() % bad.size());                                              // cut short
        else if (how == 1) bad[rng() % bad.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);  // garbled
        else if (how == 2)
            bad.insert(bad.begin() + static_cast<long>(rng() % bad.size()), static_cast<std::uint8_t>(rng()));
        else {
            // Hand-edited with the check sum made good: a byte of the contents changed.
            const std::size_t at = 5 + rng() % (bad.size() - 13);
            bad[at] ^= static_cast<std::uint8_t>(1 + rng() % 255);
            const std::uint64_t sum = Fnv1a(bad.data(), bad.size() - 8);
            for (int i = 0; i < 8; ++i)
                bad[bad.size() - 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sum >> (8 * i));
        }
        const ReplayCheck check = CheckReplay(bad);
        if (check.status == ReplayCheck::Status::Bad || check.status == ReplayCheck::Status::OtherVersion) {
            ++refused;
            EXPECT_FALSE(check.message.empty());
            continue;
        }
        if (check.status == ReplayCheck::Status::Mismatch) {
            ++mismatched;
            continue;
        }
        // A match is only right when the change left the game as it was (a byte of the
        // recording time, a tap on an empty item): it must then play the very same game.
        ++same;
        EXPECT_EQ(check.played, recorded->replay.outcome) << "round " << round;
    }
    EXPECT_GT(refused, 60);
}

TEST(ReplayFile, RefusesAnOversizedFileAndAnEmptyOne) {
    std::vector<std::uint8_t> huge(kMaxReplayBytes + 1, 0x50);
    EXPECT_EQ(CheckReplay(huge).status, ReplayCheck::Status::Bad);
    EXPECT_EQ(CheckReplay(std::vector<std::uint8_t>{}).status, ReplayCheck::Status::Bad);
}

// Tapes that would keep a checker busy for long are refused before any game runs: more
// frames than a real hour holds (frames of one tick) or more than an hour of game time.
TEST(ReplayFile, EndlessTapesAreRefusedUnplayed) {
    const auto recorded = test::RecordGame({.stage = 1, .seed = 2});
    ASSERT_TRUE(recorded);
    Replay tiny = recorded->replay;
    tiny.tape = {0xe1, 0xc5, 0x01};                 // one frame of one tick (100 - 99)
    tiny.tape.insert(tiny.tape.end(), 3200, 0x7f);  // and 3,200 runs of 128 more
    Replay longer = recorded->replay;
    longer.tape = {0xe1, 0x98, 0x5c};                 // one frame of a second (100 + 5900)
    longer.tape.insert(longer.tape.end(), 30, 0x7f);  // and 3,840 more
    for (const Replay& r : {tiny, longer}) {
        const ReplayCheck check = CheckReplay(WriteReplay(r));
        EXPECT_EQ(check.status, ReplayCheck::Status::Bad);
        EXPECT_NE(check.message.find("longer than an hour"), std::string::npos) << check.message;
    }
}

TEST(ReplayFile, AReplayOfAnotherVersionIsRefusedSayingSo) {
    const auto recorded = test::RecordGame({.stage = 1, .seed = 2});
    ASSERT_TRUE(recorded);
    Replay other = recorded->replay;
    other.gameVersion = "0.9.0";
    const ReplayCheck check = CheckReplay(WriteReplay(other));
    EXPECT_EQ(check.status, ReplayCheck::Status::OtherVersion);
    EXPECT_NE(check.message.find("0.9.0"), std::string::npos) << check.message;
}

TEST(ReplayFile, ClaimsThatDifferFromThePlayAreMismatches) {
    const auto recorded = test::RecordGame({.stage = 1, .seed = 6});
    ASSERT_TRUE(recorded);
    for (int change = 0; change < 4; ++change) {
        Replay edited = recorded->replay;
        if (change == 0) edited.outcome.score += 1000;
        if (change == 1) edited.seed ^= 1;
        if (change == 2) edited.outcome.digest ^= 1;
        if (change == 3) edited.tape.resize(edited.tape.size() / 2);
        const ReplayCheck check = CheckReplay(WriteReplay(edited));
        EXPECT_NE(check.status, ReplayCheck::Status::Match) << change;
    }
}

}  // namespace
}  // namespace pi

namespace pi {
namespace {

// A replay carries the record's nickname for the world table, plays the same game under any
// name, and never carries the device's online keys (a verified replay is public).
TEST(ReplayRecorder, CarriesTheNicknameWhichPlaysNoPartAndNeverTheOnlineKeys) {
    const auto recorded = test::RecordGame({.stage = 2,
                                            .seed = 11,
                                            .record = {{keys::NICK_NAME, std::string("똥싸개")},
                                                       {"ONLINE_RECOVERY_CODE", std::string("ABCDE-FGHJK-MNPQR-STVWX")},
                                                       {"ONLINE_SCORES", std::int32_t{1}}}});
    ASSERT_TRUE(recorded);
    int nicknames = 0;
    for (const StoreEntry& e : recorded->replay.entries) {
        EXPECT_NE(e.key.rfind("ONLINE_", 0), 0u) << e.key << " is in the replay";
        if (e.key == keys::NICK_NAME) nicknames += std::get<std::string>(e.value) == "똥싸개";
    }
    EXPECT_EQ(nicknames, 1);
    for (const std::string& name : {std::string("someone else"), std::string()}) {
        Replay renamed = recorded->replay;
        for (StoreEntry& e : renamed.entries)
            if (e.key == keys::NICK_NAME) e.value = name;
        const ReplayCheck check = CheckReplay(WriteReplay(renamed));
        EXPECT_EQ(check.status, ReplayCheck::Status::Match) << "renamed \"" << name << "\": " << check.message;
    }
}

}  // namespace
}  // namespace pi
