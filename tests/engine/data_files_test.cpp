/*
 * Checks where data files are looked for and which copy wins when several folders hold the same
 * relative path. Temporary folders are filled with small files, one folder is named through an
 * environment variable and another is added at run time, then the folder list and single lookups
 * are compared with them. The variable's name comes from the app identity in force, so a scoped
 * identity is set before each lookup that depends on it. Environment variables belong to the whole
 * process, so each test unsets its own at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/engine/data_files.h"
#include "tests/storage/store_test_util.h"
#include "tests/support/other_identity.h"

namespace pi {
namespace {

TEST(DataFilesTest, TheEnvironmentsFolderComesFirstThenAddedFoldersThenTheBuiltInOnes) {
    test::TempDir env, added;
    std::filesystem::create_directories(env / "fonts/a");
    std::filesystem::create_directories(added / "fonts/a");
    test::WriteBytes(env / "fonts/a/only-env.ttf", "x");
    test::WriteBytes(env / "fonts/a/both.ttf", "x");
    test::WriteBytes(added / "fonts/a/both.ttf", "x");
    test::WriteBytes(added / "fonts/a/only-added.ttf", "x");
    std::filesystem::create_directories(env / "fonts/a/folder.ttf");  // a folder is no file

    const test::ScopedAppIdentity identity(test::TidePool());
    setenv("TIDEPOOL_DATA_DIR", env.path().c_str(), 1);
    AddDataSearchDir(added.path());
    const std::vector<std::string> dirs = DataSearchDirs();
    // The indexing below needs two entries; asking for a third also proves that built-in folders
    // follow the two made here.
    ASSERT_GE(dirs.size(), 3u);
    EXPECT_EQ(dirs[0], env.path());
    EXPECT_EQ(dirs[1], added.path());

    EXPECT_EQ(FindDataFile("fonts/a/both.ttf"), env / "fonts/a/both.ttf");
    EXPECT_EQ(FindDataFile("fonts/a/only-env.ttf"), env / "fonts/a/only-env.ttf");
    EXPECT_EQ(FindDataFile("fonts/a/only-added.ttf"), added / "fonts/a/only-added.ttf");
    EXPECT_EQ(FindDataFile("fonts/a/folder.ttf"), "");
    EXPECT_EQ(FindDataFile("fonts/a/missing.ttf"), "");
    // Messages about a missing file name where it was looked for first.
    EXPECT_EQ(DataFilePath("fonts/a/missing.ttf"), env / "fonts/a/missing.ttf");

    // The variable is read again at each call: once unset, the added folder moves to the front and
    // both.ttf, found in env until now, resolves to the other copy.
    unsetenv("TIDEPOOL_DATA_DIR");
    EXPECT_EQ(DataSearchDirs().front(), added.path());
    EXPECT_EQ(FindDataFile("fonts/a/both.ttf"), added / "fonts/a/both.ttf");
}

// The folder variable is the identity's own: another game's, or the defaults', is not read,
// and an identity without one reads none.
TEST(DataFilesTest, OnlyTheIdentitysOwnVariableNamesAFolder) {
    test::TempDir ours, theirs;
    const std::string defaultVariable = AppIdentity{}.dataDirVariable;
    ASSERT_FALSE(defaultVariable.empty());
    // Were the two names equal, the second setenv would overwrite the first and the checks could
    // not tell the folders apart.
    ASSERT_NE(defaultVariable, test::TidePool().dataDirVariable);
    setenv("TIDEPOOL_DATA_DIR", ours.path().c_str(), 1);
    setenv(defaultVariable.c_str(), theirs.path().c_str(), 1);
    const auto has = [](const std::vector<std::string>& dirs, const std::string& dir) {
        return std::find(dirs.begin(), dirs.end(), dir) != dirs.end();
    };
    {
        const test::ScopedAppIdentity identity(test::TidePool());
        const std::vector<std::string> dirs = DataSearchDirs();
        EXPECT_EQ(dirs.front(), ours.path());
        EXPECT_FALSE(has(dirs, theirs.path()));
    }
    EXPECT_EQ(DataSearchDirs().front(), theirs.path());  // the defaults' variable, once the identity is gone
    {
        AppIdentity silent = test::TidePool();
        // Both variables are still set here, so an empty name must neither fall back to the
        // defaults' variable nor keep the previous identity's.
        silent.dataDirVariable.clear();
        const test::ScopedAppIdentity identity(silent);
        const std::vector<std::string> dirs = DataSearchDirs();
        EXPECT_FALSE(has(dirs, ours.path()));
        EXPECT_FALSE(has(dirs, theirs.path()));
    }
    unsetenv("TIDEPOOL_DATA_DIR");
    unsetenv(defaultVariable.c_str());
}

}  // namespace
}  // namespace pi
