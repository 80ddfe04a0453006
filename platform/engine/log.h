#pragma once
// The game's diagnostic log: plain lines to stderr, to an optional log file and
// to an in-memory capture that tests read. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace pi {

class Log {
public:
    /// Writes one line to every sink.
    static void Write(std::string_view line);
    /// Also appends every later line to the file at `path` (empty path: stop).
    static void SetFile(const std::string& path);
    /// Turns the stderr sink on or off (on by default).
    static void SetEcho(bool on);
    /// Starts keeping lines in memory; clears what was kept.
    static void BeginCapture();
    /// The lines kept since BeginCapture.
    static const std::vector<std::string>& Captured();
    /// True when a kept line contains `text`.
    static bool CapturedContains(std::string_view text);
    /// Stops keeping lines and drops them.
    static void EndCapture();
};

}  // namespace pi
