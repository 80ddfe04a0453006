#include "app/prefs_command.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <system_error>

#include "platform/storage/key_value_store.h"
#include "platform/text/number_format.h"

namespace pi {
namespace {

constexpr const char* USAGE =
    "usage: poopisland prefs list\n"
    "       poopisland prefs get KEY\n"
    "       poopisland prefs set KEY int|float|string VALUE\n"
    "       poopisland prefs delete KEY\n"
    "Edits the saved progress record (see --store PATH for another file).\n";

int BadLine(std::ostream& err, const std::string& why) {
    err << "prefs: " << why << "\n" << USAGE;
    return 2;
}

std::string ValueText(const StoreValue& value) {
    switch (TypeOf(value)) {
        case StoreType::Int: return std::to_string(std::get<std::int32_t>(value));
        case StoreType::Float: return FormatFloat(std::get<float>(value));
        case StoreType::String: return std::get<std::string>(value);
    }
    return {};
}

// Keeps one line per key in the listing: control characters a nickname could hold are escaped.
std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out;
}

template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return !text.empty() && ec == std::errc() && end == last;
}

bool ParseValue(const std::string& type, const std::string& text, StoreValue& value, std::string& why) {
    if (type == "string") {
        value = text;
        return true;
    }
    if (type == "int") {
        std::int32_t i = 0;
        if (!ParseWhole(text, i)) {
            why = "\"" + text + "\" is not a 32-bit integer";
            return false;
        }
        value = i;
        return true;
    }
    if (type == "float") {
        float f = 0.0f;
        if (!ParseWhole(text, f) || !std::isfinite(f)) {
            why = "\"" + text + "\" is not a finite float";
            return false;
        }
        value = f;
        return true;
    }
    why = "unknown type \"" + type + "\" (int, float or string)";
    return false;
}

}  // namespace

void ListPrefs(const KeyValueStore& store, std::ostream& out) {
    for (const StoreEntry& entry : store.Entries())
        out << OneLine(entry.key) << '\t' << StoreTypeName(TypeOf(entry.value)) << '\t' << OneLine(ValueText(entry.value))
            << '\n';
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& storePath, std::ostream& out,
                    std::ostream& err) {
    if (args.empty()) return BadLine(err, "no command given");
    const std::string& command = args[0];
    std::size_t expected = 0;
    if (command == "help") {
        out << USAGE;
        return 0;
    }
    if (command == "list") expected = 1;
    else if (command == "get" || command == "delete") expected = 2;
    else if (command == "set") expected = 4;
    else return BadLine(err, "unknown command \"" + command + "\"");
    if (args.size() != expected) return BadLine(err, command + " takes " + std::to_string(expected - 1) + " argument(s)");
    if (expected > 1 && args[1].empty()) return BadLine(err, "the key is empty");

    StoreValue value;
    if (command == "set") {
        std::string why;
        if (!ParseValue(args[2], args[3], value, why)) return BadLine(err, why);
    }

    KeyValueStore store(storePath);
    if (!store.IsPersistent()) {
        err << "prefs: cannot use the store at " << storePath << "\n";
        return 1;
    }

    if (command == "list") {
        ListPrefs(store, out);
        return 0;
    }
    const std::string& key = args[1];
    if (command == "get") {
        const std::optional<StoreValue> found = store.Find(key);
        if (!found) {
            err << "prefs: no key " << key << "\n";
            return 1;
        }
        out << ValueText(*found) << '\n';
        return 0;
    }
    if (command == "delete") {
        if (!store.DeleteKey(key)) {
            err << "prefs: no key " << key << "\n";
            return 1;
        }
        return 0;
    }
    switch (TypeOf(value)) {
        case StoreType::Int: store.SetInt(key, std::get<std::int32_t>(value)); break;
        case StoreType::Float: store.SetFloat(key, std::get<float>(value)); break;
        case StoreType::String: store.SetString(key, std::get<std::string>(value)); break;
    }
    if (store.Find(key) != value) {  // the store logged why
        err << "prefs: could not store " << key << "\n";
        return 1;
    }
    return 0;
}

}  // namespace pi
