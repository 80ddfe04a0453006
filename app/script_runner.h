#pragma once
// Timed input from a text file, one command a line, for scripted and headless runs.
// A word starting with '#' begins a comment. The commands are the rows of
// script_commands.h. Errors print the line number (exit code 2); failed
// expectations exit with 1.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/script_commands.h"
#include "platform/engine/engine.h"

namespace pi {

class ScriptRunner {
public:
    using Hooks = ScriptHooks;
    ScriptRunner(Engine& engine, Hooks hooks, std::ostream& out, std::ostream& err);

    /// Reads and checks the whole script; false (with a message naming the line) on a bad line.
    bool Load(const std::string& text);
    /// Runs the commands due before the next frame of `dt` seconds.
    void BeforeFrame(double dt);
    /// Set once the script quits, fails or ends: the process exit code.
    std::optional<int> exitCode() const { return state_.exitCode; }
    bool finished() const { return state_.exitCode.has_value(); }

private:
    struct Step {
        ScriptLine line;
        const ScriptCommand* command;
    };
    Hooks hooks_;
    ScriptState state_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

/// Reads a script file; false (with `error`) when the path is not a readable regular file
/// (a folder, a FIFO or a device is refused before it is opened).
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

}  // namespace pi
