/*
 * Turns the saved record into the JSON text of a cloud copy and reads such a text back, holding
 * both directions to the same limits. CopyBody takes the entries that may travel, in key order,
 * and builds the text by hand, with helpers for strings and floats. ReadCopy parses the text,
 * checks the header fields, then passes each entry through ReadEntry. Both are all or nothing: the
 * first problem ends the work with a message in `why`. No state is kept between calls.
 */
#include "core/record_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/text/number_format.h"

namespace pi::cloud {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kDevicePrefix = "ONLINE_";

// The shortest text that reads back to the same float (as std::to_chars writes it; not every
// standard library this game builds with has the float overload). -0 keeps its sign as "-0.0",
// which every JSON reader takes as a float.
std::string ShortestFloat(float value) {
    // Both zeros compare equal to 0.0f, so only the sign bit tells them apart.
    if (value == 0.0f) return std::signbit(value) ? "-0.0" : "0";
    char buf[48];
    // Nine significant digits identify any finite float, so the loop finds a match by then. For
    // 0x42F00001, up to seven digits read back as 120, while eight give "120.00001", which rounds
    // to the right float. NaN equals nothing and would never match; CopyBody refuses it
    // beforehand.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    // A whole value may come out without a point, as "8" does; the entry's "type" field, not the
    // number's form, makes it a float again.
    return buf;
}

// A JSON string of `text`; false when it is not UTF-8 (JSON cannot carry it unchanged). Without
// exceptions, which the browser build does not catch: bytes that are not UTF-8 are the only ones
// that replacing and dropping them writes differently.
bool Quoted(std::string_view text, std::string& out) {
    const Json value(std::string{text});
    // For the bytes a, FF, b, replacing gives a, U+FFFD, b and dropping gives ab, so they differ
    // and `out` stays untouched. The dump brings its own quotes and escapes.
    std::string replaced = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (replaced != value.dump(-1, ' ', false, Json::error_handler_t::ignore)) return false;
    out += replaced;
    return true;
}

// One entry of a copy, checked; false with `why` when it is not one this game can store.
bool ReadEntry(const Json& item, std::size_t index, StoreEntry& entry, std::string& why) {
    const std::string where = "entry " + std::to_string(index + 1);
    // All three members must be present before the lookups below: operator[] on a const object may
    // not be given a missing key.
    if (!item.is_object() || !item.contains("key") || !item.contains("type") || !item.contains("value")) {
        why = where + " is not an object with \"key\", \"type\" and \"value\"";
        return false;
    }
    const Json& key = item["key"];
    const Json& type = item["type"];
    const Json& value = item["value"];
    if (!key.is_string() || key.get_ref<const std::string&>().empty() ||
        key.get_ref<const std::string&>().size() > kMaxKeyBytes) {
        why = where + ": the key must be a string of 1 to " + std::to_string(kMaxKeyBytes) + " bytes";
        return false;
    }
    entry.key = key.get<std::string>();
    // Refused rather than skipped, so reading a copy cannot bring in another device's recovery
    // code or switches.
    if (IsDeviceKey(entry.key)) {
        why = where + " holds " + entry.key + ", a key of a device, which no copy carries";
        return false;
    }
    const std::string typeName = type.is_string() ? type.get<std::string>() : std::string();
    if (typeName == "int") {
        // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
        // is tested in its own type. Read as signed, 18446744073709551615 would turn into -1 and
        // pass. A number written with a fraction, such as 5.0, is not an integer here and is
        // refused.
        const bool fits =
            value.is_number_integer() &&
            (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                        : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                              value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) {
            why = where + " (" + entry.key + "): an int must be a whole number of 32 bits";
            return false;
        }
        entry.value = static_cast<std::int32_t>(value.get<std::int64_t>());
    } else if (typeName == "float") {
        // The number's own shortest text, read as a float: no rounding through a double twice.
        const std::optional<float> f = value.is_number() ? ParseFloat(value.dump()) : std::nullopt;
        if (!f) {
            why = where + " (" + entry.key + "): a float must be a finite number within a float's range";
            return false;
        }
        entry.value = *f;
    } else if (typeName == "string") {
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxStringBytes) {
            why = where + " (" + entry.key + "): a string value of at most " + std::to_string(kMaxStringBytes) +
                  " bytes is wanted";
            return false;
        }
        entry.value = value.get<std::string>();
    } else {
        why = where + " (" + entry.key + "): the type must be \"int\", \"float\" or \"string\"";
        return false;
    }
    return true;
}

}  // namespace

// A key shorter than the prefix is compared whole and simply differs. The setting ONLINE_SCORES
// matches too, so it stays on the device like the backup keys.
bool IsDeviceKey(std::string_view key) { return key.substr(0, kDevicePrefix.size()) == kDevicePrefix; }

// Sorting makes the result independent of the record's own order, and it is the same order
// ReadCopy gives its entries.
std::vector<StoreEntry> TravellingEntries(const std::vector<StoreEntry>& record) {
    std::vector<StoreEntry> out;
    out.reserve(record.size());
    for (const StoreEntry& e : record)
        if (!IsDeviceKey(e.key)) out.push_back(e);
    std::sort(out.begin(), out.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return out;
}

// An empty result means refusal; `why` is written only then. Pass a `clientVersion` of 0 or more,
// since ReadCopy refuses a negative one.
std::string CopyBody(const std::vector<StoreEntry>& record, std::int64_t clientVersion, std::string_view gameVersion,
                     std::string& why) {
    const std::vector<StoreEntry> entries = TravellingEntries(record);
    // Counted after the device keys are left out, so they take no room from the limit.
    if (entries.size() > kMaxEntries) {
        why = "the record holds " + std::to_string(entries.size()) + " entries; a copy takes at most " +
              std::to_string(kMaxEntries);
        return {};
    }
    std::string body = "{\"format\":" + std::to_string(kCopyFormat) + ",\"game_version\":";
    if (!Quoted(gameVersion, body)) {
        why = "the game's version is not UTF-8";
        return {};
    }
    body += ",\"client_version\":" + std::to_string(clientVersion) + ",\"entries\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const StoreEntry& e = entries[i];
        if (e.key.size() > kMaxKeyBytes) {
            why = "the key " + e.key.substr(0, kMaxKeyBytes) + "... is longer than " + std::to_string(kMaxKeyBytes) +
                  " bytes";
            return {};
        }
        body += i == 0 ? "{\"key\":" : ",{\"key\":";
        if (!Quoted(e.key, body)) {
            why = "a key is not UTF-8 text";
            return {};
        }
        body += ",\"type\":\"";
        body += StoreTypeName(TypeOf(e.value));
        body += "\",\"value\":";
        if (const auto* n = std::get_if<std::int32_t>(&e.value)) {
            body += std::to_string(*n);
        } else if (const auto* f = std::get_if<float>(&e.value)) {
            // JSON has no form for NaN or infinity.
            if (!std::isfinite(*f)) {
                why = e.key + " holds " + FormatFloat(*f) + ", which a copy cannot carry";
                return {};
            }
            body += ShortestFloat(*f);
        } else {
            // Whatever is neither int nor float must be a string here, as std::get throws on any
            // other type; a new stored type needs its own branch above.
            const std::string& s = std::get<std::string>(e.value);
            // Counts the bytes before escaping, as ReadEntry does after parsing: a line break is
            // one byte in both places, though the JSON spells it with two.
            if (s.size() > kMaxStringBytes) {
                why = e.key + " holds " + std::to_string(s.size()) + " bytes; a copy takes at most " +
                      std::to_string(kMaxStringBytes) + " a string";
                return {};
            }
            if (!Quoted(s, body)) {
                why = e.key + " holds bytes that are not UTF-8 text, which a copy cannot carry";
                return {};
            }
        }
        body += '}';
    }
    body += "]}";
    // The entry limits alone do not ensure this: 256 strings of 1024 bytes are already 262144
    // bytes, against 65536 allowed.
    if (body.size() > kMaxBodyBytes) {
        why = "the copy would take " + std::to_string(body.size()) + " bytes; at most " +
              std::to_string(kMaxBodyBytes) + " go";
        return {};
    }
    return body;
}

bool ReadCopy(std::string_view json, RecordCopy& out, std::string& why) {
    // Checked before the bytes are copied and parsed, so an oversized text costs no work.
    if (json.size() > kMaxBodyBytes) {
        why =
            "the copy is " + std::to_string(json.size()) + " bytes, over the limit of " + std::to_string(kMaxBodyBytes);
        return false;
    }
    // No exceptions (the browser build does not catch them): a text that is no JSON reads as discarded.
    // Read from the bytes an answer's body holds, as every reader of the server's answers does:
    // one parser in the program, not one for each kind of input (the browser build's size).
    const std::vector<std::uint8_t> bytes(json.begin(), json.end());
    const Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) {
        why = "the copy is not JSON (cut short, garbled, or not UTF-8)";
        return false;
    }
    if (!doc.is_object()) {
        why = "the copy is not a JSON object";
        return false;
    }
    // A missing "format" is accepted; only one that is present and different is refused.
    if (doc.contains("format") && doc["format"] != kCopyFormat) {
        why =
            "the copy is of format " + doc["format"].dump() + "; this game reads format " + std::to_string(kCopyFormat);
        return false;
    }
    // Filled in aside, so that a refusal further down leaves `out` as it was.
    RecordCopy copy;
    if (!doc.contains("game_version") || !doc["game_version"].is_string()) {
        why = "the copy does not say which game version made it";
        return false;
    }
    copy.gameVersion = doc["game_version"].get<std::string>();
    // The type test comes first because the reads after it need a number. The upper bound keeps
    // values above 9223372036854775807 from turning negative when read as signed below.
    if (!doc.contains("client_version") || !doc["client_version"].is_number_integer() ||
        (!doc["client_version"].is_number_unsigned() && doc["client_version"].get<std::int64_t>() < 0) ||
        doc["client_version"].get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        why = "the copy's client_version is not a whole number of 0 or more";
        return false;
    }
    copy.clientVersion = doc["client_version"].get<std::int64_t>();
    // The server's own fields are optional: when absent or of another type, they keep their
    // defaults and the copy is still read.
    if (doc.contains("version") && doc["version"].is_number_integer())
        copy.serverVersion = doc["version"].get<std::int64_t>();
    if (doc.contains("stored_at") && doc["stored_at"].is_string()) copy.storedAt = doc["stored_at"].get<std::string>();
    if (!doc.contains("entries") || !doc["entries"].is_array()) {
        why = "the copy has no list of entries";
        return false;
    }
    const Json& items = doc["entries"];
    if (items.size() > kMaxEntries) {
        why = "the copy holds " + std::to_string(items.size()) + " entries, over the limit of " +
              std::to_string(kMaxEntries);
        return false;
    }
    std::set<std::string> seen;
    copy.entries.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        StoreEntry entry;
        if (!ReadEntry(items[i], i, entry, why)) return false;
        // A repeated key is refused even when both values agree, so no rule is needed for which
        // one wins.
        if (!seen.insert(entry.key).second) {
            why = "the copy holds " + entry.key + " twice";
            return false;
        }
        copy.entries.push_back(std::move(entry));
    }
    // The keys are distinct by now, so the order is fully determined.
    std::sort(copy.entries.begin(), copy.entries.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    out = std::move(copy);
    return true;
}

}  // namespace pi::cloud
