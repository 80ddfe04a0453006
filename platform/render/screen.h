#pragma once
// The device screen as the game asks for it: never dimming, and the portrait
// resolution. On a desktop the window keeps the size the player gave it; the
// request is recorded and logged.
struct SDL_Window;

namespace pi {

enum class SleepTimeout { SystemSetting, NeverSleep };

class Screen {
public:
    /// Keeps the display awake (NeverSleep) or leaves it to the system.
    static void SetSleepTimeout(SleepTimeout timeout);
    static SleepTimeout sleepTimeout();
    /// Asks for a display mode; full screen is applied where the device runs full screen
    /// (see SetDeviceFullscreen), the canvas is always 1080 x 1920.
    static void SetResolution(int width, int height, bool fullscreen);
    static int width();
    static int height();
    static bool fullscreen();
    /// Whether a full-screen request may take over the window (true when running as a phone).
    static void SetDeviceFullscreen(bool allowed);
    /// The window full-screen requests apply to (null: none).
    static void AttachWindow(SDL_Window* window);
};

}  // namespace pi
