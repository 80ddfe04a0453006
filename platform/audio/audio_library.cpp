/*
 * Keeps process-wide lists of tune texts and effect recipes, and turns them into clips on request.
 * Get looks in the library's own cache, then builds from the registered source and caches the
 * result, so replacing a source later does not change a clip already built.
 */
#include "platform/audio/audio_library.h"

#include "platform/audio/midi_writer.h"
#include "platform/audio/tune_parser.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

struct MusicSource {
    std::string name;
    std::string text;
};
struct EffectSource {
    std::string name;
    AudioLibrary::EffectSourceFn recipe;
};
struct Sources {
    std::vector<MusicSource> music;
    std::vector<EffectSource> effects;
};

// The lists are created on the first call, so registration during static initialisation also finds
// them ready.
Sources& Registered() {
    static Sources sources;
    return sources;
}

template <class List>
auto* Find(List& list, std::string_view name) {
    for (auto& entry : list)
        if (entry.name == name) return &entry;
    // The cast gives both returns the same pointer type, which auto needs to deduce one.
    return static_cast<typename List::value_type*>(nullptr);
}

}  // namespace

void AudioLibrary::AddMusic(std::string name, std::string_view tuneText) {
    if (MusicSource* m = Find(Registered().music, name)) m->text = std::string(tuneText);
    else Registered().music.push_back({std::move(name), std::string(tuneText)});
}

void AudioLibrary::AddEffect(std::string name, EffectSourceFn source) {
    if (EffectSource* e = Find(Registered().effects, name)) e->recipe = std::move(source);
    else Registered().effects.push_back({std::move(name), std::move(source)});
}

ClipPtr MakeMusicClip(std::string name, std::string_view tuneText) {
    TuneParseResult parsed = ParseTune(tuneText);
    if (!parsed.ok()) {
        Log::Write("audio: tune \"" + name + "\" does not parse: " + parsed.error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->kind = ClipKind::Music;
    clip->length = parsed.tune.LengthSeconds();
    clip->midi = WriteMidi(parsed.tune);
    return clip;
}

ClipPtr MakeEffectClip(std::string name, const EffectRecipe& recipe, bool withData, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->kind = ClipKind::Effect;
    clip->sampleRate = sampleRate;
    clip->length = RecipeLength(recipe);
    // The recipe is captured by copy because synthesis runs later, when the caller's recipe may be
    // gone; Get passes a temporary.
    if (withData) clip->synthesise = [recipe, sampleRate] { return RenderRecipe(recipe, sampleRate); };
    return clip;
}

ClipPtr AudioLibrary::Get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    ClipPtr clip;
    if (const MusicSource* m = Find(Registered().music, name)) clip = MakeMusicClip(std::string(name), m->text);
    // Runs even when a tune was found, so a name in both lists yields the effect.
    if (const EffectSource* e = Find(Registered().effects, name))
        clip = MakeEffectClip(std::string(name), e->recipe(), withData_);
    if (!clip) {
        // A registered tune that failed to parse has already been logged by MakeMusicClip.
        // Failures are not cached, so the next request tries again.
        if (!Has(name)) Log::Write("audio: no clip named \"" + std::string(name) + "\"");
        return nullptr;
    }
    cache_.emplace(std::string(name), clip);
    return clip;
}

void AudioLibrary::Preload() {
    for (std::string_view name : Names())
        if (ClipPtr clip = Get(name); clip && !clip->isMusic()) clip->Samples();
}

// The views point into the registered entries, so use them before registering more: a growing list
// may move its strings.
std::vector<std::string_view> AudioLibrary::Names() {
    std::vector<std::string_view> names;
    for (const MusicSource& m : Registered().music) names.push_back(m.name);
    for (const EffectSource& e : Registered().effects) names.push_back(e.name);
    return names;
}

bool AudioLibrary::Has(std::string_view name) {
    return Find(Registered().music, name) || Find(Registered().effects, name);
}

}  // namespace pi
