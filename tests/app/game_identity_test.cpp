// The game gives the engine its name, its folders and its reward at start: the same
// window title, record folder, data folder variable, page object and ad reward as ever.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/help_text.h"
#include "app/options.h"
#include "platform/engine/app_identity.h"
#include "platform/engine/data_files.h"
#include "platform/render/window_output.h"
#include "platform/storage/key_value_store.h"
#include "tests/storage/store_test_util.h"

namespace pi {
namespace {

// Sets (or, for null, unsets) an environment variable for a scope, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The content registered at start (as the game's own start-up does first) gave the engine the game's identity.
TEST(GameIdentityTest, TheEngineShowsAndFilesTheGameByItsOwnNames) {
    const AppIdentity& app = CurrentAppIdentity();
    EXPECT_EQ(app.name, "Poop Island");
    EXPECT_EQ(app.organisation, "PoopIsland");
    EXPECT_EQ(app.folder, "poopisland");
    EXPECT_EQ(app.dataDirVariable, "POOPISLAND_DATA_DIR");
    EXPECT_EQ(app.pageObject, "poopisland");
    EXPECT_EQ(WindowConfig{}.title, "Poop Island");

    test::TempDir dir;
    const std::string home = dir / "home";
    {
        const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        const ScopedEnv homeVar("HOME", home.c_str());
        EXPECT_EQ(DefaultStorePath(), home + "/.local/share/poopisland/progress.db");
    }
    const ScopedEnv data("POOPISLAND_DATA_DIR", dir.path().c_str());
    EXPECT_EQ(DataSearchDirs().front(), dir.path());
}

TEST(GameIdentityTest, ARewardedAdGrantsAVaccineAndTheHelpSaysSo) {
    std::string error;
    const auto o = ParseOptions({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ads.rewardType, "vaccine");
    EXPECT_EQ(o->ads.rewardAmount, 1.0);
    const std::string help = HelpText("");
    EXPECT_NE(help.find("vaccines a rewarded ad grants (default 1; 2.5 rounds to 2)"), std::string::npos) << help;
    EXPECT_NE(help.find("reward type the rewarded ad reports (default vaccine)"), std::string::npos) << help;
}

}  // namespace
}  // namespace pi
