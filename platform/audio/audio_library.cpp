#include "platform/audio/audio_library.h"

#include "platform/audio/midi_writer.h"
#include "platform/audio/sound_effects.h"
#include "platform/audio/tune_parser.h"
#include "platform/audio/tunes/tunes.h"
#include "platform/engine/log.h"

namespace pi {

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
    if (withData) clip->pcm = RenderRecipe(recipe, sampleRate);
    return clip;
}

ClipPtr AudioLibrary::Get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    ClipPtr clip;
    for (const TuneSource& t : ComposedTunes())
        if (t.name == name) clip = MakeMusicClip(std::string(name), t.text);
    for (const EffectSource& e : EffectSounds())
        if (e.name == name) clip = MakeEffectClip(std::string(name), e.recipe(), withData_);
    if (!clip) {
        if (!Has(name)) Log::Write("audio: no clip named \"" + std::string(name) + "\"");
        return nullptr;
    }
    cache_.emplace(std::string(name), clip);
    return clip;
}

void AudioLibrary::Preload() {
    for (std::string_view name : Names()) Get(name);
}

std::vector<std::string_view> AudioLibrary::Names() {
    std::vector<std::string_view> names;
    for (const TuneSource& t : ComposedTunes()) names.push_back(t.name);
    for (const EffectSource& e : EffectSounds()) names.push_back(e.name);
    return names;
}

bool AudioLibrary::Has(std::string_view name) {
    for (const TuneSource& t : ComposedTunes())
        if (t.name == name) return true;
    for (const EffectSource& e : EffectSounds())
        if (e.name == name) return true;
    return false;
}

}  // namespace pi
