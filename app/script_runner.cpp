#include "app/script_runner.h"

#include <cstdlib>
#include <ostream>
#include <sstream>

#include "platform/input/input.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// "\r\n" style escapes in expected texts.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, Hooks hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(std::move(hooks)), out_(out), err_(err) {}

bool ScriptRunner::Load(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        Line line{number, {}, {}};
        for (std::string w; words >> w;) line.words.push_back(w);
        if (line.words.empty() || line.words[0][0] == '#') continue;
        // The free text of "expect text NAME TEXT" keeps its inner spaces.
        if (line.words.size() >= 4 && line.words[0] == "expect" && line.words[1] == "text") {
            std::size_t pos = raw.find(line.words[2], raw.find("text") + 4) + line.words[2].size();
            while (pos < raw.size() && (raw[pos] == ' ' || raw[pos] == '\t')) ++pos;
            line.rest = raw.substr(pos);
        }
        std::string why;
        if (!Check(line, why)) {
            err_ << "script line " << number << ": " << why << ": " << raw << "\n";
            exitCode_ = 2;
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

bool ScriptRunner::Check(const Line& l, std::string& why) const {
    const auto& w = l.words;
    const std::string& cmd = w[0];
    double n = 0;
    auto count = [&](std::size_t k) {
        if (w.size() == k) return true;
        why = "expected " + std::to_string(k - 1) + " argument(s)";
        return false;
    };
    auto number = [&](std::size_t i) {
        if (ParseNumber(w[i], n) && n >= 0) return true;
        why = "not a number of seconds: " + w[i];
        return false;
    };
    if (cmd == "wait") {
        if (w.size() == 2) return number(1);
        if (w.size() == 4 && (w[1] == "scene" || w[1] == "visible")) return number(3);
        why = "use: wait S | wait scene NAME MAX_S | wait visible NAME MAX_S";
        return false;
    }
    if (cmd == "tap" || cmd == "print" || cmd == "screenshot") return count(2);
    if (cmd == "key") {
        if (!count(3)) return false;
        if (w[1] == "down" || w[1] == "up") return true;
        why = "use: key down|up KEY";
        return false;
    }
    if (cmd == "joystick") {
        if (!count(2)) return false;
        if (w[1] == "off" || (ParseNumber(w[1], n) && n >= -1 && n <= 1)) return true;
        why = "joystick takes a value from -1 to 1, or off";
        return false;
    }
    if (cmd == "back") return count(2) && number(1);
    if (cmd == "focus") {
        if (count(2) && (w[1] == "lost" || w[1] == "gained")) return true;
        why = "use: focus lost|gained";
        return false;
    }
    if (cmd == "prefs" || cmd == "quit") return count(1);
    if (cmd == "bot") {
        if (count(2) && (w[1] == "on" || w[1] == "off")) return true;
        why = "use: bot on|off";
        return false;
    }
    if (cmd == "expect") {
        if (w.size() == 3 && w[1] == "scene") return true;
        if (w.size() >= 3 && w[1] == "text") return true;
        why = "use: expect scene NAME | expect text NAME TEXT";
        return false;
    }
    why = "unknown command";
    return false;
}

void ScriptRunner::Fail(int code, const Line& line, const std::string& why) {
    err_ << "script line " << line.number << ": " << why << "\n";
    exitCode_ = code;
}

GameObject* ScriptRunner::FindWidget(const std::string& name) const {
    // Prefer a visible object when several share the name.
    GameObject* hidden = nullptr;
    for (GameObject* g : engine_.world().AllObjects()) {
        if (g->name != name) continue;
        if (g->activeInHierarchy()) return g;
        if (!hidden) hidden = g;
    }
    return hidden;
}

void ScriptRunner::BeforeFrame(double dt) {
    if (backLeft_ >= 0) {
        backLeft_ -= dt;
        if (backLeft_ <= 1e-9) {
            CurrentInput().KeyUp("back");
            backLeft_ = -1;
        }
    }
    while (!exitCode_ && next_ < lines_.size()) {
        if (!Run(lines_[next_], dt)) return;
        waiting_ = false;
        ++next_;
    }
    if (!exitCode_ && next_ >= lines_.size()) exitCode_ = 0;
}

bool ScriptRunner::Run(const Line& l, double dt) {
    const auto& w = l.words;
    const std::string& cmd = w[0];
    Input& input = CurrentInput();
    if (cmd == "wait" && w.size() == 2) {
        if (!waiting_) {
            waiting_ = true;
            waitLeft_ = std::strtod(w[1].c_str(), nullptr);
        }
        if (waitLeft_ > 1e-9) {
            waitLeft_ -= dt;
            return false;
        }
        return true;
    }
    if (cmd == "wait") {
        const double max = std::strtod(w[3].c_str(), nullptr);
        if (!waiting_) {
            waiting_ = true;
            waitLeft_ = 0;
        }
        bool holds;
        if (w[1] == "scene") {
            holds = engine_.scenes().ActiveSceneName() == w[2];
        } else {
            GameObject* g = FindWidget(w[2]);
            holds = g && g->activeInHierarchy();
        }
        if (holds) return true;
        if (waitLeft_ > max + 1e-9) {
            Fail(1, l, "gave up waiting for " + w[1] + " " + w[2] + " after " + w[3] + " s (scene is " +
                           engine_.scenes().ActiveSceneName() + ")");
            return true;
        }
        waitLeft_ += dt;
        return false;
    }
    if (cmd == "tap") {
        GameObject* g = FindWidget(w[1]);
        Button* b = g ? g->GetComponent<Button>() : nullptr;
        if (!b) {
            Fail(1, l, "no button named " + w[1] + " in scene " + engine_.scenes().ActiveSceneName());
            return true;
        }
        if (!b->Click()) out_ << "tap " << w[1] << ": not clickable now\n";
        return true;
    }
    if (cmd == "key") {
        if (w[1] == "down") input.KeyDown(w[2]);
        else input.KeyUp(w[2]);
        return true;
    }
    if (cmd == "joystick") {
        input.scriptedJoystick = w[1] == "off" ? 2.0f : static_cast<float>(std::strtod(w[1].c_str(), nullptr));
        return true;
    }
    if (cmd == "back") {
        input.KeyDown("back");
        backLeft_ = std::strtod(w[1].c_str(), nullptr);
        return true;
    }
    if (cmd == "focus") {
        input.SetAppFocused(w[1] == "gained");
        return true;
    }
    if (cmd == "screenshot") {
        if (!hooks_.screenshot || !hooks_.screenshot(w[1])) Fail(1, l, "could not save screenshot " + w[1]);
        return true;
    }
    if (cmd == "prefs") {
        if (hooks_.printPrefs) hooks_.printPrefs(out_);
        return true;
    }
    if (cmd == "print" || (cmd == "expect" && w[1] == "text")) {
        const std::string& name = cmd == "print" ? w[1] : w[2];
        GameObject* g = FindWidget(name);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        if (!t) {
            Fail(1, l, "no text widget named " + name);
            return true;
        }
        if (cmd == "print") {
            out_ << name << ": " << t->text() << "\n";
        } else if (t->text() != Unescape(l.rest)) {
            Fail(1, l, name + " shows \"" + t->text() + "\", expected \"" + Unescape(l.rest) + "\"");
        }
        return true;
    }
    if (cmd == "expect") {
        if (engine_.scenes().ActiveSceneName() != w[2])
            Fail(1, l, "scene is " + engine_.scenes().ActiveSceneName() + ", expected " + w[2]);
        return true;
    }
    if (cmd == "bot") {
        if (hooks_.setBot) hooks_.setBot(w[1] == "on");
        return true;
    }
    if (cmd == "quit") {
        exitCode_ = 0;
        return true;
    }
    return true;
}

}  // namespace pi
