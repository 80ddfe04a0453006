/*
 * Compares two game outcomes field by field, as text. One table pairs each field's name with a
 * function that prints it; FirstDifference walks the table and reports the first pair of texts
 * that disagree, so the same text serves both the comparison and the message.
 */
#include "server/outcome_difference.h"

#include <array>
#include <cstdio>

#include "game/replay_file.h"

namespace pi::server {
namespace {

// Sixteen digits and the terminating zero fill the 17 bytes exactly.
std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}
// Nine significant digits tell any two different finite floats apart, so the text hides no
// difference.
std::string Lives(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

struct Field {
    const char* name;
    std::string (*show)(const GameOutcome&);
};
// The array's size must match its rows: with a row too few, the last `show` would be null and
// FirstDifference would call it.
constexpr std::array<Field, 8> kFields = {{
    {"result", [](const GameOutcome& o) { return std::string(ResultName(o.result)); }},
    {"score", [](const GameOutcome& o) { return std::to_string(o.score); }},
    {"coins", [](const GameOutcome& o) { return std::to_string(o.coins); }},
    {"lives", [](const GameOutcome& o) { return Lives(o.lives); }},
    {"parts", [](const GameOutcome& o) { return std::to_string(o.parts); }},
    {"stage", [](const GameOutcome& o) { return std::to_string(o.stage); }},
    {"frames", [](const GameOutcome& o) { return std::to_string(o.frames); }},
    {"digest", [](const GameOutcome& o) { return Hex(o.digest); }},
}};

}  // namespace

std::string FirstDifference(const GameOutcome& claimed, const GameOutcome& played) {
    for (const Field& f : kFields) {
        const std::string a = f.show(claimed), b = f.show(played);
        if (a != b) return std::string(f.name).append(": claimed ").append(a).append(", played ").append(b);
    }
    return "";
}

}  // namespace pi::server
