#pragma once
// Timed input from a text file, one command a line, for scripted and headless runs.
// See the README for the line format. Errors print the line number (exit code 2);
// failed expectations exit with 1.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace pi {

class ScriptRunner {
public:
    struct Hooks {
        std::function<bool(const std::string& path)> screenshot;  // false on failure
        std::function<void(std::ostream&)> printPrefs;
        std::function<void(bool on)> setBot;
    };
    ScriptRunner(Engine& engine, Hooks hooks, std::ostream& out, std::ostream& err);

    /// Reads and checks the whole script; false (with a message naming the line) on a bad line.
    bool Load(const std::string& text);
    /// Runs the commands due before the next frame of `dt` seconds.
    void BeforeFrame(double dt);
    /// Set once the script quits, fails or ends: the process exit code.
    std::optional<int> exitCode() const { return exitCode_; }
    bool finished() const { return exitCode_.has_value(); }

private:
    struct Line {
        int number;
        std::vector<std::string> words;
        std::string rest;  // text after the first two words (for expect text)
    };
    bool Check(const Line& line, std::string& why) const;
    /// Runs one line; false when it must wait (call again next frame).
    bool Run(const Line& line, double dt);
    void Fail(int code, const Line& line, const std::string& why);
    GameObject* FindWidget(const std::string& name) const;

    Engine& engine_;
    Hooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    bool waiting_ = false;   // the current line is a wait that has begun
    double waitLeft_ = 0;    // seconds left of it (or waited so far, for wait scene/visible)
    double backLeft_ = -1;   // seconds left of a held back key
    std::optional<int> exitCode_;
};

}  // namespace pi
