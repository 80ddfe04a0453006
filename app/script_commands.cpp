/*
 * Turns the lines of a script into actions on the running game. Each row of the command table
 * pairs a check, which looks only at the words, with a run, which acts on the engine, the input or
 * the hooks. The run functions use words and numbers without testing them again, so a line's check
 * must have passed first. A command that takes time returns false, keeps its progress in
 * ScriptState and is called again with the next frame's length. Failures are not thrown: Fail
 * prints the reason and sets the exit code, and the command then counts as done.
 */
#include "app/script_commands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

constexpr double kMaxWaitSeconds = 86400;
// Repeated subtraction of frame lengths rarely lands on exactly 0; without this margin a tiny
// remainder would cost a wait one more frame.
constexpr double kEpsilon = 1e-9;
constexpr int kScriptFinger = 90;  // pointer id of the finger a press command puts down

// The whole word must be the number: "5\0junk" and "5s" are not 5.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    // strtod reports a number out of range, such as 1e400, only through errno, which it never
    // clears itself. "inf" and "nan" parse without an error, so isfinite has to refuse them. `out`
    // may be changed even when the result is false.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// No error is reported here: a word that is not a number would quietly become 0, so use this only
// on words that the line's check has accepted.
double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

bool Seconds(const std::string& word, std::string& why) {
    double n = 0;
    if (ParseNumber(word, n) && n >= 0 && n <= kMaxWaitSeconds) return true;
    why = "not a number of seconds (0 to 86400): " + word;
    return false;
}

// `count` includes the command's own name, while the message does not: tap with two names has 3
// words against 2 and reports "expected 1 argument(s)".
bool Words(const ScriptLine& l, std::size_t count, std::string& why) {
    if (l.words.size() == count) return true;
    why = "expected " + std::to_string(count - 1) + " argument(s)";
    return false;
}

// "\r\n" style escapes in expected texts; "\#" is a '#' that starts no comment.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash before any other character just yields that character, so two backslashes
        // give one. A single backslash at the very end has nothing to escape and is kept.
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A widget that exists but has no Text fails in the same way as an absent one. The failure is
// already recorded when nullptr comes back, so callers only need to skip their work.
Text* FindText(ScriptState& s, const ScriptLine& l, const std::string& name) {
    GameObject* g = s.FindWidget(name);
    Text* t = g ? g->GetComponent<Text>() : nullptr;
    if (!t) s.Fail(1, l, "no text widget named " + name);
    return t;
}

bool CheckWait(const ScriptLine& l, std::string& why) {
    const auto& w = l.words;
    // The word count picks the form, so "wait scene" alone is read as a number of seconds and
    // refused as such.
    if (w.size() == 2) return Seconds(w[1], why);
    if (w.size() == 4 && (w[1] == "scene" || w[1] == "visible")) return Seconds(w[3], why);
    why = "use: wait S | wait scene NAME MAX_S | wait visible NAME MAX_S";
    return false;
}

bool RunWait(ScriptState& s, const ScriptLine& l, double dt) {
    const auto& w = l.words;
    if (w.size() == 2) {
        // The first call loads the time and later calls only count it down. Nothing here clears
        // `waiting` again, so it must be false before the next line starts, or that line would
        // take over the old count.
        if (!s.waiting) {
            s.waiting = true;
            s.waitLeft = Number(w[1]);
        }
        // "wait 0.05" at 1/60 s a frame returns false three times, leaving about 0.033, 0.017 and
        // 0, and is done on the fourth call. "wait 0" is done on its first call and lets no frame
        // pass.
        if (s.waitLeft > kEpsilon) {
            s.waitLeft -= dt;
            return false;
        }
        return true;
    }
    if (!s.waiting) {
        s.waiting = true;
        // In these two forms `waitLeft` counts up from 0, the time waited so far, and is compared
        // with the limit below.
        s.waitLeft = 0;
    }
    bool holds;
    if (w[1] == "scene") {
        holds = s.engine.scenes().ActiveSceneName() == w[2];
    } else {
        GameObject* g = s.FindWidget(w[2]);
        // FindWidget may hand back a hidden object, so being found is not enough.
        holds = g && g->activeInHierarchy();
    }
    // The condition is tested before the limit, so a scene that appears on the last call still
    // counts. With a limit of 0 the first call still lets one frame pass, and the second gives up
    // if the condition does not hold.
    if (holds) return true;
    if (s.waitLeft > Number(w[3]) + kEpsilon) {
        s.Fail(1, l,
               "gave up waiting for " + w[1] + " " + w[2] + " after " + w[3] + " s (scene is " +
                   s.engine.scenes().ActiveSceneName() + ")");
        return true;
    }
    s.waitLeft += dt;
    return false;
}

bool CheckOneWord(const ScriptLine& l, std::string& why) { return Words(l, 2, why); }
bool CheckNoWord(const ScriptLine& l, std::string& why) { return Words(l, 1, why); }

bool RunTap(ScriptState& s, const ScriptLine& l, double) {
    const std::string& name = l.words[1];
    GameObject* g = s.FindWidget(name);
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    if (!b) {
        s.Fail(1, l, "no button named " + name + " in scene " + s.engine.scenes().ActiveSceneName());
        return true;
    }
    // A button that refuses the click is only noted in the output and the script goes on; only an
    // absent button fails the run.
    if (!b->Click()) s.out << "tap " << name << ": not clickable now\n";
    return true;
}

bool CheckPress(const ScriptLine& l, std::string& why) { return Words(l, 3, why) && Seconds(l.words[2], why); }

// A finger on the button's middle for S seconds (the script waits), then lifted there.
bool RunPress(ScriptState& s, const ScriptLine& l, double dt) {
    // The first call puts the finger down without counting `dt`, so even "press NAME 0" lifts it
    // no earlier than the next call. The calls after that count the time down, and the last one
    // lifts the finger.
    if (!s.waiting) {
        GameObject* g = s.FindWidget(l.words[1]);
        Button* b = g ? g->GetComponent<Button>() : nullptr;
        if (!b) {
            s.Fail(1, l, "no button named " + l.words[1] + " in scene " + s.engine.scenes().ActiveSceneName());
            return true;
        }
        s.waiting = true;
        s.waitLeft = Number(l.words[2]);
        // The place is remembered because the button may move or vanish while it is held; the lift
        // must come from the same spot and with the same finger id as the press.
        s.pressAt = b->rect().Centre();
        CurrentInput().Pointer({PointerEvent::Kind::Down, kScriptFinger, s.pressAt});
        return false;
    }
    if (s.waitLeft > kEpsilon) {
        s.waitLeft -= dt;
        return false;
    }
    CurrentInput().Pointer({PointerEvent::Kind::Up, kScriptFinger, s.pressAt});
    return true;
}

bool CheckType(const ScriptLine& l, std::string& why) {
    if (l.words.size() >= 2) return true;
    why = "use: type TEXT";
    return false;
}

// The words after "type", one space between them, as if typed on a keyboard.
bool RunType(ScriptState&, const ScriptLine& l, double) {
    std::string text;
    // The line is already split into words, so a run of several spaces between them is typed as
    // one. Escapes are resolved after joining, which lets \n or \t stand anywhere in the text.
    for (std::size_t i = 1; i < l.words.size(); ++i) text += (i > 1 ? " " : "") + l.words[i];
    CurrentInput().TypeText(Unescape(text));
    return true;
}

bool CheckKey(const ScriptLine& l, std::string& why) {
    if (!Words(l, 3, why)) return false;
    if (l.words[1] != "down" && l.words[1] != "up") {
        why = "use: key down|up KEY";
        return false;
    }
    // An unknown key name is refused here, because RunKey passes the name on without a test and
    // has no way to fail.
    if (!IsKeyName(l.words[2])) {
        why = "no key named \"" + l.words[2] + "\" (poopisland help scripts lists the key names)";
        return false;
    }
    return true;
}

bool RunKey(ScriptState&, const ScriptLine& l, double) {
    Input& input = CurrentInput();
    // Just one half of a key stroke is sent, so a script has to pair each "key down" with its own
    // "key up".
    if (l.words[1] == "down") input.KeyDown(l.words[2]);
    else input.KeyUp(l.words[2]);
    return true;
}

bool CheckJoystick(const ScriptLine& l, std::string& why) {
    if (!Words(l, 2, why)) return false;
    double n = 0;
    if (l.words[1] == "off" || (ParseNumber(l.words[1], n) && n >= -1 && n <= 1)) return true;
    why = "joystick takes a value from -1 to 1, or off";
    return false;
}

bool RunJoystick(ScriptState&, const ScriptLine& l, double) {
    // 2 stands for "off": CheckJoystick accepts only -1 to 1, so no real position can be mistaken
    // for it.
    CurrentInput().scriptedJoystick = l.words[1] == "off" ? 2.0f : static_cast<float>(Number(l.words[1]));
    return true;
}

bool CheckBack(const ScriptLine& l, std::string& why) { return Words(l, 2, why) && Seconds(l.words[1], why); }

bool RunBack(ScriptState& s, const ScriptLine& l, double) {
    CurrentInput().KeyDown("back");
    // Unlike press, this does not hold up the script: the line is done at once and the following
    // lines run while the key is down. Whatever drives the script must count `backLeft` down and
    // release the key.
    s.backLeft = Number(l.words[1]);
    return true;
}

bool CheckFocus(const ScriptLine& l, std::string& why) {
    // Words may already have filled `why`; the usage text below replaces it, so both kinds of
    // mistake give the same message.
    if (Words(l, 2, why) && (l.words[1] == "lost" || l.words[1] == "gained")) return true;
    why = "use: focus lost|gained";
    return false;
}

bool RunFocus(ScriptState&, const ScriptLine& l, double) {
    CurrentInput().SetAppFocused(l.words[1] == "gained");
    return true;
}

bool CheckBot(const ScriptLine& l, std::string& why) {
    if (Words(l, 2, why) && (l.words[1] == "on" || l.words[1] == "off")) return true;
    why = "use: bot on|off";
    return false;
}

bool RunBot(ScriptState& s, const ScriptLine& l, double) {
    // Without a hook, bot and prefs do nothing and still succeed.
    if (s.hooks.setBot) s.hooks.setBot(l.words[1] == "on");
    return true;
}

bool RunScreenshot(ScriptState& s, const ScriptLine& l, double) {
    // A screenshot is a result the script asked for, so here an unset hook is a failure just like
    // a save that went wrong.
    if (!s.hooks.screenshot || !s.hooks.screenshot(l.words[1])) s.Fail(1, l, "could not save screenshot " + l.words[1]);
    return true;
}

bool RunPrefs(ScriptState& s, const ScriptLine&, double) {
    if (s.hooks.printPrefs) s.hooks.printPrefs(s.out);
    return true;
}

bool RunPrint(ScriptState& s, const ScriptLine& l, double) {
    if (Text* t = FindText(s, l, l.words[1])) s.out << l.words[1] << ": " << t->text() << "\n";
    return true;
}

bool CheckExpect(const ScriptLine& l, std::string& why) {
    const auto& w = l.words;
    // A scene name must be a single word, while an expected text may have many. With no text at
    // all, `rest` is empty and the widget must show nothing.
    if (w.size() == 3 && w[1] == "scene") return true;
    if (w.size() >= 3 && w[1] == "text") return true;
    why = "use: expect scene NAME | expect text NAME TEXT";
    return false;
}

bool RunExpect(ScriptState& s, const ScriptLine& l, double) {
    const auto& w = l.words;
    if (w[1] == "scene") {
        if (s.engine.scenes().ActiveSceneName() != w[2])
            s.Fail(1, l, "scene is " + s.engine.scenes().ActiveSceneName() + ", expected " + w[2]);
        return true;
    }
    Text* t = FindText(s, l, w[2]);
    // The comparison uses `rest` and not the split words, so spaces inside the expected text
    // count. Only the expected side is unescaped; the widget's text is taken as it is.
    if (t && t->text() != Unescape(l.rest))
        s.Fail(1, l, w[2] + " shows \"" + t->text() + "\", expected \"" + Unescape(l.rest) + "\"");
    return true;
}

bool RunQuit(ScriptState& s, const ScriptLine&, double) {
    s.exitCode = 0;
    return true;
}

}  // namespace

void ScriptState::Fail(int code, const ScriptLine& line, const std::string& why) {
    err << "script line " << line.number << ": " << why << "\n";
    // This only records the end and does not leave the calling command, which must still return. A
    // later call replaces the code of an earlier one.
    exitCode = code;
}

GameObject* ScriptState::FindWidget(const std::string& name) const {
    GameObject* hidden = nullptr;
    for (GameObject* g : engine.world().AllObjects()) {
        if (g->name != name) continue;
        // The first visible match wins at once, and the first hidden one is returned only if the
        // search finds no visible match. Callers that need a visible object must test for it
        // themselves, and the result is nullptr when the name is unknown.
        if (g->activeInHierarchy()) return g;
        if (!hidden) hidden = g;
    }
    return hidden;
}

const std::vector<ScriptCommand>& ScriptCommands() {
    // Built on the first call and kept until the program ends, so the pointers FindScriptCommand
    // returns stay valid. The order of the rows is the order of the help text, and each row's
    // check must guarantee the words its run function indexes.
    static const std::vector<ScriptCommand> commands = {
        {"wait", "wait S | wait scene NAME MAX_S | wait visible NAME MAX_S",
         "lets S seconds of game time pass; or waits until scene NAME is live or object NAME is visible, failing "
         "after MAX_S seconds",
         CheckWait, RunWait},
        {"tap", "tap NAME", "clicks the button whose object is NAME (btn_big_hand, ClickItemButton(2))", CheckOneWord,
         RunTap},
        {"press", "press NAME S", "holds a finger on the button NAME for S seconds, then lifts it (a long press)",
         CheckPress, RunPress},
        {"type", "type TEXT", "types TEXT into what takes typing now (the nickname being edited)", CheckType, RunType},
        {"key", "key down|up KEY", "presses or releases a key (the key names are below)", CheckKey, RunKey},
        {"joystick", "joystick X | joystick off", "holds the joystick at X (-1 to 1), or lets it go", CheckJoystick,
         RunJoystick},
        {"back", "back S", "holds the Android back key for S seconds", CheckBack, RunBack},
        {"focus", "focus lost|gained", "the window loses or regains the focus (the game pauses while it is lost)",
         CheckFocus, RunFocus},
        {"bot", "bot on|off", "switches the autoplayer", CheckBot, RunBot},
        {"screenshot", "screenshot PATH", "saves what the screen shows as a 1080 x 1920 PNG", CheckOneWord,
         RunScreenshot},
        {"prefs", "prefs", "prints the saved record", CheckNoWord, RunPrefs},
        {"print", "print NAME", "prints the text of the text widget NAME", CheckOneWord, RunPrint},
        {"expect", "expect scene NAME | expect text NAME TEXT",
         "fails (exit 1) unless scene NAME is live, or widget NAME shows TEXT (\\r\\n escapes; \\# for a #)",
         CheckExpect, RunExpect},
        {"quit", "quit", "ends the run (exit 0)", CheckNoWord, RunQuit},
    };
    return commands;
}

const ScriptCommand* FindScriptCommand(const std::string& name) {
    for (const ScriptCommand& c : ScriptCommands())
        if (name == c.name) return &c;
    return nullptr;
}

std::string ScriptCommandsHelp() {
    std::string text;
    for (const ScriptCommand& c : ScriptCommands()) text += std::string("  ") + c.usage + "\n      " + c.help + "\n";
    return text;
}

}  // namespace pi
