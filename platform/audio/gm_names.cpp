// General MIDI names for the note format: the 128 melodic programs in program
// order, and the percussion sounds of channel 10 the tunes use.
#include <array>
#include <string_view>
#include <utility>

#include "platform/audio/tune_parser.h"

namespace pi {
namespace {

// An entry's position is its program number, counted from 0: "acoustic_grand_piano" is 0, "violin"
// is 40 and "gunshot" is 127. Inserting, dropping or moving a name therefore renumbers the entries
// after it and changes the instruments tunes sound with. The fixed size rejects a 129th name at
// compile time, but too few names would compile and leave empty ones at the end.
constexpr std::array<std::string_view, 128> kPrograms = {
    // clang-format off
    "acoustic_grand_piano", "bright_acoustic_piano", "electric_grand_piano", "honky_tonk_piano",
    "electric_piano_1", "electric_piano_2", "harpsichord", "clavinet",
    "celesta", "glockenspiel", "music_box", "vibraphone",
    "marimba", "xylophone", "tubular_bells", "dulcimer",
    "drawbar_organ", "percussive_organ", "rock_organ", "church_organ",
    "reed_organ", "accordion", "harmonica", "tango_accordion",
    "acoustic_guitar_nylon", "acoustic_guitar_steel", "electric_guitar_jazz", "electric_guitar_clean",
    "electric_guitar_muted", "overdriven_guitar", "distortion_guitar", "guitar_harmonics",
    "acoustic_bass", "electric_bass_finger", "electric_bass_pick", "fretless_bass",
    "slap_bass_1", "slap_bass_2", "synth_bass_1", "synth_bass_2",
    "violin", "viola", "cello", "contrabass",
    "tremolo_strings", "pizzicato_strings", "orchestral_harp", "timpani",
    "string_ensemble_1", "string_ensemble_2", "synth_strings_1", "synth_strings_2",
    "choir_aahs", "voice_oohs", "synth_voice", "orchestra_hit",
    "trumpet", "trombone", "tuba", "muted_trumpet",
    "french_horn", "brass_section", "synth_brass_1", "synth_brass_2",
    "soprano_sax", "alto_sax", "tenor_sax", "baritone_sax",
    "oboe", "english_horn", "bassoon", "clarinet",
    "piccolo", "flute", "recorder", "pan_flute",
    "blown_bottle", "shakuhachi", "whistle", "ocarina",
    "lead_square", "lead_sawtooth", "lead_calliope", "lead_chiff",
    "lead_charang", "lead_voice", "lead_fifths", "lead_bass_lead",
    "pad_new_age", "pad_warm", "pad_polysynth", "pad_choir",
    "pad_bowed", "pad_metallic", "pad_halo", "pad_sweep",
    "fx_rain", "fx_soundtrack", "fx_crystal", "fx_atmosphere",
    "fx_brightness", "fx_goblins", "fx_echoes", "fx_sci_fi",
    "sitar", "banjo", "shamisen", "koto",
    "kalimba", "bagpipe", "fiddle", "shanai",
    "tinkle_bell", "agogo", "steel_drums", "woodblock",
    "taiko_drum", "melodic_tom", "synth_drum", "reverse_cymbal",
    "guitar_fret_noise", "breath_noise", "seashore", "bird_tweet",
    "telephone_ring", "helicopter", "applause", "gunshot",
    // clang-format on
};

// Each sound carries its own key, so unlike in kPrograms the order has no meaning and entries may
// be moved. Keys run from 35 to 81 without gaps. A name must stay unique, since the lookup stops
// at the first match.
constexpr std::pair<std::string_view, int> kDrums[] = {
    {"kick2", 35},         {"kick", 36},          {"stick", 37},        {"snare", 38},        {"clap", 39},
    {"snare2", 40},        {"tom_floor", 41},     {"hat", 42},          {"tom_floor_hi", 43}, {"pedal_hat", 44},
    {"tom_low", 45},       {"ohat", 46},          {"tom_mid", 47},      {"tom_mid_hi", 48},   {"crash", 49},
    {"tom_hi", 50},        {"ride", 51},          {"china", 52},        {"ride_bell", 53},    {"tambourine", 54},
    {"splash", 55},        {"cowbell", 56},       {"crash2", 57},       {"vibraslap", 58},    {"ride2", 59},
    {"bongo_hi", 60},      {"bongo_lo", 61},      {"conga_mute", 62},   {"conga_hi", 63},     {"conga_lo", 64},
    {"timbale_hi", 65},    {"timbale_lo", 66},    {"agogo_hi", 67},     {"agogo_lo", 68},     {"cabasa", 69},
    {"maracas", 70},       {"whistle_short", 71}, {"whistle_long", 72}, {"guiro_short", 73},  {"guiro_long", 74},
    {"claves", 75},        {"block_hi", 76},      {"block_lo", 77},     {"cuica_mute", 78},   {"cuica_open", 79},
    {"triangle_mute", 80}, {"triangle", 81},
};

}  // namespace

// Returns a program number from 0 to 127, found by an exact, case-sensitive comparison with the
// names in turn. Test the result for being negative, not for zero, because 0 is the piano.
int GmProgram(std::string_view name) {
    for (std::size_t i = 0; i < kPrograms.size(); ++i)
        if (kPrograms[i] == name) return static_cast<int>(i);
    // Lies outside the program range; WriteMidi likewise takes a negative program to mean that no
    // program change is written.
    return -1;
}

// Gives the key stored beside the name, not its place in the table: "kick" is the second entry and
// yields 36.
int GmDrumKey(std::string_view name) {
    for (const auto& [drum, key] : kDrums)
        if (drum == name) return key;
    return -1;
}

}  // namespace pi
