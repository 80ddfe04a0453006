// The log file: never written through a link or into what is not a regular file, never
// larger than its cap (one older part kept), and stored text in it bounded and escaped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.h"

namespace pi {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a named, writable string, and dir is
        // taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "pi-log-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Log::SetEcho(false);
    }
    void TearDown() override {
        // The log's settings are static and outlive the fixture, so they are put back before the
        // directory goes.
        Log::SetFile("");
        Log::SetEcho(true);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(LogFileTest, LinesAreAppendedToARegularFile) {
    const fs::path log = dir / "poopisland.log";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // log opens the file.
    std::ofstream(log) << "an earlier run\n";
    Log::SetFile(log.string());
    EXPECT_EQ(Log::FilePath(), log.string());
    Log::Write("first");
    Log::Write("second");
    EXPECT_EQ(ReadAll(log), "an earlier run\nfirst\nsecond\n");
}

TEST_F(LogFileTest, ALinkOrAPipeAtTheLogsPathIsNeverWrittenThrough) {
    const fs::path other = dir / "someone-elses.txt";
    std::ofstream(other) << "keep me\n";
    const fs::path link = dir / "linked.log", dangling = dir / "dangling.log", pipe = dir / "pipe.log";
    fs::create_symlink(other, link);
    // Opening this link for writing would create its target, which is why nowhere.txt is looked
    // for at the end.
    fs::create_symlink(dir / "nowhere.txt", dangling);
    // Opening a pipe for writing normally blocks until a reader comes, so a log that did so would
    // hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& path : {link, dangling, pipe}) {
        SCOPED_TRACE(path.string());
        Log::SetFile(path.string());
        EXPECT_EQ(Log::FilePath(), "");
        Log::Write("a line");
    }
    EXPECT_EQ(ReadAll(other), "keep me\n");
    EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(LogFileTest, AFullLogIsRenamedOnceAndANewOneBegun) {
    const fs::path log = dir / "poopisland.log";
    std::ofstream(log) << std::string(Log::kMaxFileBytes + 10, 'x') << "\n";  // a log already past its cap
    Log::SetFile(log.string());
    // The rename comes with SetFile, before any line is written. 10 bytes past the cap plus the
    // newline make 11.
    EXPECT_EQ(fs::file_size(dir / "poopisland.log.old"), Log::kMaxFileBytes + 11);
    const std::string line(1000, 'y');
    // 3000 lines of 1001 bytes are 3,003,000 bytes, enough to replace the oversized old part as
    // well.
    for (int i = 0; i < 3000; ++i) Log::Write(line);  // three times the cap
    EXPECT_LE(fs::file_size(log), Log::kMaxFileBytes);
    EXPECT_LE(fs::file_size(dir / "poopisland.log.old"), Log::kMaxFileBytes);
    EXPECT_EQ(ReadAll(log).substr(0, 1001), line + "\n");  // whole lines only
    Log::Write(std::string(3 * Log::kMaxFileBytes, 'z'));  // one line larger than the cap
    EXPECT_LE(fs::file_size(log), Log::kMaxFileBytes);
}

TEST(LogExcerptTest, StoredTextIsEscapedAndBounded) {
    // The limit counts bytes but a character is finished: each Hangul syllable takes 3 bytes in
    // UTF-8, so a limit of 4 falls inside the second one and 6 bytes are shown. The size in
    // brackets is that of the whole text.
    const struct {
        std::string text;
        std::size_t limit;
        std::string shown;
    } cases[] = {
        {"plain", 80, "plain"},
        {"a\nb\tc\\d\x1b[31m\x7f", 80, "a\\nb\\tc\\\\d\\x1b[31m\\x7f"},
        {std::string(10 << 20, 'a'), 8, "aaaaaaaa... (10485760 bytes)"},
        {"똥침왕", 4, "똥침... (9 bytes)"},  // never half a character
    };
    for (const auto& c : cases) EXPECT_EQ(Log::Excerpt(c.text, c.limit), c.shown);
}

}  // namespace
}  // namespace pi
