#pragma once
// `poopisland prefs ...`: reads and edits the saved progress record from the
// command line (nickname, sound setting, or any key while testing).
#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

namespace pi {

class KeyValueStore;

/// One "KEY<TAB>type<TAB>value" line per key, sorted by key (the `list` output).
void ListPrefs(const KeyValueStore& store, std::ostream& out);

// The words after "prefs":
//   list                             one "KEY<TAB>type<TAB>value" line per key, sorted by key
//                                    (floats by the float rule; in keys and values a backslash,
//                                    \n \r \t and other control bytes as \xNN are escaped)
//   keys                             the keys the game reads, with types and meanings
//   get KEY                          the value alone
//   set KEY int|float|string VALUE   stores VALUE; numbers must parse whole (floats finite); a key
//                                    the game reads takes its own type only; any other key is
//                                    stored with a warning on `err` unless `force`
//   delete KEY                       removes KEY
//   help                             the usage text on `out`
// set and delete refuse while a game holds the record's lock, and wait up to `patience` for another
// prefs command to finish before they refuse; list and get read alongside either.
/// Runs a prefs command on the store at `storePath`: 0 done, 1 key absent or a write that failed, 2 bad line
/// (usage on `err`), a record that cannot be used (not a record, unreadable: left as it is) or a running game.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& storePath, std::ostream& out,
                    std::ostream& err, bool force = false,
                    std::chrono::milliseconds patience = std::chrono::seconds(5));
/// The words that may follow "prefs".
std::vector<std::string> PrefsVerbNames();
/// The prefs usage text, one line per command.
std::string PrefsUsage();

}  // namespace pi
