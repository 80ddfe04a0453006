#pragma once
// The catalogue of the game's clips by stable name. Music (composed in tunes/):
//   bgm_game_0, bgm_game_1, tune_pattern_2 .. tune_pattern_7, tune_lullaby,
//   bgm_menu, bgm_story
// Effects (made by the synthesiser in sound_effects.cpp):
//   sfx_score, sfx_coin, sfx_magic_item, sfx_other, sfx_chief_win,
//   sfx_chief_destroyed, sfx_needle_hit, sfx_needle_hit_center, sfx_hurricane,
//   sfx_toilet, sfx_result_count (loops seamlessly), sfx_purchase_ok,
//   sfx_purchase_fail, sfx_win, sfx_lose, sfx_click
// Each clip is built on its first request and cached.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace pi {

class AudioLibrary {
public:
    /// `withData` false builds effects with their length only (for the null device).
    explicit AudioLibrary(bool withData = true) : withData_(withData) {}

    /// The clip called `name`, built on first request and cached; null, with a log line, when unknown.
    ClipPtr Get(std::string_view name);
    /// Builds every clip now, so that no frame pays for it later.
    void Preload();
    bool withData() const { return withData_; }

    /// Every name of the catalogue: music first, then effects.
    static std::vector<std::string_view> Names();
    /// True when the catalogue has a clip of that name.
    static bool Has(std::string_view name);

private:
    bool withData_;
    std::map<std::string, ClipPtr, std::less<>> cache_;
};

/// A music clip from note-format text (see tune_parser.h); null, with a log line, when it does not parse.
ClipPtr MakeMusicClip(std::string name, std::string_view tuneText);
/// An effect clip from a recipe; PCM at `sampleRate` only when `withData`.
ClipPtr MakeEffectClip(std::string name, const EffectRecipe& recipe, bool withData, int sampleRate = 44100);

}  // namespace pi
