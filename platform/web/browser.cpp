/*
 * Lends Emscripten's main loop a C++ frame function and passes page events and game state across
 * the JavaScript border. RunFrames stores its two callbacks in one static FrameLoop, since the
 * loop accepts only a plain function pointer, and OneFrame calls them from there. The visibility
 * listener has its own static slot.
 */
#include "platform/web/browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "platform/engine/app_identity.h"

namespace pi::web {
namespace {

struct FrameLoop {
    std::function<bool()> frame;
    std::function<void()> ended;
};

FrameLoop& Loop() {
    static FrameLoop loop;
    return loop;
}

void OneFrame() {
    FrameLoop& loop = Loop();
    if (loop.frame && loop.frame()) return;
    emscripten_cancel_main_loop();
    loop.frame = nullptr;
    // Emptying the slot before the call means the callback runs once at most; the page's
    // onGameEnded follows it.
    if (auto ended = std::exchange(loop.ended, nullptr)) ended();
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded(); });
}

std::function<void(bool)>& VisibilityListener() {
    static std::function<void(bool)> listener;
    return listener;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (auto& listener = VisibilityListener()) listener(e->hidden != 0);
    return EM_FALSE;  // SDL's own handler still sees the event
}

}  // namespace

bool InBrowser() {
    // clang-format off
    return EM_ASM_INT({ return typeof document !== 'undefined' ? 1 : 0; }) != 0;
    // clang-format on
}

void RunFrames(std::function<bool()> frame, std::function<void()> ended) {
    Loop() = FrameLoop{std::move(frame), std::move(ended)};
    EM_ASM({ if (Module.onGameStarted) Module.onGameStarted(); });
    // 0 fps: the browser's own frame callback (requestAnimationFrame) sets the pace.
    emscripten_set_main_loop(OneFrame, 0, 1);
    // The last argument 1 makes the call above leave by a JavaScript exception, so control never
    // gets here.
    __builtin_unreachable();
}

void OnPageVisibility(std::function<void(bool hidden)> listener) {
    VisibilityListener() = std::move(listener);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

// Without a window, or without the named object on it, nothing is written.
void ReportShown(const std::string& scene, bool paused) {
    EM_ASM({
        const shown = typeof window === 'undefined' ? null : window[UTF8ToString($2)];
        if (!shown) return;
        shown.scene = UTF8ToString($0);
        shown.paused = $1 !== 0;
    }, scene.c_str(), paused ? 1 : 0, CurrentAppIdentity().pageObject.c_str());
}

}  // namespace pi::web
