/*
 * Connects the game's log to SDL's log and to a file, with the echo setting deciding whether
 * ordinary lines reach the console sink.
 */
#include "app/log_routing.h"

#include <SDL.h>

#include <cstdio>

#include "platform/engine/log.h"

namespace pi {
namespace {

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
constexpr bool kPlatformLogIsSeparate = true;
#else
constexpr bool kPlatformLogIsSeparate = false;

// A desktop's platform log is the terminal: plain lines, without SDL's "INFO: " prefix.
void PlainLine(void*, int, SDL_LogPriority, const char* message) {
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
}
#endif

// The length is passed because a string_view need not end in a null; the fixed format keeps
// percent signs in a line as plain text.
void ToSdlLog(std::string_view line) {
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", static_cast<int>(line.size()), line.data());
}

}  // namespace

void RouteGameLog(const std::string& logPath, bool verbose) {
#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    SDL_LogSetOutputFunction(PlainLine, nullptr);
#endif
    Log::SetConsoleSink(ToSdlLog);
    Log::SetEcho(verbose || kPlatformLogIsSeparate);
    Log::SetFile(logPath);
}

}  // namespace pi
