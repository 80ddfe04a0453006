#pragma once
// Typing in the browser. A canvas cannot raise a phone's on-screen keyboard, so while
// the game takes text the page focuses a hidden text field of its own (web/shell.js).
// A physical keyboard still reaches the game through SDL's key events; what only the
// field sees (an on-screen keyboard, an input method composing Korean) comes back as
// the SDL events a desktop would send: SDL_TEXTINPUT, SDL_TEXTEDITING and the
// Backspace and Return keys.
namespace pi::web {

/// Focuses the page's text field (on) or lets it go (off). Call it beside
/// SDL_StartTextInput / SDL_StopTextInput.
void SetTextEntry(bool on);

}  // namespace pi::web

// Called by the page. They push SDL events, which the next frame reads; nothing is
// pushed while the game takes no text.
extern "C" {
/// Text the field took in, committed (UTF-8, any length).
void pi_web_text_typed(const char* text);
/// The text an input method is composing, or "" when the composition ends.
void pi_web_text_composing(const char* text);
/// A key the field saw that the game reads: 8 (Backspace) or 13 (Return); others are ignored.
void pi_web_text_key(int key);
}
