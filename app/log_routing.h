#pragma once
// Where the game's diagnostics go while it runs: always the log file beside the record,
// and the platform's log through SDL_Log. On a desktop SDL_Log is the terminal, so the
// lines show there only with --verbose (Log::Show lines always do); on a phone or in a
// browser SDL_Log is the system's own log (logcat, the browser console) and gets every line.
#include <string>

namespace pi {

/// Routes the log for a game run: the file `logPath` ("" for none), and SDL_Log.
void RouteGameLog(const std::string& logPath, bool verbose);

}  // namespace pi
