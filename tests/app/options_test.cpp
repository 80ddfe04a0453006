#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace pi {
namespace {

TEST(OptionsTest, RunModesAndValuesParse) {
    std::string error;
    auto o = ParseOptions({"--headless", "--scene", "GameScene", "--seed", "7", "--store", "/tmp/x.db", "--platform",
                           "android", "--mute", "--bot", "--window", "720x1280", "--script", "s.txt"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->mute && o->bot && o->androidPlatform);
    EXPECT_EQ(o->scene, "GameScene");
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->storePath, "/tmp/x.db");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->scriptPath, "s.txt");

    o = ParseOptions({"--store", "p.db", "prefs", "set", "NICK_NAME", "string", "--bot"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, Options::Command::Prefs);
    EXPECT_EQ(o->prefsArgs, (std::vector<std::string>{"set", "NICK_NAME", "string", "--bot"}));

    o = ParseOptions({"--ad-reward", "2.5", "--ad-fill", "0.5", "--headless"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_DOUBLE_EQ(o->ads.rewardAmount, 2.5);
    EXPECT_DOUBLE_EQ(o->ads.fillRate, 0.5);

    o = ParseOptions({"balance", "--games", "5", "--stage", "3"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, Options::Command::Balance);
    EXPECT_EQ(o->games, 5);
    EXPECT_EQ(o->stage, 3);
}

TEST(OptionsTest, BadCommandLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"}, {"--seed", "-1"}, {"--seed", "x"}, {"--window", "540"}, {"--window", "10x10"},
        {"--platform", "ios"}, {"--frobnicate"}, {"prefs"}, {"--seconds", "0"}, {"balance", "--games", "0"}, {"--ad-fill", "2"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace pi
