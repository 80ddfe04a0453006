/*
 * Translates SDL events into calls on an Input, and carries out what that Input asks for in
 * return: vibration, text input and clipboard writes. The constructor opens the devices and
 * installs three callbacks in the Input; the destructor takes them out again before closing the
 * devices. Between the two, Handle takes one event at a time, turning keys into names through
 * KeyName and window positions into canvas positions through toCanvas_. SDL's subsystems have to
 * be initialised before construction, because devices of a subsystem that is not up are skipped.
 */
#include "platform/input/sdl_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/text_entry.h"
#endif

namespace pi {

namespace {

// The browser's clipboard takes text from a page the player just tapped; SDL's own elsewhere.
bool WriteClipboard(const std::string& utf8) {
#ifdef __EMSCRIPTEN__
    // The result says only that the write was started. The promise settles later, so a refusal
    // reaches the console and not the caller, who has already been told true.
    return EM_ASM_INT({
        if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
        navigator.clipboard.writeText(UTF8ToString($0)).catch(function(e) {
            console.warn('the clipboard refused the text: ' + e);
        });
        return 1;
    }, utf8.c_str()) != 0;
#else
    return SDL_SetClipboardText(utf8.c_str()) == 0;
#endif
}

// Keys with a name of the game's own; every other key goes by SDL's name in lower case.
struct NamedKey {
    SDL_Keycode key;
    const char* name;
};
// KeyName, IsKeyName and NamedKeys all read this table, so a key added here is known to all three.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, "space"}, {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},   {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},   {SDLK_ESCAPE, "escape"}, {SDLK_RETURN, "return"}, {SDLK_AC_BACK, "back"},
};

// Names a gamepad gives that no keyboard key has.
constexpr const char* kGamepadKeys[] = {"start"};

// Text input only while the game asks for it: on phones it is the on-screen keyboard,
// which a page raises through a text field of its own.
void SwitchTextInput(bool on) {
    on ? SDL_StartTextInput() : SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    web::SetTextEntry(on);
#endif
}

}  // namespace

// The table goes first because SDL's own names differ: SDLK_AC_BACK would otherwise come out as
// "ac back" instead of "back". A key SDL has no name for gives an empty string.
std::string KeyName(SDL_Keycode key) {
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    std::string name = SDL_GetKeyName(key);
    // Taking unsigned char keeps bytes above 0x7f within the range std::tolower accepts.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

bool IsKeyName(const std::string& name) {
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return true;
    for (const char* gamepad : kGamepadKeys)
        if (name == gamepad) return true;
    if (name.empty()) return false;
    // SDL looks names up without regard to case, so finding a key is not enough; the name must
    // also survive the way back. "Escape" finds a key, but KeyName gives "escape" for it, so
    // "Escape" is refused. "ac back" fails likewise, since that key is called "back".
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key != SDLK_UNKNOWN && KeyName(key) == name;
}

std::vector<std::string> NamedKeys() {
    std::vector<std::string> names;
    for (const NamedKey& k : kNamedKeys) names.push_back(k.name);
    for (const char* gamepad : kGamepadKeys) names.push_back(gamepad);
    return names;
}

SdlInput::SdlInput(Input& input, std::function<Vec2(Vec2)> toCanvas, Vec2 windowSize)
    : input_(input), toCanvas_(std::move(toCanvas)), windowSize_(windowSize) {
    OpenControllers();
    OpenHaptic();
    // The callback holds this object's address, so it must be cleared before the object goes; the
    // destructor does that.
    input_.vibrator = [this](double seconds, float strength) { Rumble(seconds, strength); };
    input_.textInputSwitch = SwitchTextInput;
    input_.clipboardWriter = WriteClipboard;
    // The game may have asked for text input before the switch was installed, so the present state
    // is applied once here.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SwitchTextInput(input_.textInputActive());
}

// The callbacks go first, so that the Input cannot reach a device that is already closed.
SdlInput::~SdlInput() {
    input_.vibrator = nullptr;
    input_.textInputSwitch = nullptr;
    input_.clipboardWriter = nullptr;
    if (haptic_) SDL_HapticClose(haptic_);
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::OpenHaptic() {
    // A phone's vibrator shows up as haptic device 0.
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 || SDL_NumHaptics() < 1) return;
    haptic_ = SDL_HapticOpen(0);
    // A device that cannot rumble is closed again, so a non-null haptic_ means one that is ready
    // for SDL_HapticRumblePlay.
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
}

// Half strength for a quarter of a second becomes level 32767 and 250 ms. Both motors of a
// controller get the same level, and longer requests are cut to 2000 ms.
void SdlInput::Rumble(double seconds, float strength) {
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0, 2.0) * 1000.0);
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    for (SDL_GameController* c : controllers_) SDL_GameControllerRumble(c, level, level, ms);
    if (haptic_) SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f), ms);
#ifdef __EMSCRIPTEN__
    // The browser's call takes a duration only, so the strength has no effect here.
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, ms);
#endif
}

void SdlInput::OpenControllers() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: input_.SetAppFocused(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: input_.SetAppFocused(true); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: input_.SetAppFocused(false); break;
        case SDL_APP_DIDENTERFOREGROUND: input_.SetAppFocused(true); break;
        case SDL_KEYDOWN:
            // SDL repeats the key-down event while a key is held; only the first one counts as a
            // press.
            if (!e.key.repeat) input_.KeyDown(KeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input_.KeyUp(KeyName(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT:
            // Committed text replaces the unfinished composition, so the preview is emptied before
            // the text is typed.
            input_.composing.clear();
            input_.TypeText(e.text.text);
            break;
        case SDL_TEXTEDITING: input_.composing = e.edit.text; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. The finger cases
            // below handle those, and taking both would count a tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            // The mouse is pointer -1, an id no finger can have, as finger ids are masked to
            // non-negative values.
            input_.Pointer({PointerEvent::Kind::Down, -1, toCanvas_({float(e.button.x), float(e.button.y)})});
            break;
        case SDL_MOUSEMOTION:
            // Moves count only during a drag; hovering without the left button held is not passed
            // on.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input_.Pointer({PointerEvent::Kind::Move, -1, toCanvas_({float(e.motion.x), float(e.motion.y)})});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            input_.Pointer({PointerEvent::Kind::Up, -1, toCanvas_({float(e.button.x), float(e.button.y)})});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are 0..1 of the window.
            const Vec2 p = toCanvas_({e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y});
            const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                       : PointerEvent::Kind::Move;
            // Keeping the low 31 bits fits SDL's 64-bit finger id into a non-negative int.
            input_.Pointer({kind, static_cast<int>(e.tfinger.fingerId & 0x7fffffff), p});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, as SDL_GameControllerOpen expects; in
            // other controller events it is an instance id.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // A raw 6000 gives about 0.18 and counts as rest, 16384 gives about 0.5, and
                // -32768 falls just below -1 and is clamped.
                const float v = e.caxis.value / 32767.0f;
                input_.gamepadX = std::fabs(v) < 0.2f ? 0.0f : std::clamp(v, -1.0f, 1.0f);  // dead zone
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: down ? input_.KeyDown("space") : input_.KeyUp("space"); break;
                case SDL_CONTROLLER_BUTTON_B: down ? input_.KeyDown("back") : input_.KeyUp("back"); break;
                case SDL_CONTROLLER_BUTTON_START: down ? input_.KeyDown("start") : input_.KeyUp("start"); break;
                // The D-pad writes the same gamepadX as the stick, so the latest event of either
                // decides the direction.
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: input_.gamepadX = down ? -1.0f : 0.0f; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: input_.gamepadX = down ? 1.0f : 0.0f; break;
                default: break;
            }
            break;
        }
        default: break;
    }
    return true;
}

}  // namespace pi
