/*
 * Moves the settings between the record and one in-memory copy that frames can read cheaply.
 * Saving and applying are separate: Save does not change what is in force, and ApplyPlayerSettings
 * does not write the record, so a lasting change needs both.
 */
#include "presentation/player_settings.h"

#include <algorithm>
#include <cmath>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"

namespace pi {
namespace {

constexpr double kHitVibrationSeconds = 0.12;
constexpr float kHitVibrationStrength = 0.6f;

PlayerSettings& InForce() {
    // Holds the struct's defaults until settings are first applied.
    static PlayerSettings settings;
    return settings;
}

float ReadVolume(const KeyValueStore& prefs, const char* key) {
    if (!prefs.HasKey(key)) return 1.0f;
    const float v = prefs.GetFloat(key);
    // NaN is tested first because clamp would pass it through. A stored 1.7 becomes 1, and -0.2
    // becomes 0.
    return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

PlayerSettings PlayerSettings::Load() {
    const KeyValueStore& prefs = Prefs();
    PlayerSettings s;
    s.musicVolume = ReadVolume(prefs, keys::MUSIC_VOLUME);
    s.effectsVolume = ReadVolume(prefs, keys::EFFECTS_VOLUME);
    // A missing key means on here and for musicOn, but off for the two settings between them. Any
    // stored value except 1 means off.
    s.vibration = !prefs.HasKey(keys::VIBRATION) || prefs.GetInt(keys::VIBRATION) == 1;
    s.leftHanded = prefs.HasKey(keys::LEFT_HANDED) && prefs.GetInt(keys::LEFT_HANDED) == 1;
    s.reduceFlashing = prefs.HasKey(keys::REDUCE_FLASHING) && prefs.GetInt(keys::REDUCE_FLASHING) == 1;
    s.musicOn = !prefs.HasKey(keys::PLAY_SOUND) || prefs.GetInt(keys::PLAY_SOUND) == 1;
    return s;
}

void PlayerSettings::Save() const {
    KeyValueStore& prefs = Prefs();
    prefs.Batch([&] {
        prefs.SetFloat(keys::MUSIC_VOLUME, musicVolume);
        prefs.SetFloat(keys::EFFECTS_VOLUME, effectsVolume);
        prefs.SetInt(keys::VIBRATION, vibration ? 1 : 0);
        prefs.SetInt(keys::LEFT_HANDED, leftHanded ? 1 : 0);
        prefs.SetInt(keys::REDUCE_FLASHING, reduceFlashing ? 1 : 0);
    });
}

void ApplyPlayerSettings(Engine& engine, const PlayerSettings& settings) {
    InForce() = settings;
    // The raw music volume stays in the settings; the sound gets 0 while the toggle is off.
    engine.System<AudioSystem>().SetVolumes(settings.AudibleMusic(), settings.effectsVolume);
}

const PlayerSettings& CurrentPlayerSettings() { return InForce(); }

void ApplyStoredPlayerSettings(Engine& engine) { ApplyPlayerSettings(engine, PlayerSettings::Load()); }

void VibrateForHit(Engine& engine) {
    // Reads the record at each hit, not the settings in force.
    if (PlayerSettings::Load().vibration) engine.System<Input>().Vibrate(kHitVibrationSeconds, kHitVibrationStrength);
}

}  // namespace pi
