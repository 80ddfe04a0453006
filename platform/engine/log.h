#pragma once
// The game's diagnostic log: plain lines to the console (stderr, or the sink the
// application sets, such as SDL_Log, which reaches the platform's own log), to an
// optional log file and to an in-memory capture that tests read. Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pi {

class Log {
public:
    using ConsoleSink = void (*)(std::string_view line);

    /// Writes one line to every sink (to the console only while the echo is on).
    static void Write(std::string_view line);
    /// Writes one line to every sink and to the console even while the echo is off:
    /// errors the user must see, a run's summary.
    static void Show(std::string_view line);
    /// Also appends every later line to the file at `path` (empty path: stop). A link or anything but a
    /// regular file at `path` is never written through. Past kMaxFileBytes the file is renamed to
    /// "<path>.old" (replacing an older one) and a new one begun, so the two never hold more than twice that.
    static void SetFile(const std::string& path);
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    /// `text` (a stored string, a key, a nickname) as a log shows it: control bytes and backslashes
    /// escaped, at most `limit` bytes of it (std::string::npos: all), and its length when it was cut.
    static std::string Excerpt(std::string_view text, std::size_t limit = 80);
    /// Turns the console sink on or off for Write (on by default).
    static void SetEcho(bool on);
    /// Where console lines go (nullptr: stderr, the default).
    static void SetConsoleSink(ConsoleSink sink);
    /// The file set by SetFile ("" when none).
    static const std::string& FilePath();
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
