#pragma once
// Turns SDL events (keys, mouse, touch, game controllers, window focus and the app
// going to the background) into Input calls.
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/input/input.h"

namespace pi {

class SdlInput {
public:
    /// `toCanvas` maps window pixels to canvas pixels (letterboxing included).
    SdlInput(Input& input, std::function<Vec2(Vec2 windowPixels)> toCanvas, Vec2 windowSize);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Feeds one event; false when it asks the application to end (window closed).
    bool Handle(const SDL_Event& e);
    void SetWindowSize(Vec2 size) { windowSize_ = size; }

private:
    void OpenControllers();
    void OpenHaptic();
    void Rumble(double seconds, float strength);
    Input& input_;
    SDL_Haptic* haptic_ = nullptr;
    std::function<Vec2(Vec2)> toCanvas_;
    Vec2 windowSize_;
    bool mouseDown_ = false;
    std::vector<SDL_GameController*> controllers_;
};

/// Lower-case key name for an SDL key ("space", "escape", "left", "a", "back"...).
std::string KeyName(SDL_Keycode key);
/// True when `name` is what KeyName gives for some key (so a script's "key down NAME" can happen).
bool IsKeyName(const std::string& name);
/// The keys named by the game rather than by SDL ("space", "left", ... "back", the gamepad's "start").
std::vector<std::string> NamedKeys();

}  // namespace pi
