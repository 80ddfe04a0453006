/*
 * Renders small effect recipes to 16-bit samples and checks their length, loudness, pitch and
 * repeatability, then checks the bytes of a WAV file made from samples. The expected numbers
 * follow from the recipe and the sample rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/synth.h"
#include "platform/audio/wav.h"

namespace pi {
namespace {

// Largest absolute sample in [from, to), with the end cut to the buffer's size. An empty range
// gives 0, so check the size before taking 0 as silence.
int Peak(const std::vector<std::int16_t>& pcm, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, pcm.size()); ++i) peak = std::max(peak, std::abs(int(pcm[i])));
    return peak;
}

TEST(Synth, LengthIsTheLastLayerEndOrThePadding) {
    // The layers end at 0.3 and 0.25, so the shorter one decides the length.
    EffectRecipe r{{{.start = 0.1, .length = 0.2}, {.start = 0.0, .length = 0.25}}};
    EXPECT_DOUBLE_EQ(RecipeLength(r), 0.3);
    r.minLength = 0.5;
    EXPECT_DOUBLE_EQ(RecipeLength(r), 0.5);
}

TEST(Synth, RendersTheLengthNormalisedToThePeakWithSilenceOutsideTheLayers) {
    EffectRecipe r{{{.start = 0.1, .length = 0.1, .wave = Wave::Square, .freq = 500, .amp = 3.0}}, 0.5};
    r.minLength = 0.3;
    const auto pcm = RenderRecipe(r, 10000);
    // 0.3 s at 10000 a second; the layer fills samples 1000 to 2000.
    ASSERT_EQ(pcm.size(), 3000u);
    EXPECT_NEAR(Peak(pcm), 0.5 * 32767, 2);  // loud layer scaled down, never clipped
    EXPECT_EQ(Peak(pcm, 0, 1000), 0);        // before the layer
    EXPECT_EQ(Peak(pcm, 2000), 0);           // the padding
}

TEST(Synth, SineHasItsPitch) {
    EffectRecipe r{{{.length = 1.0, .freq = 1000, .attack = 0, .release = 0}}};
    const auto pcm = RenderRecipe(r, 48000);
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.size(); ++i) crossings += (pcm[i - 1] < 0) != (pcm[i] < 0);
    // A sine changes sign twice a cycle, so 1000 cycles give about 2000.
    EXPECT_NEAR(crossings, 2000, 4);
}

TEST(Synth, NoiseIsTheSameForTheSameSeedAndDiffersForAnother) {
    EffectRecipe a{{{.length = 0.05, .wave = Wave::Noise, .freq = 3000, .seed = 1}}};
    EffectRecipe b = a;
    b.layers[0].seed = 2;
    EXPECT_EQ(RenderRecipe(a, 22050), RenderRecipe(a, 22050));
    EXPECT_NE(RenderRecipe(a, 22050), RenderRecipe(b, 22050));
}

TEST(Wav, HeaderDescribesMono16BitPcm) {
    const auto wav = EncodeWav({1, -2, 3}, 22050);
    // A 44-byte header and three samples of two bytes.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[4], 36 + 6);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1);  // channels
    EXPECT_EQ(wav[24] | wav[25] << 8, 22050);
    EXPECT_EQ(wav[34], 16);  // bits
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(wav[40], 6);
    EXPECT_EQ(wav[46], 0xFE);  // -2, little-endian
    EXPECT_EQ(wav[47], 0xFF);
}

}  // namespace
}  // namespace pi
