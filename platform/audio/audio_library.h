#pragma once
// Clips by stable name. The application registers its sources at start, music as
// note-format text (tune_parser.h) and effects as synthesiser recipes (synth.h); each
// library builds a clip on its first request and caches it; an effect's samples wait
// for its first play.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace pi {

class AudioLibrary {
public:
    using EffectSourceFn = std::function<EffectRecipe()>;

    /// Registers (or replaces) the music clip `name`, composed as note-format text.
    /// Process-wide; register before the clip is first requested (main thread, at start).
    static void AddMusic(std::string name, std::string_view tuneText);
    /// Registers (or replaces) the effect clip `name`, made from the recipe `source` returns.
    static void AddEffect(std::string name, EffectSourceFn source);

    /// `withData` false builds effects with their length only (for the null device).
    explicit AudioLibrary(bool withData = true) : withData_(withData) {}

    /// The clip called `name`, built on first request and cached; null, with a log line, when unknown.
    ClipPtr Get(std::string_view name);
    /// Builds every clip now and synthesises every effect, so that no frame pays for it later.
    void Preload();
    bool withData() const { return withData_; }

    /// Every registered name: music first, then effects, each in the order registered.
    static std::vector<std::string_view> Names();
    /// True when a clip of that name is registered.
    static bool Has(std::string_view name);

private:
    bool withData_;
    std::map<std::string, ClipPtr, std::less<>> cache_;
};

/// A music clip from note-format text (see tune_parser.h); null, with a log line, when it does not parse.
ClipPtr MakeMusicClip(std::string name, std::string_view tuneText);
/// An effect clip from a recipe, its length worked out now; when `withData`, its PCM at
/// `sampleRate` is synthesised on the clip's first Samples() (a device's first play of it).
ClipPtr MakeEffectClip(std::string name, const EffectRecipe& recipe, bool withData, int sampleRate = 44100);

}  // namespace pi
