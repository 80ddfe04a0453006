#pragma once
// The commands a script may use, one row each (name, arguments, check, run); the
// script runner reads lines and dispatches them here, and the help text comes from
// the same rows. A new command is one new row.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace pi {

/// What a script can reach beyond the engine (set by the application).
struct ScriptHooks {
    std::function<bool(const std::string& path)> screenshot;  // false on failure
    std::function<void(std::ostream&)> printPrefs;
    std::function<void(bool on)> setBot;
};

/// One command line of a script, comment removed.
struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;  // words[0] names the command
    std::string rest;                // text after the first three words (expect text's TEXT)
};

/// What the commands share while a script runs.
struct ScriptState {
    Engine& engine;
    ScriptHooks& hooks;
    std::ostream& out;
    std::ostream& err;
    bool waiting = false;  // the current line is a wait that has begun
    double waitLeft = 0;   // seconds left of it (or waited so far, for wait scene/visible)
    double backLeft = -1;  // seconds left of a held back key
    Vec2 pressAt{};        // where a press command holds its finger
    std::optional<int> exitCode;

    /// Ends the script with `code`, naming the line.
    void Fail(int code, const ScriptLine& line, const std::string& why);
    /// The object named `name`, preferring a visible one when several share it.
    GameObject* FindWidget(const std::string& name) const;
};

struct ScriptCommand {
    const char* name;   // the first word
    const char* usage;  // its forms, for the help text and for bad lines
    const char* help;   // what it does
    /// True when the line's arguments are well formed; else `why`.
    bool (*check)(const ScriptLine& line, std::string& why);
    /// Runs the line; false when it must wait (it is called again before the next frame).
    bool (*run)(ScriptState& state, const ScriptLine& line, double dt);
};

/// Every command, in help order.
const std::vector<ScriptCommand>& ScriptCommands();
/// The command named `name`, or nullptr.
const ScriptCommand* FindScriptCommand(const std::string& name);
/// One line per command: its forms and what it does.
std::string ScriptCommandsHelp();

}  // namespace pi
