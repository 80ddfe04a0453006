/*
 * Runs one command on the saved progress record from the words that follow "prefs" and returns the
 * process's status. The words are checked against a table of verbs, which also gives the usage
 * text and the list of verb names. The verbs that only print text are answered first; for a set,
 * the value is parsed and its type compared with the game's own key table before the record is
 * touched. Set and delete then take the record's lock, and only after that is the store opened, so
 * the order of these steps matters. Results go to one stream and complaints to the other.
 */
#include "app/prefs_command.h"

#include "platform/engine/log.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "core/progress_keys.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/record_lock.h"
#include "platform/text/number_format.h"

namespace pi {
namespace {

// The words after "prefs": name, the words it takes, what it does.
struct PrefsVerb {
    const char* name;
    const char* arguments;
    std::size_t words;  // including the name
    bool opensStore;
    const char* help;
};

// RunPrefsCommand compares the word count exactly, so a new row needs a count that matches its
// arguments text: "KEY int|float|string VALUE" is three words, plus the name makes 4. A new verb
// also needs its own branch there, because whatever no branch catches ends in the storing code at
// the bottom.
constexpr PrefsVerb kVerbs[] = {
    {"list", "", 1, true, "every key with its type and value, one a line"},
    {"keys", "", 1, false, "the keys the game reads, with their types and meanings"},
    {"get", "KEY", 2, true, "the value alone"},
    {"set", "KEY int|float|string VALUE", 4, true, "stores VALUE (a key the game reads must get its own type)"},
    {"delete", "KEY", 2, true, "removes KEY"},
    {"help", "", 1, false, "this text"},
};

// Returns the status so that a caller can report and leave in one statement. Status 2 means the
// command could not be run at all; 1 means it ran but the key was absent or the write failed.
int BadLine(std::ostream& err, const std::string& why) {
    err << "prefs: " << why << "\n" << PrefsUsage();
    return 2;
}

// The match is exact, case included; null means the game does not read the key.
const keys::KeyInfo* KnownKey(const std::string& key) {
    for (const keys::KeyInfo& info : keys::KnownKeys())
        if (key == info.name) return &info;
    return nullptr;
}

// Edits (insert, delete, change) between two short words, for "did you mean".
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the edit table is enough: before each pass row[j] is the distance from the first
    // i-1 letters of a to the first j of b. It starts as 0, 1, 2..., the cost of inserting j
    // letters into nothing.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's cell to the left, which the inner loop is about to overwrite.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            // Case costs nothing, so a key typed in the wrong case has distance 0. The casts are
            // needed because toupper is undefined for a negative char.
            const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                              std::toupper(static_cast<unsigned char>(b[j - 1]));
            // The three choices are dropping a letter of a, inserting one of b, and keeping or
            // changing the letter. "coin" against "coins" gives 1; two swapped letters, as in "ab"
            // against "ba", give 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

std::string ClosestKey(const std::string& key) {
    std::string best;
    std::size_t bestDistance = 3;  // more edits than this is no likely typo
    for (const keys::KeyInfo& info : keys::KnownKeys()) {
        const std::size_t d = EditDistance(key, info.name);
        // Strictly less, so a key is offered at two edits or fewer, and of equally close keys the
        // first in the table wins. With none that close the result is empty.
        if (d < bestDistance) {
            bestDistance = d;
            best = info.name;
        }
    }
    return best;
}

void ListKeys(std::ostream& out) {
    for (const keys::KeyInfo& info : keys::KnownKeys()) {
        std::string name = info.name;
        // Pads to 24 columns, but a longer name still keeps two spaces before its type: 30 letters
        // take 32 columns.
        name.resize(std::max<std::size_t>(name.size() + 2, 24), ' ');
        std::string type = StoreTypeName(info.type);
        type.resize(8, ' ');
        out << name << type << info.meaning << '\n';
    }
}

std::string ValueText(const StoreValue& value) {
    switch (TypeOf(value)) {
        case StoreType::Int: return std::to_string(std::get<std::int32_t>(value));
        case StoreType::Float: return FormatFloat(std::get<float>(value));
        case StoreType::String: return std::get<std::string>(value);
    }
    return {};
}

// Keeps one line per key in the listing, and the terminal as it was: control characters a
// nickname or a key could hold are escaped (\n \r \t \\, the rest as \xNN).
std::string OneLine(const std::string& text) { return Log::Excerpt(text, std::string::npos); }

// True only if the whole text is the number: "12x" stops before the end, and an empty text, a
// leading space, a plus sign or a value out of T's range fail too.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return !text.empty() && ec == std::errc() && end == last;
}

// On failure why is set and value is left as it was. A string is taken as it stands, even empty.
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
        const std::optional<float> f = ParseFloat(text);
        if (!f) {
            why = "\"" + text + "\" is not a finite float";
            return false;
        }
        value = *f;
        return true;
    }
    why = "unknown type \"" + type + "\" (int, float or string)";
    return false;
}

}  // namespace

void ListPrefs(const KeyValueStore& store, std::ostream& out) {
    for (const StoreEntry& entry : store.Entries())
        out << OneLine(entry.key) << '\t' << StoreTypeName(TypeOf(entry.value)) << '\t'
            << OneLine(ValueText(entry.value)) << '\n';
}

std::vector<std::string> PrefsVerbNames() {
    std::vector<std::string> names;
    for (const PrefsVerb& v : kVerbs) names.push_back(v.name);
    return names;
}

std::string PrefsUsage() {
    std::string text;
    const char* lead = "usage: ";
    for (const PrefsVerb& v : kVerbs) {
        // The lead is seven characters wide on every line, so the commands line up under the first
        // one.
        std::string left = std::string(lead) + "poopisland prefs " + v.name + (v.arguments[0] ? " " : "") + v.arguments;
        left.resize(std::max<std::size_t>(left.size() + 2, 60), ' ');
        text += left + v.help + "\n";
        lead = "       ";
    }
    text +=
        "Edits the saved progress record (--store PATH for another file; --force stores a key\n"
        "the game does not read without a warning).\n";
    return text;
}

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& storePath, std::ostream& out,
                    std::ostream& err, bool force, std::chrono::milliseconds patience) {
    if (args.empty()) return BadLine(err, "no command given");
    const std::string& command = args[0];
    const PrefsVerb* verb = nullptr;
    for (const PrefsVerb& v : kVerbs)
        if (command == v.name) verb = &v;
    if (!verb) return BadLine(err, "unknown command \"" + command + "\"");
    if (args.size() != verb->words)
        return BadLine(err, command + " takes " + std::to_string(verb->words - 1) + " argument(s)");
    // The count was checked just above, so args[1] exists whenever the verb takes more than its
    // name.
    if (verb->words > 1 && args[1].empty()) return BadLine(err, "the key is empty");
    if (command == "help") {
        out << PrefsUsage();
        return 0;
    }
    if (command == "keys") {
        ListKeys(out);
        return 0;
    }

    StoreValue value;
    if (command == "set") {
        std::string why;
        if (!ParseValue(args[2], args[3], value, why)) return BadLine(err, why);
        const keys::KeyInfo* known = KnownKey(args[1]);
        // A wrong type for a key the game reads is refused even with force, which only silences
        // the warning for unknown keys.
        if (known && known->type != TypeOf(value))
            return BadLine(err, args[1] + " holds " + (known->type == StoreType::Int ? "an " : "a ") +
                                    StoreTypeName(known->type) + " (" + known->meaning + "), not " +
                                    (TypeOf(value) == StoreType::Int ? "an " : "a ") + StoreTypeName(TypeOf(value)));
        if (!known && !force) {
            const std::string closest = ClosestKey(args[1]);
            err << "prefs: warning: the game reads no key " << args[1]
                << (closest.empty() ? std::string() : " (did you mean " + closest + "?)")
                << "; stored anyway (--force leaves out this warning; prefs keys lists the keys)\n";
        }
    }

    // A change while the game runs would be overwritten by the game's own saves: refuse it. Another
    // prefs command is done in a moment: wait for it.
    RecordLock lock;
    if (command == "set" || command == "delete") {
        // The lock is declared outside this block and before the store, so it outlives the store
        // and covers the whole change.
        lock = TakeRecordLock(storePath, "prefs", patience);
        if (lock.InUse()) {
            const std::string process =
                lock.HolderPid() ? " (process " + std::to_string(lock.HolderPid()) + ")" : std::string();
            // A holder that names nothing is a game of an older build.
            if (lock.HolderName() != "prefs")
                err << "prefs: the game is running on " << storePath << process << "; quit it, then " << command
                    << " again (list and get work while it runs)\n";
            else
                err << "prefs: another prefs command" << process << " still holds " << storePath << " after "
                    << std::chrono::duration_cast<std::chrono::seconds>(patience).count() << " s; " << command
                    << " again when it is done\n";
            return 2;
        }
    }
    KeyValueStore store(storePath);
    if (!store.IsPersistent()) {
        err << "prefs: " << (store.OpenProblem().empty() ? "cannot use the store at " + storePath : store.OpenProblem())
            << "\n";
        return 2;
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
        // Printed raw, unlike in the listing, so a string holding line breaks spans several lines.
        out << ValueText(*found) << '\n';
        return 0;
    }
    if (command == "delete") {
        // False covers both a missing key and a failed write; WritesFailing picks the wording.
        if (!store.DeleteKey(key)) {
            err << "prefs: " << (store.WritesFailing() ? "could not delete " : "no key ") << key
                << (store.IsReadOnly() ? " (the record is read-only)" : "") << "\n";
            return 1;
        }
        return 0;
    }
    // Only set gets this far, with value already parsed; its type picks the setter.
    bool stored = false;
    switch (TypeOf(value)) {
        case StoreType::Int: stored = store.SetInt(key, std::get<std::int32_t>(value)); break;
        case StoreType::Float: stored = store.SetFloat(key, std::get<float>(value)); break;
        case StoreType::String: stored = store.SetString(key, std::get<std::string>(value)); break;
    }
    if (!stored) {  // the store logged why
        err << "prefs: could not store " << key << (store.IsReadOnly() ? " (the record is read-only)" : "") << "\n";
        return 1;
    }
    return 0;
}

}  // namespace pi
