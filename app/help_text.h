#pragma once
// The text of `poopisland --help` and `poopisland help TOPIC`, built from the tables
// of options, prefs commands, script commands, scenes and key names.
#include <string>

namespace pi {

/// The help for `topic`: "scripts" (script commands and key names), "prefs", or "" for everything.
std::string HelpText(const std::string& topic);
/// The scene names, comma-separated (for help and for an unknown --scene).
std::string SceneList();

}  // namespace pi
