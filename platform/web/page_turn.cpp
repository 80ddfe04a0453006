#include "platform/web/page_turn.h"

#include <emscripten.h>

#include <utility>

namespace pi::web {
namespace {

std::function<void(bool)>& Listener() {
    static std::function<void(bool)> listener;
    return listener;
}

}  // namespace

void OnPageTurned(std::function<void(bool sideways)> listener) {
    Listener() = std::move(listener);
    // A page that was sideways before the game started says so now.
    EM_ASM({ if (Module.pageTurnReady) Module.pageTurnReady(); });
}

}  // namespace pi::web

extern "C" EMSCRIPTEN_KEEPALIVE void pi_web_page_turned(int sideways) {
    if (auto& listener = pi::web::Listener()) listener(sideways != 0);
}
