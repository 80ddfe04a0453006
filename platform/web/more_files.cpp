/*
 * Holds one listener, replaced by each OnFileArrived, and hands it the paths the page reports; a
 * null path or a report with no listener set is dropped.
 */
#include "platform/web/more_files.h"

#include <emscripten.h>

#include <utility>

namespace pi::web {
namespace {

std::function<void(const std::string&)>& Listener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

}  // namespace

void OnFileArrived(std::function<void(const std::string& path)> listener) { Listener() = std::move(listener); }

}  // namespace pi::web

extern "C" EMSCRIPTEN_KEEPALIVE void pi_web_file_arrived(const char* path) {
    if (auto& listener = pi::web::Listener(); listener && path) listener(path);
}
