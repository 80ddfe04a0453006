// The window is titled with the name of the game the engine was given.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/window_output.h"
#include "tests/support/other_identity.h"

namespace pi {
namespace {

TEST(WindowTitleTest, AWindowIsTitledWithTheIdentitysName) {
    EXPECT_EQ(WindowConfig{}.title, AppIdentity{}.name);
    const test::ScopedAppIdentity identity(test::TidePool());
    const WindowConfig config{.width = 90, .height = 160, .vsync = false, .backend = WindowBackend::Software};
    EXPECT_EQ(config.title, "Tide Pool 2");
    {
        const std::unique_ptr<WindowOutput> output = WindowOutput::Open(config);  // SDL's dummy video driver
        ASSERT_NE(output, nullptr) << SDL_GetError();
        EXPECT_EQ(std::string(SDL_GetWindowTitle(output->window())), "Tide Pool 2");
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace pi
