/*
 * Switches the page's text field on and off and turns what it reports into SDL events. The three
 * exported functions push onto SDL's queue rather than calling the game, and first check
 * SDL_IsTextInputActive, so SDL_StartTextInput must have run for anything to arrive.
 */
#include "platform/web/text_entry.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstddef>
#include <initializer_list>

namespace pi::web {
namespace {

// 0 when no window has the keyboard focus; the event is still pushed.
Uint32 KeyboardWindowId() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    return window ? SDL_GetWindowID(window) : 0;
}

}  // namespace

void SetTextEntry(bool on) {
    EM_ASM({ if (Module.textEntry) Module.textEntry($0 !== 0); }, on ? 1 : 0);
}

}  // namespace pi::web

using pi::web::KeyboardWindowId;

extern "C" {

EMSCRIPTEN_KEEPALIVE void pi_web_text_typed(const char* text) {
    if (!text || !SDL_IsTextInputActive()) return;
    // An event holds a few bytes: longer text goes in pieces cut where a character ends.
    while (*text) {
        SDL_Event e{};
        e.text.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        e.text.windowID = KeyboardWindowId();
        // The buffer is 32 bytes with its terminator, so 40 ASCII letters go as 31 and then 9.
        const std::size_t bytes = SDL_utf8strlcpy(e.text.text, text, sizeof e.text.text);
        if (bytes == 0) break;  // not UTF-8 the copy can cut: nothing more to take
        SDL_PushEvent(&e);
        text += bytes;
    }
}

EMSCRIPTEN_KEEPALIVE void pi_web_text_composing(const char* text) {
    if (!text || !SDL_IsTextInputActive()) return;
    SDL_Event e{};
    e.edit.type = SDL_TEXTEDITING;
    e.edit.timestamp = SDL_GetTicks();
    e.edit.windowID = KeyboardWindowId();
    SDL_utf8strlcpy(e.edit.text, text, sizeof e.edit.text);
    e.edit.start = 0;
    // Counted in characters, not bytes: two Korean syllables take six bytes but give 2. Text past
    // the buffer is cut, not sent in further pieces.
    e.edit.length = static_cast<Sint32>(SDL_utf8strlen(e.edit.text));
    SDL_PushEvent(&e);
}

EMSCRIPTEN_KEEPALIVE void pi_web_text_key(int key) {
    if (!SDL_IsTextInputActive()) return;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    if (key == SDLK_BACKSPACE) scancode = SDL_SCANCODE_BACKSPACE;
    if (key == SDLK_RETURN) scancode = SDL_SCANCODE_RETURN;
    if (scancode == SDL_SCANCODE_UNKNOWN) return;
    // The field reports one stroke, so press and release are pushed together, in that order,
    // leaving no key held.
    for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event e{};
        e.key.type = type;
        e.key.timestamp = SDL_GetTicks();
        e.key.windowID = KeyboardWindowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
}

}  // extern "C"
