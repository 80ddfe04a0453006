/*
 * Sends each line through WriteLine to the console, then the log file, then the in-memory capture,
 * all working on the one LogState that State() returns. SetFile opens the file; ToFile appends to
 * it and calls Rotate before a line that would pass the size limit. A failed open or write costs
 * log lines but returns no error to the caller.
 */
#include "platform/engine/log.h"

#include "platform/engine/app_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pi {
namespace {
struct LogState {
    bool echo = true;
    Log::ConsoleSink console = nullptr;
    std::string filePath;
    bool capturing = false;
    std::vector<std::string> captured;
    // -1 while no file is open; ToFile then does nothing.
    int file = -1;
    std::size_t fileBytes = 0;
};
// Built on the first call, so a line logged during another file's static initialisation finds it
// ready.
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

void CloseFile() {
    LogState& s = State();
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    s.fileBytes = 0;
}

// O_NOFOLLOW: a link planted at the log's path never makes the game write to another file.
// O_NONBLOCK: a pipe planted there never stalls the start; it is refused below.
bool OpenFile(const std::string& path, std::string& why) {
    LogState& s = State();
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return false;
    }
    s.file = fd;
    // Appending continues what an earlier run left, so those bytes count towards the limit.
    s.fileBytes = static_cast<std::size_t>(st.st_size);
    return true;
}

// Renames a full log to "<path>.old" and begins a new one.
void Rotate() {
    LogState& s = State();
    CloseFile();
    std::string why;
    if (std::rename(s.filePath.c_str(), (s.filePath + ".old").c_str()) != 0 || !OpenFile(s.filePath, why))
        s.filePath.clear();  // written no more this run rather than grown without end
}

void ToFile(std::string_view line) {
    LogState& s = State();
    if (s.file < 0) return;
    // The 1 is the newline. With 1048570 bytes in the file a 5-byte line still fits, reaching
    // exactly 1048576; a 6-byte line rotates first.
    if (s.fileBytes + line.size() + 1 > Log::kMaxFileBytes) Rotate();
    // Rotate may have ended with no file open.
    if (s.file < 0) return;
    // Cuts an overlong line so that with its newline it fits an empty file.
    std::string text(line.substr(0, Log::kMaxFileBytes - 1));
    text += '\n';
    // write may take only part of the text, so each pass resumes after the bytes already written.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(s.file, text.data() + done, text.size() - done);
        if (n <= 0) break;  // a full disk: the line is lost, the game goes on
        done += static_cast<std::size_t>(n);
    }
    s.fileBytes += text.size();
}

void WriteLine(std::string_view line, bool console) {
    LogState& s = State();
    if (console) ToConsole(line);
    ToFile(line);
    if (s.capturing) s.captured.emplace_back(line);
}

}  // namespace

void Log::Write(std::string_view line) { WriteLine(line, State().echo); }

void Log::Show(std::string_view line) { WriteLine(line, true); }

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    // The old file is closed before the new path is tried, so a refused path leaves no log file at
    // all.
    CloseFile();
    s.filePath.clear();
    if (path.empty()) return;
    std::string why;
    if (!OpenFile(path, why)) {
        // Goes straight to the console, so it shows even while the echo is off.
        ToConsole(CurrentAppIdentity().folder + ": not writing the log to " + path + " (" + why + ")");
        return;
    }
    s.filePath = path;
    if (s.fileBytes >= kMaxFileBytes) Rotate();
}

std::string Log::Excerpt(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t i = 0;
    // The limit is tested on the escaped output before each byte, so a last escape can pass it:
    // with limit 3, "ab" and a newline give the four characters ab\n.
    for (; i < text.size() && out.size() < limit; ++i) {
        // Unsigned, because a negative char from a UTF-8 byte would pass the test below 0x20 and
        // be escaped.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    // Never half a UTF-8 character at the cut.
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) out += text[i++];
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::SetConsoleSink(ConsoleSink sink) { State().console = sink; }

const std::string& Log::FilePath() { return State().filePath; }

void Log::SetEcho(bool on) { State().echo = on; }

void Log::BeginCapture() {
    State().capturing = true;
    State().captured.clear();
}

// This is the live list: later lines extend it and EndCapture empties it, so copy what must last.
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
