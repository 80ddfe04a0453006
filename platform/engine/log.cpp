/*
 * Sends each line to the console, an open log file and a running capture, all held in one shared
 * state. Write and Show differ only in whether the echo flag can silence the console; the file and
 * the capture get the line either way.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <fstream>

namespace pi {
namespace {
struct LogState {
    bool echo = true;
    Log::ConsoleSink console = nullptr;
    std::string filePath;
    bool capturing = false;
    std::vector<std::string> captured;
    std::ofstream file;
};
// Built on first call, so logging works even from another static object's constructor.
LogState& State() {
    static LogState state;
    return state;
}

void ToConsole(std::string_view line) {
    if (const Log::ConsoleSink sink = State().console) {
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void WriteLine(std::string_view line, bool console) {
    LogState& s = State();
    if (console) ToConsole(line);
    if (s.file.is_open()) {
        s.file << line << '\n';
        // Flushed after each line, so what was logged before a crash is already out of the
        // stream's buffer.
        s.file.flush();
    }
    if (s.capturing) s.captured.emplace_back(line);
}

}  // namespace

void Log::Write(std::string_view line) { WriteLine(line, State().echo); }

void Log::Show(std::string_view line) { WriteLine(line, true); }

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    // Cleared before the open, so FilePath reads empty if the new file cannot be opened.
    s.filePath.clear();
    if (path.empty()) return;
    s.file.open(path, std::ios::app);
    if (s.file.is_open()) s.filePath = path;
}

void Log::SetConsoleSink(ConsoleSink sink) { State().console = sink; }

const std::string& Log::FilePath() { return State().filePath; }

void Log::SetEcho(bool on) { State().echo = on; }

void Log::BeginCapture() {
    State().capturing = true;
    State().captured.clear();
}

const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::CapturedContains(std::string_view text) {
    for (const std::string& line : State().captured)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Log::EndCapture() {
    State().capturing = false;
    State().captured.clear();
}

}  // namespace pi
