// The game's effect sounds as synthesiser recipes. Pitches are MIDI keys through
// Hz() so that the jingles read as notes (60 = C4, 72 = C5, 84 = C6, 96 = C7).
#include "content/sound/sound_effects.h"

#include <array>
#include <cmath>

namespace pi {
namespace {

// Key 69 is A4 at 440 Hz and 12 keys double the pitch: Hz(81) is 880. Dividing by 12.0 keeps the
// fraction; with whole numbers Hz(88) would be 880 instead of about 1318.5.
double Hz(int key) { return 440.0 * std::exp2((key - 69) / 12.0); }

// The recipes are tables, a layer of sound a line.
// clang-format off

// Bonus pick-up: a two-note bell chime going up a fifth.
EffectRecipe Score() {
    // The inner braces are the layer list. Fields must be named in the order the layer declares
    // them, and those left out keep their defaults. Key 95 is 7 semitones above 88, the fifth, and
    // 107 doubles it an octave higher at a quarter of its level.
    return {{
        {.start = 0.00, .length = 0.25, .wave = Wave::Triangle, .freq = Hz(88), .amp = 0.6, .decay = 0.08},
        {.start = 0.07, .length = 0.35, .wave = Wave::Triangle, .freq = Hz(95), .amp = 0.6, .decay = 0.12},
        {.start = 0.07, .length = 0.30, .wave = Wave::Sine, .freq = Hz(107), .amp = 0.15, .decay = 0.06},
    }};
}

// Coin: the short-long square ding of a coin box.
EffectRecipe Coin() {
    // The second note starts at 0.07, exactly where the first ends, so the two never sound
    // together. The trailing 0.5 fills the recipe's next member by position, so it depends on the
    // member order.
    return {{
        {.start = 0.00, .length = 0.07, .wave = Wave::Square, .freq = Hz(83), .amp = 0.35, .release = 0.005},
        {.start = 0.07, .length = 0.40, .wave = Wave::Square, .freq = Hz(88), .amp = 0.35, .decay = 0.15},
    }, 0.5};
}

// Music note: a sparkling arpeggio up two octaves with a twinkle on top.
EffectRecipe MagicItem() {
    EffectRecipe r;
    // C, E and G in two neighbouring octaves. The loop below counts to 6, so a changed list needs
    // a changed bound.
    const int keys[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) {
        // Notes start 0.045 s apart but last 0.30 s, so they pile up into a chord; the last one
        // starts at 0.225.
        const double start = i * 0.045;
        r.layers.push_back({.start = start, .length = 0.30, .wave = Wave::Triangle, .freq = Hz(keys[i]), .amp = 0.4,
                            .decay = 0.1});
        // Adding 12 keys doubles the frequency: a faint overtone at a quarter of the main note's
        // level.
        r.layers.push_back({.start = start, .length = 0.25, .wave = Wave::Sine, .freq = Hz(keys[i] + 12), .amp = 0.1,
                            .decay = 0.08, .vibratoHz = 7, .vibratoDepth = 0.3});
    }
    // 0.27 is 6 x 0.045, the place of a seventh note, so the twinkle carries on the run's rhythm.
    // It ends last, at 0.67 s.
    r.layers.push_back({.start = 0.27, .length = 0.40, .wave = Wave::Sine, .freq = Hz(108), .amp = 0.15,
                        .decay = 0.15, .tremoloHz = 18, .tremoloDepth = 0.8});
    return r;
}

// Umbrella up or away: a rising whoosh of air ending in a soft fabric pop.
EffectRecipe Other() {
    // The pop starts at 0.20, before the whoosh ends at 0.28, so that no gap opens between them.
    return {{
        {.start = 0.00, .length = 0.28, .wave = Wave::Noise, .freq = 600, .freqEnd = 4000, .amp = 0.6,
         .attack = 0.09, .decay = 0.1, .highpass = 300},
        {.start = 0.00, .length = 0.06, .wave = Wave::Sine, .freq = 350, .freqEnd = 900, .amp = 0.4, .decay = 0.03},
        {.start = 0.20, .length = 0.09, .wave = Wave::Sine, .freq = 220, .freqEnd = 110, .amp = 0.6, .decay = 0.03},
    }};
}

// The chief wins: a sneering "nyah-nyah" (sol mi la sol mi) and a ha-ha-ha-ha.
EffectRecipe ChiefWin() {
    EffectRecipe r;
    struct N { double start, length; int key; };
    // Start, length and key. The first four notes stop 0.02 s before the next begins (0.00 + 0.18,
    // then 0.20), which keeps the syllables apart; the last ends at 1.02.
    const N taunt[] = {{0.00, 0.18, 79}, {0.20, 0.18, 76}, {0.40, 0.12, 81}, {0.54, 0.18, 79}, {0.74, 0.28, 76}};
    // An end pitch of 0.97 times the start lets the note sag by about half a semitone, which gives
    // the sneer.
    for (const N& n : taunt)
        r.layers.push_back({.start = n.start, .length = n.length, .wave = Wave::Saw, .freq = Hz(n.key),
                            .freqEnd = Hz(n.key) * 0.97, .amp = 0.3, .attack = 0.01, .release = 0.03,
                            .vibratoHz = 6, .vibratoDepth = 0.25});
    // Four steps down by a semitone, from A4 to F sharp 4, written directly in Hz.
    const double laugh[] = {440, 415, 392, 370};
    for (int i = 0; i < 4; ++i) {
        // The laugh waits until 1.10, after the taunt's end at 1.02. Steps of 0.13 with 0.10 long
        // notes leave 0.03 s of silence between the "ha"s.
        const double start = 1.10 + i * 0.13;
        r.layers.push_back({.start = start, .length = 0.10, .wave = Wave::Square, .freq = laugh[i],
                            .freqEnd = laugh[i] * 0.9, .amp = 0.3, .attack = 0.01, .decay = 0.05, .duty = 0.3});
        // A breath of noise under each "ha". The seeds 11 to 14 differ, so the bursts do not share
        // one seed.
        r.layers.push_back({.start = start, .length = 0.08, .wave = Wave::Noise, .freq = 2500, .amp = 0.08,
                            .attack = 0.005, .decay = 0.03, .seed = 11u + i});
    }
    r.peak = 0.6;
    return r;
}

// The chief is destroyed: a blast with a falling, wobbling whine and crackles.
EffectRecipe ChiefDestroyed() {
    // The whine starts 0.15 s after the blast and outlasts it, ending at 1.45 against 1.20, so its
    // fall is heard alone at the end.
    EffectRecipe r{{
        {.start = 0.00, .length = 1.20, .wave = Wave::Noise, .freq = 5000, .freqEnd = 150, .amp = 1.0,
         .attack = 0.005, .decay = 0.35, .release = 0.1},
        {.start = 0.00, .length = 0.50, .wave = Wave::Sine, .freq = 120, .freqEnd = 40, .amp = 0.8, .decay = 0.15},
        {.start = 0.15, .length = 1.30, .wave = Wave::Square, .freq = 700, .freqEnd = 70, .amp = 0.25,
         .attack = 0.02, .decay = 0.6, .release = 0.1, .vibratoHz = 9, .vibratoDepth = 0.5},
    }, 0.85};
    // Uneven gaps of 0.18, 0.17 and 0.18 s. The last crackle ends at 0.99, still within the blast.
    const double crackles[] = {0.40, 0.58, 0.75, 0.93};
    for (int i = 0; i < 4; ++i)
        r.layers.push_back({.start = crackles[i], .length = 0.06, .wave = Wave::Noise, .freq = 3000, .amp = 0.3,
                            .attack = 0.002, .decay = 0.02, .seed = 21u + i});
    return r;
}

// A needle hits the chief's body: a short thwack.
EffectRecipe NeedleHit() {
    // The three layers start together so that they fuse into one hit; the body tone falls an
    // octave, from 320 to 160 Hz, and lasts longest at 0.12 s.
    return {{
        {.start = 0.00, .length = 0.09, .wave = Wave::Noise, .freq = 3000, .freqEnd = 800, .amp = 0.6,
         .attack = 0.002, .decay = 0.03},
        {.start = 0.00, .length = 0.12, .wave = Wave::Sine, .freq = 320, .freqEnd = 160, .amp = 0.6, .attack = 0.002,
         .decay = 0.04},
        {.start = 0.00, .length = 0.06, .wave = Wave::Triangle, .freq = 600, .amp = 0.2, .attack = 0.002,
         .decay = 0.02},
    }};
}

// A needle hits the centre: a deep thump, a crack and a bright "ding" of triumph.
EffectRecipe NeedleHitCenter() {
    // Thump, crack and an upward chirp share the start at 0. The ding comes slightly later, G6 at
    // 0.03 and C7 at 0.08, so the noise does not cover its onset, and it rings on until 0.63.
    return {{
        {.start = 0.00, .length = 0.35, .wave = Wave::Sine, .freq = 200, .freqEnd = 45, .amp = 1.0, .attack = 0.002,
         .decay = 0.12},
        {.start = 0.00, .length = 0.18, .wave = Wave::Noise, .freq = 6000, .freqEnd = 500, .amp = 0.6,
         .attack = 0.002, .decay = 0.06},
        {.start = 0.00, .length = 0.15, .wave = Wave::Square, .freq = 400, .freqEnd = 800, .amp = 0.15,
         .decay = 0.06, .vibratoHz = 20, .vibratoDepth = 1},
        {.start = 0.03, .length = 0.55, .wave = Wave::Triangle, .freq = Hz(91), .amp = 0.35, .decay = 0.18},
        {.start = 0.08, .length = 0.55, .wave = Wave::Sine, .freq = Hz(96), .amp = 0.25, .decay = 0.2},
    }, 0.9};
}

// The hurricane: gusting wind that swells and dies away, with a faint whistle.
EffectRecipe Hurricane() {
    // Attacks of about a second make the wind swell instead of strike. The two noise layers have
    // different seeds and wobble rates (0.7 and 1.3 Hz), so their gusts do not move in step. The
    // whistle comes in last, at 0.4, and is gone by 2.4, before the wind ends at 2.8.
    return {{
        {.start = 0.0, .length = 2.8, .wave = Wave::Noise, .freq = 400, .freqEnd = 1400, .amp = 0.8, .attack = 1.1,
         .decay = 1.2, .release = 0.6, .vibratoHz = 0.7, .vibratoDepth = 6, .tremoloHz = 2.3, .tremoloDepth = 0.35,
         .highpass = 150, .seed = 3},
        {.start = 0.2, .length = 2.6, .wave = Wave::Noise, .freq = 1800, .freqEnd = 900, .amp = 0.35, .attack = 1.0,
         .decay = 1.0, .release = 0.5, .vibratoHz = 1.3, .vibratoDepth = 4, .highpass = 800, .seed = 4},
        {.start = 0.4, .length = 2.0, .wave = Wave::Sine, .freq = 700, .freqEnd = 1100, .amp = 0.06, .attack = 0.8,
         .decay = 0.8, .release = 0.5, .vibratoHz = 0.9, .vibratoDepth = 1.5},
    }, 0.7};
}

// The toilet: a clunk of the handle, rushing water, rising bubbles and a swirl away.
EffectRecipe Toilet() {
    // The clunk is over by 0.06, the water runs from 0.05 to 2.20, and the swirl from 1.60 to 2.10
    // lies inside it. The bubbles are added by the loop below.
    EffectRecipe r{{
        {.start = 0.00, .length = 0.05, .wave = Wave::Noise, .freq = 2000, .amp = 0.4, .attack = 0.002,
         .decay = 0.015, .seed = 5},
        {.start = 0.00, .length = 0.06, .wave = Wave::Sine, .freq = 150, .amp = 0.4, .attack = 0.002, .decay = 0.02},
        {.start = 0.05, .length = 2.15, .wave = Wave::Noise, .freq = 900, .freqEnd = 300, .amp = 0.7, .attack = 0.15,
         .decay = 0.9, .release = 0.4, .tremoloHz = 7, .tremoloDepth = 0.3, .highpass = 80, .seed = 6},
        {.start = 1.60, .length = 0.50, .wave = Wave::Sine, .freq = 600, .freqEnd = 180, .amp = 0.15, .decay = 0.2,
         .vibratoHz = 12, .vibratoDepth = 2},
    }};
    unsigned s = 7;  // a fixed little sequence, so every build gurgles the same
    for (int i = 0; i < 14; ++i) {
        // A linear congruential step; unsigned overflow wraps by definition, so the sequence is
        // repeatable.
        s = s * 1103515245u + 12345u;
        // Takes bits 16 to 30, since the low bits of such a generator repeat quickly, and scales
        // them to 0..1 inclusive. With 32-bit unsigned the first pick is 19564 / 32767, about
        // 0.597, which gives a bubble of 383 Hz.
        const double pick = ((s >> 16) & 0x7FFF) / 32767.0;
        const double freq = 180 + 340 * pick;
        // One pick sets pitch, delay and length together, so higher bubbles also come later in
        // their slot and last longer. The delay of at most 0.03 is below the 0.1 spacing, which
        // keeps them in order, and the last is over by 1.91, while the water still runs.
        r.layers.push_back({.start = 0.5 + i * 0.1 + 0.03 * pick, .length = 0.05 + 0.03 * pick, .wave = Wave::Sine,
                            .freq = freq, .freqEnd = freq * 1.8, .amp = 0.3, .attack = 0.004, .decay = 0.03});
    }
    return r;
}

// The result panel counting: four ticks, tick-tock, that loop evenly.
EffectRecipe ResultCount() {
    EffectRecipe r;
    // Four slots of 0.075 make 0.3. The last tick ends at 0.243, so without this minimum the loop
    // would restart early and the beat would limp.
    r.minLength = 0.3;
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.075;
        // Even ticks are C7 and odd ones G6. The count is even, so the high-low pattern continues
        // unbroken across the loop.
        r.layers.push_back({.start = start, .length = 0.018, .wave = Wave::Square, .freq = Hz(i % 2 ? 91 : 96),
                            .amp = 0.4, .attack = 0.001, .release = 0.006});
        r.layers.push_back({.start = start, .length = 0.010, .wave = Wave::Noise, .freq = 6000, .amp = 0.2,
                            .attack = 0.001, .release = 0.004, .seed = 31u + i});
    }
    r.peak = 0.6;
    return r;
}

// A purchase goes through: a drawer click and a bright "ka-ching".
EffectRecipe PurchaseOk() {
    // The short G6 starts as the click ends and leads into C7 at 0.12, a fourth higher. The G7
    // above that is the fifth, which brightens the ring without changing the chord.
    return {{
        {.start = 0.00, .length = 0.04, .wave = Wave::Noise, .freq = 4000, .amp = 0.5, .attack = 0.001,
         .decay = 0.01, .seed = 8},
        {.start = 0.05, .length = 0.12, .wave = Wave::Square, .freq = Hz(91), .amp = 0.25, .decay = 0.05},
        {.start = 0.12, .length = 0.55, .wave = Wave::Triangle, .freq = Hz(96), .amp = 0.45, .decay = 0.2,
         .tremoloHz = 14, .tremoloDepth = 0.3},
        {.start = 0.12, .length = 0.50, .wave = Wave::Sine, .freq = Hz(103), .amp = 0.15, .decay = 0.15},
    }};
}

// A purchase is refused: two low, sour buzzes.
EffectRecipe PurchaseFail() {
    // Each buzz pairs two tones about a semitone apart; 110 against 116.5 Hz beats 6.5 times a
    // second, and that roughness is the sourness. A gap of 0.04 s separates the buzzes, and the
    // second pair slides down.
    return {{
        {.start = 0.00, .length = 0.18, .wave = Wave::Square, .freq = 110, .amp = 0.4, .attack = 0.005,
         .release = 0.02, .highpass = 60},
        {.start = 0.00, .length = 0.18, .wave = Wave::Saw, .freq = 116.5, .amp = 0.35, .attack = 0.005,
         .release = 0.02, .highpass = 60},
        {.start = 0.22, .length = 0.28, .wave = Wave::Square, .freq = 104, .freqEnd = 98, .amp = 0.4,
         .attack = 0.005, .release = 0.04, .highpass = 60},
        {.start = 0.22, .length = 0.28, .wave = Wave::Saw, .freq = 110, .freqEnd = 103.5, .amp = 0.35,
         .attack = 0.005, .release = 0.04, .highpass = 60},
    }, 0.65};
}

// The player wins: a run up the C major chord and a shining held chord.
EffectRecipe Win() {
    EffectRecipe r;
    // C5, E5, G5, C6. Starts are 0.1 apart and notes 0.12 long, so neighbours overlap by 0.02 s,
    // the length of their release, and the run sounds joined.
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        r.layers.push_back({.start = i * 0.1, .length = 0.12, .wave = Wave::Square, .freq = Hz(run[i]), .amp = 0.3,
                            .release = 0.02, .duty = 0.25});
    r.layers.push_back({.start = 0, .length = 0.40, .wave = Wave::Triangle, .freq = Hz(48), .amp = 0.4, .decay = 0.3});
    // The held chord enters at 0.42, the moment the last run note ends (0.3 + 0.12). A change to
    // the run's timing has to move this start, and that of the C4 below, along with it.
    for (int key : {84, 88, 91})
        r.layers.push_back({.start = 0.42, .length = 0.75, .wave = Wave::Triangle, .freq = Hz(key), .amp = 0.3,
                            .decay = 0.5, .release = 0.1, .vibratoHz = 5.5, .vibratoDepth = 0.15});
    r.layers.push_back({.start = 0.42, .length = 0.75, .wave = Wave::Triangle, .freq = Hz(60), .amp = 0.35,
                        .decay = 0.5, .release = 0.1});
    // A trembling G7 that fades in the middle of the chord: it ends at 0.95, the chord at 1.17.
    r.layers.push_back({.start = 0.45, .length = 0.50, .wave = Wave::Sine, .freq = Hz(103), .amp = 0.1,
                        .decay = 0.2, .tremoloHz = 16, .tremoloDepth = 0.8});
    return r;
}

// The player loses: the sad trombone, "wah wah wah waaah".
EffectRecipe Lose() {
    EffectRecipe r;
    // G4, F sharp 4, F4: each "wah" a semitone lower. The slow attack of 0.04 shapes the "w".
    const int keys[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        r.layers.push_back({.start = i * 0.4, .length = 0.36, .wave = Wave::Saw, .freq = Hz(keys[i]), .amp = 0.35,
                            .attack = 0.04, .decay = 0.5, .release = 0.06});
    // 1.2 is 3 x 0.4, the next beat of the loop. The note begins on E4, one more step down, and
    // sinks to E flat while it wobbles.
    r.layers.push_back({.start = 1.2, .length = 0.9, .wave = Wave::Saw, .freq = Hz(64), .freqEnd = Hz(63), .amp = 0.35,
                        .attack = 0.04, .decay = 0.8, .release = 0.2, .vibratoHz = 5, .vibratoDepth = 0.4});
    // Key 52 is an octave below 64. It is given no end pitch, unlike the voice above it.
    r.layers.push_back({.start = 1.2, .length = 0.9, .wave = Wave::Sine, .freq = Hz(52), .amp = 0.25, .attack = 0.04,
                        .decay = 0.8, .release = 0.2});
    return r;
}

// A poop lands on the player: a wet splat and a falling "oof".
EffectRecipe PlayerHit() {
    // The falling square tone is the "oof" and outlasts the splat, 0.3 s against 0.14. The low
    // thud starts 0.02 s late, just after the wet attack.
    return {{
        {.start = 0.00, .length = 0.14, .wave = Wave::Noise, .freq = 900, .freqEnd = 200, .amp = 0.7,
         .attack = 0.002, .decay = 0.06},
        {.start = 0.00, .length = 0.3, .wave = Wave::Square, .freq = 330, .freqEnd = 140, .amp = 0.3,
         .attack = 0.005, .decay = 0.12, .release = 0.05, .highpass = 80},
        {.start = 0.02, .length = 0.22, .wave = Wave::Sine, .freq = 150, .freqEnd = 70, .amp = 0.6, .attack = 0.003,
         .decay = 0.1},
    }};
}

// A button press: a tiny, soft click.
EffectRecipe Click() {
    // The noise covers about the first third of the 0.035 s and gives the tap its edge; the
    // falling sine gives it body.
    return {{
        {.start = 0, .length = 0.035, .wave = Wave::Sine, .freq = 1500, .freqEnd = 900, .amp = 0.6, .attack = 0.001,
         .decay = 0.012, .release = 0.005},
        {.start = 0, .length = 0.012, .wave = Wave::Noise, .freq = 5000, .amp = 0.2, .attack = 0.001,
         .release = 0.004, .seed = 9},
    }, 0.5};
}

// A needle leaves the hand: a quick airy "fwip" with a bright, rising tone in it.
EffectRecipe Shot() {
    return {{
        {.start = 0.00, .length = 0.16, .wave = Wave::Noise, .freq = 1800, .freqEnd = 7000, .amp = 0.45,
         .attack = 0.004, .decay = 0.06, .highpass = 900, .seed = 21},
        {.start = 0.00, .length = 0.13, .wave = Wave::Triangle, .freq = Hz(76), .freqEnd = Hz(96), .amp = 0.45,
         .attack = 0.003, .decay = 0.05, .release = 0.02},
        {.start = 0.01, .length = 0.08, .wave = Wave::Sine, .freq = 420, .freqEnd = 260, .amp = 0.35, .attack = 0.002,
         .decay = 0.03},
    }, 0.6};
}

// A shot asked for before the gauge is full: a short, dull double "bup-bup", low and
// soft, unlike the shot and unlike a hit.
EffectRecipe NotReady() {
    return {{
        {.start = 0.00, .length = 0.07, .wave = Wave::Square, .freq = 196, .amp = 0.35, .attack = 0.003,
         .release = 0.02, .duty = 0.35, .highpass = 90},
        {.start = 0.10, .length = 0.09, .wave = Wave::Square, .freq = 165, .amp = 0.35, .attack = 0.003,
         .release = 0.03, .duty = 0.35, .highpass = 90},
        {.start = 0.00, .length = 0.19, .wave = Wave::Sine, .freq = 98, .amp = 0.25, .attack = 0.003, .decay = 0.08},
    }, 0.45};
}

// clang-format on

}  // namespace

std::span<const EffectSource> EffectSounds() {
    static const std::array<EffectSource, 19> kEffects = {{
        {"sfx_score", Score},
        {"sfx_coin", Coin},
        {"sfx_magic_item", MagicItem},
        {"sfx_other", Other},
        {"sfx_chief_win", ChiefWin},
        {"sfx_chief_destroyed", ChiefDestroyed},
        {"sfx_needle_hit", NeedleHit},
        {"sfx_needle_hit_center", NeedleHitCenter},
        {"sfx_hurricane", Hurricane},
        {"sfx_toilet", Toilet},
        {"sfx_result_count", ResultCount},
        {"sfx_purchase_ok", PurchaseOk},
        {"sfx_purchase_fail", PurchaseFail},
        {"sfx_win", Win},
        {"sfx_lose", Lose},
        {"sfx_click", Click},
        {"sfx_player_hit", PlayerHit},
        {"sfx_shot", Shot},
        {"sfx_not_ready", NotReady},
    }};
    return kEffects;
}

}  // namespace pi
