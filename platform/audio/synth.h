#pragma once
// The effect synthesiser: an effect is a few layers (a tone or filtered noise with
// a pitch sweep and an envelope) summed and normalised into mono 16-bit PCM. The
// length is known from the layers alone, so the null device never renders.
#include <cstdint>
#include <vector>

namespace pi {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// One layer of an effect. Noise is low-passed at `freq`, so its sweep moves the colour.
struct SynthLayer {
    double start = 0;     // seconds from the clip's start
    double length = 0.1;  // seconds
    Wave wave = Wave::Sine;
    double freq = 440;        // Hz at the start
    double freqEnd = 0;       // Hz at the end (exponential sweep); 0 keeps `freq`
    double amp = 0.5;         // relative loudness among the layers
    double attack = 0.004;    // seconds of linear rise
    double decay = 0;         // time constant in seconds of the fall after the attack; 0 holds
    double release = 0.01;    // seconds of linear fade before the end, so nothing clicks
    double vibratoHz = 0;     // pitch wobble
    double vibratoDepth = 0;  // in semitones
    double tremoloHz = 0;     // loudness wobble
    double tremoloDepth = 0;  // 0..1
    double duty = 0.5;        // square wave: fraction of the period that is high
    double highpass = 0;      // Hz; removes rumble below it (0: off)
    unsigned seed = 1;        // noise generator seed
};

struct EffectRecipe {
    std::vector<SynthLayer> layers;
    double peak = 0.8;     // the loudest sample after normalising, of full scale
    double minLength = 0;  // seconds; silence pads the clip to it (an even loop)
};

/// Seconds until the last layer ends (at least minLength).
double RecipeLength(const EffectRecipe& recipe);
/// Renders the effect as mono samples at `sampleRate`, normalised to its peak.
std::vector<std::int16_t> RenderRecipe(const EffectRecipe& recipe, int sampleRate);

}  // namespace pi
