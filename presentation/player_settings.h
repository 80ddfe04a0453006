#pragma once
// The player's settings that hold on every screen: music and effects loudness,
// vibration, the left-handed layout and reduced flashing, kept in the record under keys
// of their own, and the menu's music toggle ("PLAY_SOUND"), which silences music
// everywhere as volume 0 does.
#include "platform/engine/engine.h"

namespace pi {

struct PlayerSettings {
    static constexpr float kVolumeStep = 0.1f;

    float musicVolume = 1.0f;    // 0..1
    float effectsVolume = 1.0f;  // 0..1
    bool vibration = true;
    bool leftHanded = false;      // the shoot button on the left, the joystick on the right
    bool reduceFlashing = false;  // no flashes or blinks; the music show without sparkle
    bool musicOn = true;          // the menu's toggle

    /// The settings in the record (absent keys: full volume, vibration on, right-handed,
    /// flashing as drawn, music on; volumes out of 0..1 are clamped).
    static PlayerSettings Load();
    /// Writes the five keys of the settings in one batch ("PLAY_SOUND" is the toggle's own).
    void Save() const;
    /// The music loudness that sounds: 0 while the toggle is off.
    float AudibleMusic() const { return musicOn ? musicVolume : 0.0f; }
};

/// Gives the engine's sound the loudness of `settings` and makes them the ones in force.
void ApplyPlayerSettings(Engine& engine, const PlayerSettings& settings);
/// The settings in force: those last applied (every scene applies the stored ones as it
/// opens, the settings panel each change), so a frame can read them without the record.
const PlayerSettings& CurrentPlayerSettings();
/// Reads the settings from the record and applies them (every scene does at its start).
void ApplyStoredPlayerSettings(Engine& engine);
/// A short vibration for a hit, unless the player switched vibration off.
void VibrateForHit(Engine& engine);

}  // namespace pi
