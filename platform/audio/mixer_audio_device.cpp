/*
 * Sounds clips through SDL_mixer, with one music stream and a fixed set of effect channels. Play
 * loads a clip once, starts it and records a Voice; musicVoice_ and channelVoice_ say which voice
 * owns the stream or a channel, and a voice that lost its place counts as ended even while still
 * listed. Music may instead come from a folder of rendered files, and a tune whose file is absent
 * holds the stream silently until Tick finds it. Tick must therefore run regularly: it starts such
 * tunes, cuts off finished music and drops ended voices.
 */
#include "platform/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/audio/wav.h"
#include "platform/engine/data_files.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

// General MIDI soundfonts under a data folder (platform/engine/data_files.h), best first.
constexpr const char* kSoundFonts[] = {
    "sounds/sf2/TimGM6mb.sf2",
    "sounds/sf2/default-GM.sf2",
    "sounds/sf2/FluidR3_GM.sf2",
};

// FluidSynth reports a MIDI file as playing until its last voices have died away,
// seconds after the last note. A tune ends at its length, as on the null device;
// the stream is let ring this much longer for the release, then halted.
constexpr double kMusicTailSeconds = 1.5;

// Every voice clock is started, held and read with this one clock, so their times can be
// subtracted from each other.
double RealSeconds() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

std::string& RenderedMusicFolder() {
    static std::string folder;
    return folder;
}

std::string RenderedFile(const AudioClip& clip) { return RenderedMusicFolder() + "/" + clip.name + ".ogg"; }

// A tune of the rendered folder whose file has not come yet.
bool NotComeYet(const AudioClip& clip) {
    // A clip without data is not waited for; it goes on to Load, which logs the reason and fails.
    if (RenderedMusicFolder().empty() || !clip.isMusic() || !clip.hasData()) return false;
    // With an error code exists does not throw; a folder that cannot be read counts as a file that
    // has not come.
    std::error_code ec;
    return !std::filesystem::exists(RenderedFile(clip), ec);
}

// Scales 0..1 to the mixer's 0..128 and clamps anything outside, so 0.5 gives 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// Set this before Open, which chooses between Vorbis and MIDI support by whether the folder is
// empty. It is shared by the whole process, not kept per device.
void MixerAudioDevice::SetRenderedMusicFolder(std::string folder) { RenderedMusicFolder() = std::move(folder); }

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("audio: no audio device (") + SDL_GetError() + "); staying silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write(std::string("audio: SDL_mixer could not open the device (") + Mix_GetError() + "); staying silent");
        // No device object exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // From here on the destructor closes what was opened. Later failures cost only the music, so
    // they are logged and the device is still returned for effects.
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    Mix_AllocateChannels(kEffectChannels);
    if (!RenderedMusicFolder().empty()) {
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
            Log::Write(std::string("audio: no Vorbis support in SDL_mixer (") + Mix_GetError() +
                       "); music will not sound");
        return device;
    }
    if ((Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) == 0)
        Log::Write(std::string("audio: no MIDI support in SDL_mixer (") + Mix_GetError() + "); music will not sound");
    for (const char* file : kSoundFonts) {
        device->soundFont_ = FindDataFile(file);
        if (!device->soundFont_.empty()) break;
    }
    if (device->soundFont_.empty()) Log::Write("audio: no General MIDI soundfont found; music will not sound");
    else Mix_SetSoundFonts(device->soundFont_.c_str());
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback stops before the chunks and music it reads are freed, and both are freed before the
    // mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, loaded] : loaded_) {
        if (loaded.chunk) Mix_FreeChunk(loaded.chunk);
        if (loaded.music) Mix_FreeMusic(loaded.music);
    }
    loaded_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads a clip on its first request and returns the cached result afterwards. A failure is cached
// too, so it is logged once and not tried again on this device.
MixerAudioDevice::Loaded* MixerAudioDevice::Load(const ClipPtr& clip) {
    auto [it, fresh] = loaded_.try_emplace(clip.get());
    Loaded& l = it->second;
    if (!fresh) return l.failed ? nullptr : &l;
    // The cache is keyed by address; holding the clip keeps that address from being reused by
    // another clip, and keeps its MIDI bytes alive for the music opened over them.
    l.clip = clip;
    if (!clip->hasData()) {
        Log::Write("audio: clip \"" + clip->name + "\" has no sound data (built for the null device)");
    } else if (clip->isMusic() && !RenderedMusicFolder().empty()) {
        const std::string path = RenderedFile(*clip);
        l.music = Mix_LoadMUS(path.c_str());
        if (!l.music)
            Log::Write("audio: music \"" + clip->name + "\" did not load from " + path + " (" + Mix_GetError() + ")");
    } else if (clip->isMusic()) {
        // The stream reads the clip's own bytes without copying them; the final 1 below hands the
        // stream object to the mixer to free.
        SDL_RWops* rw = SDL_RWFromConstMem(clip->midi.data(), static_cast<int>(clip->midi.size()));
        l.music = Mix_LoadMUSType_RW(rw, MUS_MID, 1);
        if (!l.music) Log::Write("audio: music \"" + clip->name + "\" did not load (" + Mix_GetError() + ")");
    } else {
        // The first Samples call synthesises here. The WAV bytes can be local because the mixer
        // converts them into a chunk of its own.
        const std::vector<std::uint8_t> wav = EncodeWav(clip->Samples(), clip->sampleRate);
        l.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!l.chunk) Log::Write("audio: effect \"" + clip->name + "\" did not load (" + Mix_GetError() + ")");
    }
    l.failed = !l.music && !l.chunk;
    return l.failed ? nullptr : &l;
}

void MixerAudioDevice::Prepare(const ClipPtr& clip) {
    // Loading music here could cache a failure for a rendered file that has yet to come, and it
    // would then never play.
    if (clip && !clip->isMusic()) Load(clip);
}

VoiceId MixerAudioDevice::Play(const ClipPtr& clip, bool loop, float volume) {
    if (!clip) return 0;
    if (NotComeYet(*clip)) return PlayWhenItComes(clip, loop, volume);
    Loaded* l = Load(clip);
    if (!l) return 0;
    // Must run before the new sound starts: run after Mix_PlayMusic, it could halt the new tune on
    // account of the old voice being past its end.
    Tick();
    const VoiceId id = NewVoiceId();
    int channel = -1;
    if (l->music) {
        if (Mix_PlayMusic(l->music, loop ? -1 : 1) != 0) {
            Log::Write("audio: music \"" + clip->name + "\" did not start (" + Mix_GetError() + ")");
            return 0;
        }
        // There is one music stream, so at most one music voice may stay listed; this also drops a
        // tune still waiting for its file.
        std::erase_if(voices_, [](const Voice& v) { return v.channel < 0; });
        Log::Write("audio: music \"" + clip->name + "\" plays");
        musicVoice_ = id;
        musicVolume_ = volume;
        ApplyMusicVolume();
    } else {
        // The two loop counts differ: here 0 means play once with no repeats, while Mix_PlayMusic
        // takes 1 for a single play.
        channel = Mix_PlayChannel(-1, l->chunk, loop ? -1 : 0);
        // A channel outside 0..31 has no slot in channelVoice_, so a sound that landed there is
        // halted rather than left without an owner.
        if (channel < 0 || channel >= kEffectChannels) {
            Log::Write("audio: every effect channel is busy; \"" + clip->name + "\" not played");
            if (channel >= 0) Mix_HaltChannel(channel);
            return 0;
        }
        // A channel keeps the volume of its previous sound, so it is set on every start.
        Mix_Volume(channel, MixVolume(volume));
        channelVoice_[channel] = id;
    }
    voices_.push_back(Voice{id, channel, loop, clip->length, PlaybackClock{RealSeconds(), -1}, false});
    return id;
}

VoiceId MixerAudioDevice::PlayWhenItComes(const ClipPtr& clip, bool loop, float volume) {
    Tick();
    Mix_HaltMusic();  // starting music ends the voice that held the stream, as always
    std::erase_if(voices_, [](const Voice& v) { return v.channel < 0; });
    const VoiceId id = NewVoiceId();
    Log::Write("audio: music \"" + clip->name + "\" plays when its file comes");
    // The waiting voice owns the stream already, so Stop, Pause and SetVolume work on it before
    // anything sounds.
    musicVoice_ = id;
    musicVolume_ = volume;
    ApplyMusicVolume();
    voices_.push_back(Voice{id, -1, loop, clip->length, PlaybackClock{RealSeconds(), -1}, false, clip});
    return id;
}

void MixerAudioDevice::StartIfCome(Voice& v) {
    if (NotComeYet(*v.waitingFor)) return;
    // Cleared before loading, so the attempt is made once; on failure the voice gives up the
    // stream and Tick drops it in its final pass.
    const ClipPtr clip = std::exchange(v.waitingFor, nullptr);
    Loaded* l = Load(clip);
    if (!l || Mix_PlayMusic(l->music, v.loop ? -1 : 1) != 0) {
        if (l) Log::Write("audio: music \"" + clip->name + "\" did not start (" + Mix_GetError() + ")");
        musicVoice_ = 0;
        return;
    }
    Log::Write("audio: music \"" + clip->name + "\" plays");
    ApplyMusicVolume();
    // Read before the clock is replaced. The new clock leaves the wait out of the position, and
    // heldByPause is untouched, so HoldAll can still continue a voice it held while waiting.
    const bool paused = v.clock.paused();
    v.clock = PlaybackClock{RealSeconds(), -1};
    if (paused) {  // held while it waited: it comes in held
        Mix_PauseMusic();
        v.clock.Pause(RealSeconds());
    }
}

// Returns only a voice that still owns its stream or channel, so controlling a replaced voice
// cannot touch its successor.
const MixerAudioDevice::Voice* MixerAudioDevice::Find(VoiceId id) const {
    if (id == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == id) return Owns(v) ? &v : nullptr;
    return nullptr;
}

bool MixerAudioDevice::Owns(const Voice& v) const {
    return v.channel < 0 ? musicVoice_ == v.id : channelVoice_[v.channel] == v.id;
}

void MixerAudioDevice::Stop(VoiceId voice) {
    if (const Voice* v = Find(voice)) {
        if (v->channel < 0) {
            Mix_HaltMusic();
            musicVoice_ = 0;
        } else {
            Mix_HaltChannel(v->channel);
            channelVoice_[v->channel] = 0;
        }
    }
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void MixerAudioDevice::Pause(VoiceId voice) {
    // Besides ignoring other voices, this guarantees that the search below finds an entry.
    if (!IsPlaying(voice)) return;
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it->channel >= 0) Mix_Pause(it->channel);
    else if (!it->waitingFor) Mix_PauseMusic();
    it->clock.Pause(RealSeconds());
    it->heldByPause = false;  // paused on its own now
}

void MixerAudioDevice::Resume(VoiceId voice) {
    if (!IsPaused(voice)) return;
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it->channel >= 0) Mix_Resume(it->channel);
    else if (!it->waitingFor) Mix_ResumeMusic();
    it->clock.Resume(RealSeconds());
    it->heldByPause = false;
}

void MixerAudioDevice::HoldAll(bool held) {
    for (Voice& v : voices_) {
        if (!Owns(v)) continue;
        if (held && IsPlaying(v.id)) {
            Pause(v.id);
            // Set after Pause, which clears the mark. Voices paused on their own are not playing,
            // so they never get it, and a repeated hold leaves existing marks alone.
            v.heldByPause = true;
        } else if (!held && v.heldByPause) {
            Resume(v.id);  // clears the mark
        }
    }
}

bool MixerAudioDevice::Sounding(const Voice& v) {
    if (v.waitingFor) return true;  // it has the stream; its sound is on its way
    return v.channel < 0 ? Mix_PlayingMusic() != 0 : Mix_Playing(v.channel) != 0;  // paused ones included
}

bool MixerAudioDevice::Held(const Voice& v) {
    if (v.waitingFor) return v.clock.paused();
    return v.channel < 0 ? Mix_PausedMusic() != 0 : Mix_Paused(v.channel) != 0;
}

// Applies to unlooped music only; effects end when the mixer says so. With a length of 10 seconds,
// a tune stops reporting as playing at 10.0 and Tick halts it at 11.5.
bool MixerAudioDevice::PastEnd(const Voice& v, double extra) {
    return v.channel < 0 && !v.waitingFor && !v.loop && v.clock.Elapsed(RealSeconds()) >= v.length + extra;
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && Sounding(*v) && !Held(*v) && !PastEnd(*v, 0);
}

bool MixerAudioDevice::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && Sounding(*v) && Held(*v) && !PastEnd(*v, 0);
}

double MixerAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || v->waitingFor || !Sounding(*v) || PastEnd(*v, 0) || v->length <= 0) return 0;
    const double t = v->clock.Elapsed(RealSeconds());
    // With a length of 8 seconds and 19 elapsed, a looping voice is at 3.
    return v->loop ? std::fmod(t, v->length) : std::min(t, v->length);
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    const Voice* v = Find(voice);
    if (!v) return;
    // Music volume is remembered because it is combined with gain and mute on each change; an
    // effect's volume stays on its channel and the master volume scales it.
    if (v->channel < 0) {
        musicVolume_ = volume;
        ApplyMusicVolume();
    } else {
        Mix_Volume(v->channel, MixVolume(volume));
    }
}

void MixerAudioDevice::SetMuted(bool muted) {
    muted_ = muted;
    ApplyGains();
}

void MixerAudioDevice::SetGains(float music, float effects) {
    musicGain_ = std::clamp(music, 0.0f, 1.0f);
    effectsGain_ = std::clamp(effects, 0.0f, 1.0f);
    ApplyGains();
}

void MixerAudioDevice::ApplyGains() {
    Mix_MasterVolume(muted_ ? 0 : MixVolume(effectsGain_));  // the effect channels
    ApplyMusicVolume();
}

// Voice volume and gain multiply: 0.5 and 0.5 give 32 of 128. Muting leaves both stored, so
// unmuting restores them.
void MixerAudioDevice::ApplyMusicVolume() { Mix_VolumeMusic(muted_ ? 0 : MixVolume(musicVolume_ * musicGain_)); }

void MixerAudioDevice::Tick() {
    // StartIfCome must not add or remove voices while this loop holds references into the list;
    // removal waits for the last step, which also catches voices that lost the stream in the first
    // two.
    for (Voice& v : voices_)
        if (Owns(v) && v.waitingFor) StartIfCome(v);
    for (const Voice& v : voices_)
        if (Owns(v) && PastEnd(v, kMusicTailSeconds)) {
            Mix_HaltMusic();
            musicVoice_ = 0;
        }
    std::erase_if(voices_, [this](const Voice& v) { return !Owns(v) || !Sounding(v); });
}

}  // namespace pi
