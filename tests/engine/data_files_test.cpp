/*
 * Checks the order in which data folders are searched, using two temporary trees that share one
 * file name and each hold one of their own. The folder from the environment variable wins, then
 * the folder added at run time, then at least one built-in folder. The test then removes the
 * variable and asks again, so lookups have to follow the current environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/data_files.h"
#include "tests/storage/store_test_util.h"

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

    // The last argument 1 replaces a value the variable may already have.
    setenv("POOPISLAND_DATA_DIR", env.path().c_str(), 1);
    AddDataSearchDir(added.path());
    const std::vector<std::string> dirs = DataSearchDirs();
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

    // The added folder stays registered, so it moves up to first place.
    unsetenv("POOPISLAND_DATA_DIR");
    EXPECT_EQ(DataSearchDirs().front(), added.path());
    EXPECT_EQ(FindDataFile("fonts/a/both.ttf"), added / "fonts/a/both.ttf");
}

}  // namespace
}  // namespace pi
