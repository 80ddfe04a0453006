/*
 * Turns key events into held keys and one-frame press and release edges, which EndFrame clears
 * along with pointer events and typed text, while a held key lasts until its release or a loss of
 * focus.
 */
#include "platform/input/input.h"

namespace pi {

void Input::KeyDown(const std::string& key) {
    // A repeated event for a held key inserts nothing and so gives no second press.
    if (held_.insert(key).second) pressed_.insert(key);
}

void Input::KeyUp(const std::string& key) {
    if (held_.erase(key) != 0) released_.insert(key);
    // The take lasts until both keys are up, as either one can stand for back.
    if (!GetKey("back") && !GetKey("escape")) backTaken_ = false;
}

bool Input::IsBackKeyDown() const {
    if (platform != Platform::Android || backTaken_) return false;
    return GetKey("back") || GetKey("escape");
}

bool Input::IsBackKeyPressed() const {
    if (platform != Platform::Android || backTaken_) return false;
    return GetKeyDown("back") || GetKeyDown("escape");
}

void Input::SetAppFocused(bool focused) {
    appFocused_ = focused;
    if (!focused) {
        held_.clear();
        backTaken_ = false;
    }
    engine_.SetPaused(PauseReason::Focus, !focused);
}

void Input::Vibrate(double seconds, float strength) {
    ++vibrationRequests_;
    if (vibrator) vibrator(seconds, strength);
}

void Input::EndFrame() {
    pressed_.clear();
    released_.clear();
    pointerEvents_.clear();
    typed_.clear();
}

void Input::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    composing.clear();
    if (textInputSwitch) textInputSwitch(on);
}

}  // namespace pi
