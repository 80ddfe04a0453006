#pragma once
// Every scene of the game by name, and the run-time settings scenes share.
#include <string>

#include "platform/engine/engine.h"

namespace pi {

struct SceneHooks {
    bool headless = false;  // no window: sound goes to the null device
    bool mute = false;
    bool bot = false;            // the autoplayer plays the game scene
    bool prepareScenes = false;  // a scene's pictures and sounds are made before it shows (scene_preparation.h)
};

/// Sets up what every scene relies on: the audio device, the button click sound, the bot flag.
void ConfigureRuntime(Engine& engine, const SceneHooks& hooks);
/// Switches the autoplayer on or off (scripts: "bot on|off").
void SetBot(Engine& engine, bool on);
/// Registers every scene with the scene manager.
void RegisterScenes(SceneManager& scenes);
/// The scene the application opens on.
std::string FirstScene(const SceneManager& scenes);

}  // namespace pi
