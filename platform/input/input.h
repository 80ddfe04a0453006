#pragma once
// Keys, pointers (mouse and touch, in canvas pixels), the Android back key and a
// gamepad, as seen during one frame. Events are fed before a frame runs (by the
// window loop or a script); the "this frame" edges clear when the frame ends.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace pi {

enum class Platform { Desktop, Android };

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    int id = 0;
    Vec2 canvas{};
};

class Input : public EngineSystem {
public:
    explicit Input(Engine& engine) : engine_(engine) {}
    int Priority() const override { return -200; }
    void EndFrame() override;

    /// Key names are lower case: "space", "escape", "left", "right", "a", "d", "p", "back",
    /// "start" (a gamepad's Start button).
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    /// Held now.
    bool GetKey(const std::string& key) const { return held_.count(key) != 0; }
    /// Pressed during this frame.
    bool GetKeyDown(const std::string& key) const { return pressed_.count(key) != 0; }
    /// Released during this frame.
    bool GetKeyUp(const std::string& key) const { return released_.count(key) != 0; }

    void Pointer(PointerEvent e) { pointerEvents_.push_back(e); }
    /// Pointer events fed for this frame, in order (the UI consumes them).
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

    Platform platform = Platform::Desktop;
    /// The Android back key is held (Escape counts as it when running as Android), and no
    /// panel has taken it (TakeBackKey) since it went down.
    bool IsBackKeyDown() const;
    /// The Android back key went down during this frame and no panel has taken it.
    bool IsBackKeyPressed() const;
    /// Takes the back key for a panel it closes: it reads as up (IsBackKeyDown and
    /// IsBackKeyPressed false) for everything else until it is let go.
    void TakeBackKey() { backTaken_ = true; }

    /// The window gained or lost the player: focus, minimising, hiding (a browser tab),
    /// the app going to or coming from the background. Losing it holds the engine's
    /// Focus pause and lets go of every held key (their releases would never come).
    void SetAppFocused(bool focused);
    bool appFocused() const { return appFocused_; }

    /// A short vibration where the device has one (a phone, a gamepad's rumble, the
    /// browser's vibrate); nothing happens elsewhere. Counted either way.
    void Vibrate(double seconds, float strength = 1.0f);
    int vibrationRequests() const { return vibrationRequests_; }
    /// What makes the vibration (installed by the window's input; none headless).
    std::function<void(double seconds, float strength)> vibrator;
    /// Text typed during this frame (UTF-8): the keyboard, the on-screen keyboard, a script.
    void TypeText(const std::string& utf8) { typed_ += utf8; }
    const std::string& typedText() const { return typed_; }
    /// Text being composed and not yet typed (an input method's Korean syllable); "" when none.
    std::string composing;
    /// Asks for typed text (on phones and in the browser the on-screen keyboard opens) or ends it.
    void SetTextInput(bool on);
    bool textInputActive() const { return textInput_; }
    /// How the platform starts and stops its text input (set by the window's input; none headless).
    std::function<void(bool on)> textInputSwitch;
    /// Puts text on the platform's clipboard; true when it took it (set by the window's input; none headless).
    std::function<bool(const std::string& utf8)> clipboardWriter;
    /// Copies `utf8` to the clipboard where the platform has one; false where it has none.
    bool CopyToClipboard(const std::string& utf8) const { return clipboardWriter && clipboardWriter(utf8); }

    /// Horizontal value of a gamepad stick or d-pad, -1..1 (0 when none).
    float gamepadX = 0;
    /// Horizontal value a script or autoplayer sets, -1..1, or a value outside that range for none.
    float scriptedJoystick = 2;
    bool HasScriptedJoystick() const { return scriptedJoystick >= -1 && scriptedJoystick <= 1; }

private:
    Engine& engine_;
    bool appFocused_ = true;
    bool backTaken_ = false;
    int vibrationRequests_ = 0;
    bool textInput_ = false;
    std::string typed_;
    std::set<std::string> held_, pressed_, released_;
    std::vector<PointerEvent> pointerEvents_;
};

/// The engine's input (created on first use).
inline Input& CurrentInput() { return Engine::Current().System<Input>(); }

}  // namespace pi
