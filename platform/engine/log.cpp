#include "platform/engine/log.h"

#include <cstdio>
#include <fstream>

namespace pi {
namespace {
struct LogState {
    bool echo = true;
    bool capturing = false;
    std::vector<std::string> captured;
    std::ofstream file;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
    if (s.capturing) s.captured.emplace_back(line);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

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
