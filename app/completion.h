#pragma once
// `poopisland completion`: a bash completion script made from the command-line tables
// (options, commands, scene names, prefs commands and keys), so it never falls behind.
#include <string>

namespace pi {

/// The bash completion script for the poopisland command.
std::string BashCompletion();

}  // namespace pi
