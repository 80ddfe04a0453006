/*
 * Records what the game asks of the display in one process-wide state and passes to SDL only what
 * the device allows. A full-screen request reaches the window only if SetDeviceFullscreen(true)
 * and AttachWindow came before SetResolution.
 */
#include "platform/render/screen.h"

#include <SDL.h>

#include <string>

#include "platform/engine/log.h"

namespace pi {
namespace {
struct ScreenState {
    SleepTimeout sleep = SleepTimeout::SystemSetting;
    int width = 1080, height = 1920;
    bool fullscreen = false;
    bool deviceFullscreen = false;
    // Not owned: attach null before the window is destroyed, or a later request uses a dangling
    // pointer.
    SDL_Window* window = nullptr;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

void Screen::SetSleepTimeout(SleepTimeout timeout) {
    State().sleep = timeout;
    // The wish is recorded even without SDL's video subsystem, but SDL hears of it only if video
    // is already up.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (timeout == SleepTimeout::NeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

SleepTimeout Screen::sleepTimeout() { return State().sleep; }

void Screen::SetResolution(int width, int height, bool fullscreen) {
    ScreenState& s = State();
    // Repeating the current request does nothing, so it neither logs again nor touches the window.
    if (s.width == width && s.height == height && s.fullscreen == fullscreen) return;
    s.width = width;
    s.height = height;
    s.fullscreen = fullscreen;
    if (!s.deviceFullscreen) {
        Log::Write("Screen: " + std::to_string(width) + "x" + std::to_string(height) +
                   (fullscreen ? " full screen" : "") + " asked for; the desktop window keeps its size");
        return;
    }
    if (s.window) SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
bool Screen::fullscreen() { return State().fullscreen; }
void Screen::SetDeviceFullscreen(bool allowed) { State().deviceFullscreen = allowed; }
void Screen::AttachWindow(SDL_Window* window) { State().window = window; }

}  // namespace pi
