// The replays kept beside the record: the last twenty games and the best one, listed
// oldest first, with a file that is no replay listed as such.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay_files.h"

namespace pi {
namespace {
namespace fs = std::filesystem;

// Gives each test its own temporary root, with the replay folder's path derived from a record that
// is never created.
class ReplayFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer; `pattern` then
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "pi-replays-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Only the path is worked out here. The folder does not exist yet, which the last test
        // relies on.
        folder = ReplayFolder((root / "progress.db").string());
    }
    void TearDown() override { fs::remove_all(root); }

    // Only time and score vary. The starting level is 4 while the outcome's stage is 5, so the
    // "s4" in the file names cannot come from outcome.stage.
    static Replay Game(std::int64_t when, int score) {
        Replay r;
        r.gameVersion = GameVersion();
        r.recordedAt = when;
        r.entries = {{"POOPOO_GAMELEVEL", std::int32_t{4}}};
        r.outcome = {
            .result = 1, .score = score, .coins = 3, .lives = 2, .parts = 4, .stage = 5, .frames = 120, .digest = 9};
        r.tape = {0x77};  // 120 frames of 1/60 s
        return r;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory order is unspecified. Sorted, the dated names run oldest to newest and the
        // best one comes last, as digits sort before letters.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    std::string folder;
};

TEST_F(ReplayFilesTest, KeepsTheLastTwentyAndTheBestScore) {
    const std::int64_t start = 1800000000;  // 2027-01-15 08:00:00 UTC
    int best = 0;
    for (int i = 0; i < 23; ++i) {
        // Scatters the scores without repeats: 0, 37, 74, 10, 47, 84 and so on. The top score, 97,
        // comes at i = 19, so later and lower games must not displace it.
        const int score = (i * 37) % 101;
        best = std::max(best, score);
        std::string error;
        EXPECT_FALSE(KeepReplay(folder, Game(start + i, score), error).empty()) << error;
    }
    const std::vector<std::string> names = Files();
    ASSERT_EQ(names.size(), kKeptReplays + 1);
    // Of the games at seconds 0 to 22, the twenty kept are 3 to 22.
    EXPECT_EQ(names.front(), "20270115-080003-s4.pireplay") << "the three oldest are gone";
    EXPECT_EQ(names[kKeptReplays - 1], "20270115-080022-s4.pireplay");
    EXPECT_EQ(names.back(), kBestReplayName);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadReplayBytes(folder + "/" + kBestReplayName, bytes, error)) << error;
    ReplayReadError readError;
    const auto kept = ReadReplay(bytes, readError);
    ASSERT_TRUE(kept) << readError.message;
    EXPECT_EQ(kept->outcome.score, best);
}

TEST_F(ReplayFilesTest, TwoGamesInOneSecondKeepBothAndTheListSaysWhatEachIs) {
    std::string error;
    EXPECT_EQ(KeepReplay(folder, Game(1800000000, 10), error), "20270115-080000-s4.pireplay");
    // Same second and level, so the name gets "-2" instead of overwriting the first file.
    EXPECT_EQ(KeepReplay(folder, Game(1800000000, 5), error), "20270115-080000-s4-2.pireplay");
    std::ofstream(folder + "/broken.pireplay") << "not a replay";
    std::ostringstream out, err;
    // A file that cannot be read is reported in the list and does not change the exit code.
    EXPECT_EQ(ListReplays(folder, out, err), 0);
    const std::string list = out.str();
    // The last column is the length in seconds: 120 frames at 60 a second make 2.0.
    EXPECT_NE(list.find("20270115-080000-s4.pireplay       2027-01-15 08:00:00      4  won             10         2.0"),
              std::string::npos)
        << list;
    EXPECT_NE(list.find("broken.pireplay  (cannot be played: not a Poop Island replay)"), std::string::npos) << list;
    EXPECT_NE(list.find("best.pireplay"), std::string::npos) << list;
}

TEST_F(ReplayFilesTest, AMissingFolderHasNoReplaysAndAFileInItsPlaceIsRefused) {
    std::ostringstream out, err;
    EXPECT_EQ(ListReplays(folder, out, err), 0);
    EXPECT_NE(out.str().find("no replays yet"), std::string::npos);
    // Puts a plain file where the folder belongs, so it can be neither listed nor filled.
    std::ofstream(folder) << "x";
    EXPECT_EQ(ListReplays(folder, out, err), 2);
    std::string error;
    EXPECT_TRUE(KeepReplay(folder, Game(1800000000, 1), error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pi
