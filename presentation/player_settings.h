#pragma once
// The player's settings that hold on every screen: music and effects loudness and
// vibration, kept in the record under keys of their own, and the menu's music toggle
// ("PLAY_SOUND"), which silences music everywhere as volume 0 does.
#include "platform/engine/engine.h"

namespace pi {

struct PlayerSettings {
    static constexpr float kVolumeStep = 0.1f;

    float musicVolume = 1.0f;    // 0..1
    float effectsVolume = 1.0f;  // 0..1
    bool vibration = true;
    bool musicOn = true;  // the menu's toggle

    /// The settings in the record (absent keys: full volume, vibration on, music on;
    /// volumes out of 0..1 are clamped).
    static PlayerSettings Load();
    /// Writes the three keys of the settings in one batch ("PLAY_SOUND" is the toggle's own).
    void Save() const;
    /// The music loudness that sounds: 0 while the toggle is off.
    float AudibleMusic() const { return musicOn ? musicVolume : 0.0f; }
};

/// Gives the engine's sound the loudness of `settings`.
void ApplyPlayerSettings(Engine& engine, const PlayerSettings& settings);
/// Reads the settings from the record and applies them (every scene does at its start).
void ApplyStoredPlayerSettings(Engine& engine);
/// A short vibration for a hit, unless the player switched vibration off.
void VibrateForHit(Engine& engine);

}  // namespace pi
