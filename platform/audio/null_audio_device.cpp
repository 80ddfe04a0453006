/*
 * Keeps a list of voice records and answers every question from the clock passed in, without
 * making a sound. Play adds a record. From then on its state is worked out on demand: Ended
 * compares the elapsed time with the clip length, and the queries build on that. Ended records
 * stay in the list until Tick erases them, so the methods must check Ended themselves rather than
 * trust that a voice is present.
 */
#include "platform/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/log.h"

namespace pi {

NullAudioDevice::NullAudioDevice(Clock clock) : clock_(std::move(clock)) {}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).Find(id)); }

// A clip without length counts as ended even when looping, which also keeps Position from dividing
// by zero in fmod. A paused voice is not ended, so Tick keeps it for a later Resume.
bool NullAudioDevice::Ended(const Voice& v, double now) const {
    if (v.length <= 0) return true;
    return !v.loop && !v.clock.paused() && v.clock.Elapsed(now) >= v.length;
}

VoiceId NullAudioDevice::Play(const ClipPtr& clip, bool loop, float volume) {
    if (!clip) return 0;
    const double now = clock_();
    // Forgets ended voices first; otherwise they would still count against the channel limit
    // below.
    Tick();
    if (clip->isMusic()) {
        std::erase_if(voices_, [](const Voice& v) { return v.music; });  // one music stream
    } else {
        // Paused effects count too: they keep their channel.
        const auto busy = std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.music; });
        if (busy >= kEffectChannels) {
            Log::Write("audio: every effect channel is busy; \"" + clip->name + "\" not played");
            return 0;
        }
    }
    const VoiceId id = NewVoiceId();
    voices_.push_back(Voice{id, clip->isMusic(), loop, clip->length, volume, PlaybackClock{now, -1}, false});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::Pause(VoiceId voice) {
    const double now = clock_();
    // An ended voice may still be listed, and pausing it would make Ended false and bring it back.
    if (Voice* v = Find(voice); v && !Ended(*v, now)) {
        v->clock.Pause(now);
        v->heldByPause = false;  // paused on its own now
    }
}

void NullAudioDevice::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->clock.Resume(clock_());
        v->heldByPause = false;
    }
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->clock.paused() && !Ended(*v, clock_());
}

bool NullAudioDevice::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->clock.paused();
}

double NullAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    const double now = clock_();
    if (!v || Ended(*v, now)) return 0;
    const double t = v->clock.Elapsed(now);
    // A 2 s loop that has run for 5 s is at 1 s.
    return v->loop ? std::fmod(t, v->length) : t;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void NullAudioDevice::SetGains(float, float) {}  // nothing sounds here

void NullAudioDevice::HoldAll(bool held) {
    const double now = clock_();
    for (Voice& v : voices_) {
        // Marks just the voices it pauses itself, so that releasing the hold leaves alone those
        // paused through Pause.
        if (held && !v.clock.paused() && !Ended(v, now)) {
            v.clock.Pause(now);
            v.heldByPause = true;
        } else if (!held && v.heldByPause) {
            v.clock.Resume(now);
            v.heldByPause = false;
        }
    }
}

void NullAudioDevice::Tick() {
    const double now = clock_();
    std::erase_if(voices_, [&](const Voice& v) { return Ended(v, now); });
}

}  // namespace pi
