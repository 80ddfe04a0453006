/*
 * Reads the JSON body of a save copy and checks it before anything is kept. ReadSaveCopy goes from
 * the cheapest test to the finest: total size, syntax, the top-level fields, then each entry in
 * turn, whose value goes to ValueProblem. Accepted entries are rebuilt into a new array, so the
 * result holds only what was checked.
 */
#include "server/save_copy.h"

#include <cmath>
#include <limits>
#include <set>

namespace pi::server {
namespace {

using json = nlohmann::json;

// Checks one entry's value against its type; the reason when it does not fit.
std::optional<std::string> ValueProblem(const std::string& type, const json& value) {
    if (type == "int") {
        // The test is on how the number was written: 1.0 is parsed as a floating value and refused
        // here.
        if (!value.is_number_integer()) return "an int entry's value must be a whole number";
        // Large values are held unsigned, and reading one as int64 would wrap:
        // 18446744073709551615 would become -1 and seem to fit. So each form is compared in its
        // own type.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                              : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) return "an int entry's value is outside 32 bits";
        return std::nullopt;
    }
    if (type == "float") {
        // Whole numbers pass too: 3 is a good float value.
        if (!value.is_number()) return "a float entry's value must be a number";
        const double v = value.get<double>();
        // FLT_MAX and half a step more: what still rounds to a float rather than to infinity.
        constexpr double kFloatOverflow = 0x1.ffffffp127;
        // The limit lies halfway between FLT_MAX and 2^128, and a tie rounds to infinity, hence >=
        // and not >.
        if (!std::isfinite(v) || std::fabs(v) >= kFloatOverflow)
            return "a float entry's value is outside a float's range";
        return std::nullopt;
    }
    if (type == "string") {
        if (!value.is_string()) return "a string entry's value must be a string";
        if (value.get_ref<const std::string&>().size() > kMaxCopyStringBytes)
            return "a string entry is longer than " + std::to_string(kMaxCopyStringBytes) + " bytes";
        return std::nullopt;
    }
    return "an entry's type must be int, float or string";
}

}  // namespace

// The first rule broken sets `reason` and ends the reading with no copy, even if earlier entries
// were good. On success `reason` is left untouched.
std::optional<SaveCopy> ReadSaveCopy(std::string_view body, std::string& reason) {
    // The comma expression assigns `reason` first and then yields nullopt as the value returned;
    // the refusals below use the same form.
    if (body.size() > kMaxCopyBytes) return reason = "the copy is over 64 KiB", std::nullopt;
    // The parser refuses text that is not valid UTF-8 as well as malformed JSON.
    const json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return reason = "the body is not a JSON object", std::nullopt;
    // A missing field becomes a JSON null, which fails the type test that follows, so absent and
    // mistyped fields get the same answer. The contains test is needed because [] on a const
    // object must not be given an absent key.
    const auto field = [&](const char* name) { return doc.contains(name) ? doc[name] : json(); };
    if (const json f = field("format"); !f.is_number_integer() || f.get<std::int64_t>() != 1)
        return reason = "format must be 1", std::nullopt;
    const json version = field("game_version");
    if (!version.is_string() || version.get_ref<const std::string&>().empty() ||
        version.get_ref<const std::string&>().size() > 32)
        return reason = "game_version must be the game's version text", std::nullopt;
    const json client = field("client_version");
    // What passes lies in 0..2^63-1, so the int64 read into the copy below cannot wrap.
    if (!client.is_number_integer() || (!client.is_number_unsigned() && client.get<std::int64_t>() < 0) ||
        (client.is_number_unsigned() && client.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()))
        return reason = "client_version must be a whole number from 0", std::nullopt;
    const json entries = field("entries");
    if (!entries.is_array()) return reason = "entries must be an array", std::nullopt;
    if (entries.size() > kMaxCopyEntries)
        return reason = "a copy holds at most " + std::to_string(kMaxCopyEntries) + " entries", std::nullopt;
    SaveCopy copy{version.get<std::string>(), client.get<std::int64_t>(), json::array()};
    std::set<std::string> keys;
    for (const json& e : entries) {
        if (!e.is_object() || !e.contains("key") || !e.contains("type") || !e.contains("value"))
            return reason = "each entry must be an object with key, type and value", std::nullopt;
        if (!e["key"].is_string() || !e["type"].is_string())
            return reason = "an entry's key and type must be strings", std::nullopt;
        const std::string key = e["key"].get<std::string>(), type = e["type"].get<std::string>();
        if (key.empty() || key.size() > kMaxCopyKeyBytes)
            return reason = "an entry's key must be 1 to 64 bytes", std::nullopt;
        if (key.rfind("ONLINE_", 0) == 0)
            return reason = "a copy never holds the device's online keys (" + key + ")", std::nullopt;
        // insert reports false in `second` when the key is already there, so a repeat is refused
        // rather than one value silently winning.
        if (!keys.insert(key).second) return reason = "the key " + key + " is in the copy twice", std::nullopt;
        if (auto problem = ValueProblem(type, e["value"])) return reason = *problem + " (" + key + ")", std::nullopt;
        // Only these three members are carried over: anything else an entry held is dropped, and
        // the order of entries is kept.
        copy.entries.push_back({{"key", key}, {"type", type}, {"value", e["value"]}});
    }
    return copy;
}

}  // namespace pi::server
