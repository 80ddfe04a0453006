/*
 * Reads a script, checks it whole, then plays it frame by frame. Load turns each line into a step
 * holding its words and its command's row, and refuses the script at the first bad line.
 * BeforeFrame then runs steps until one has to wait, and picks up at that step on the next call.
 * The outcome is state_.exitCode: while it is unset the script is still going.
 */
#include "app/script_runner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "platform/input/input.h"

namespace pi {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The line up to its comment (the first word that starts with '#'), without the blanks before it.
std::string WithoutComment(const std::string& raw) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A # inside a word, as in "a#b" or "\#", starts no comment.
        if (raw[i] != '#' || (i > 0 && !IsBlank(raw[i - 1]))) continue;
        while (i > 0 && IsBlank(raw[i - 1])) --i;
        return raw.substr(0, i);
    }
    return raw;
}

// The text after the first `count` words and the blanks that follow them.
std::string AfterWords(const std::string& text, std::size_t count) {
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
    };
    for (std::size_t i = 0; i < count; ++i) {
        skipBlanks();
        while (pos < text.size() && !IsBlank(text[pos])) ++pos;
    }
    skipBlanks();
    // From "expect text title  Hello  you" and 3 this gives "Hello  you", inner blanks kept. With
    // fewer words `pos` stops at the end and the result is empty.
    return text.substr(pos);
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, Hooks hooks, std::ostream& out, std::ostream& err)
    : hooks_(std::move(hooks)), state_{engine, hooks_, out, err} {}

bool ScriptRunner::Load(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // getline leaves the \r of a Windows line ending, which would end up in `rest`.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto bad = [&](const std::string& why) {
            state_.err << "script line " << number << ": " << why << ": " << raw << "\n";
            state_.exitCode = 2;
            return false;
        };
        if (raw.find('\0') != std::string::npos) return bad("a NUL byte in the line");
        const std::string code = WithoutComment(raw);
        ScriptLine line{number, {}, AfterWords(code, 3)};
        std::istringstream words(code);
        for (std::string w; words >> w;) line.words.push_back(w);
        // Blank and comment lines make no step but are still counted, so messages match the file's
        // own numbering.
        if (line.words.empty()) continue;
        const ScriptCommand* command = FindScriptCommand(line.words[0]);
        if (!command) return bad("unknown command (poopisland help scripts lists them)");
        std::string why;
        if (!command->check(line, why)) return bad(why);
        // Steps from lines before a bad one stay in the list, but the exit code that `bad` sets
        // keeps BeforeFrame from running them.
        steps_.push_back({std::move(line), command});
    }
    return true;
}

void ScriptRunner::BeforeFrame(double dt) {
    // Runs before the steps, so a back key pressed in this frame loses no time until the next one.
    if (state_.backLeft >= 0) {
        state_.backLeft -= dt;
        if (state_.backLeft <= 1e-9) {
            CurrentInput().KeyUp("back");
            state_.backLeft = -1;
        }
    }
    while (!state_.exitCode && next_ < steps_.size()) {
        const Step& step = steps_[next_];
        // An unfinished step leaves `waiting` and next_ as they are, so the next frame resumes it.
        if (!step.command->run(state_, step.line, dt)) return;
        // Cleared between steps; otherwise a second wait in a row would skip its setup and reuse
        // the old waitLeft.
        state_.waiting = false;
        ++next_;
    }
    // Running out of steps without a failure counts as success, so an empty script ends with 0 on
    // the first frame.
    if (!state_.exitCode && next_ >= steps_.size()) state_.exitCode = 0;
}

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) {
        error = "cannot read script " + path + " (" + ec.message() + ")";
        return false;
    }
    // Tested before opening, since a directory or a pipe may open and then fail or block on
    // reading.
    if (!std::filesystem::is_regular_file(status)) {
        error = "the script " + path + " is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read script " + path;
        return false;
    }
    return true;
}

}  // namespace pi
