/*
 * Turns a recipe of layers into one clip of 16-bit samples. RenderRecipe sizes a float buffer from
 * RecipeLength, lets RenderLayer add each layer into it in turn, then scales the whole mix by its
 * loudest sample. Because that scaling comes last, the layers' amplitudes set their balance, not
 * the final level. Nothing is kept between calls and the noise is seeded from the recipe, so equal
 * input gives equal output.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pi {

double RecipeLength(const EffectRecipe& recipe) {
    double end = recipe.minLength;
    for (const SynthLayer& l : recipe.layers) end = std::max(end, l.start + l.length);
    return end;
}

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Band-limits the jump of a saw or square at phase 0 (polyBLEP), so high notes
// do not fold back as out-of-tune whistles.
double Blep(double t, double dt) {
    // The correction covers one sample on each side of the jump: -1 at t = 0 rising to 0 at t =
    // dt, and 0 at 1 - dt rising towards 1 at the wrap. A saw at phase 0 is thus -1 - (-1) = 0,
    // the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Adds one layer into `out` (float samples).
void RenderLayer(const SynthLayer& l, int sampleRate, std::vector<float>& out) {
    const double sr = sampleRate;
    const auto first = static_cast<std::size_t>(std::lround(l.start * sr));
    const auto count = static_cast<std::size_t>(std::lround(l.length * sr));
    // Log of the end-to-start ratio, so exp(sweep * u) runs from 1 to freqEnd / freq: 440 to 880
    // Hz passes 622 Hz halfway.
    const double sweep = l.freqEnd > 0 ? std::log(l.freqEnd / l.freq) : 0.0;
    const double hpCoef = l.highpass > 0 ? 1 - std::exp(-kTwoPi * l.highpass / sr) : 0.0;
    double phase = 0, hpState = 0, lp1 = 0, lp2 = 0;
    std::uint32_t noise = l.seed * 2654435761u + 12345u;
    // Start and length are rounded apart, so their sum can pass the buffer by a sample: 1.5 + 1.5
    // samples gives 2 + 2 against a total of 3.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = i / sr;
        const double u = t / l.length;
        double f = l.freq * std::exp(sweep * u);
        if (l.vibratoDepth > 0) f *= std::exp2(l.vibratoDepth / 12 * std::sin(kTwoPi * l.vibratoHz * t));

        double env = l.attack > 0 ? std::min(1.0, t / l.attack) : 1.0;
        if (l.decay > 0 && t > l.attack) env *= std::exp(-(t - l.attack) / l.decay);
        const double left = l.length - t;
        if (l.release > 0 && left < l.release) env *= std::max(0.0, left / l.release);
        if (l.tremoloDepth > 0) env *= 1 - l.tremoloDepth * 0.5 * (1 + std::sin(kTwoPi * l.tremoloHz * t));

        double s = 0;
        switch (l.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            case Wave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
            case Wave::Square: {
                const double dt = f / sr;
                s = (phase < l.duty ? 1 : -1) + Blep(phase, dt) - Blep(std::fmod(phase + 1 - l.duty, 1.0), dt);
                break;
            }
            case Wave::Saw: s = 2 * phase - 1 - Blep(phase, f / sr); break;
            case Wave::Noise: {
                noise = noise * 1664525u + 1013904223u;
                const double white = (noise >> 8) * (2.0 / 16777216.0) - 1.0;
                const double a = 1 - std::exp(-kTwoPi * std::min(f, 0.45 * sr) / sr);
                lp1 += a * (white - lp1);
                lp2 += a * (lp1 - lp2);
                s = lp2 * std::min(6.0, std::sqrt((2 - a) / a));  // keep the loudness as the colour darkens
                break;
            }
        }
        if (hpCoef > 0) {
            hpState += hpCoef * (s - hpState);
            s -= hpState;
        }
        out[first + i] += static_cast<float>(l.amp * env * s);
        // The phase is accumulated rather than computed from t, so the wave stays continuous while
        // sweep and vibrato change f.
        phase += f / sr;
        phase -= std::floor(phase);
    }
}

}  // namespace

std::vector<std::int16_t> RenderRecipe(const EffectRecipe& recipe, int sampleRate) {
    const auto total = static_cast<std::size_t>(std::lround(RecipeLength(recipe) * sampleRate));
    std::vector<float> mix(total, 0.0f);
    for (const SynthLayer& l : recipe.layers) RenderLayer(l, sampleRate, mix);
    float loudest = 0;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    // A silent mix gets scale 0 instead of a division by zero.
    const double scale = loudest > 1e-9f ? recipe.peak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> pcm(total);
    for (std::size_t i = 0; i < total; ++i)
        pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
    return pcm;
}

}  // namespace pi
