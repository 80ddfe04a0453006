#include "screens/nick_name_edit_ctrl.h"

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "screens/start_game_manage_ctrl.h"

namespace pi {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

void DropLastCharacter(std::string& s) {
    while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Spaces at the ends and control characters never belong to a name.
std::string Tidy(const std::string& s) {
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace

void NickNameEditCtrl::ClickEditNickName() {
    if (editing_) return;
    const StartGame_Manage_Ctrl* menu = ctrl_Menu.get();
    before_ = menu ? menu->str_NickName : (txt_NickName ? txt_NickName->text() : "");
    draft_ = menu && before_ == StartGame_Manage_Ctrl::DEFAULT_NICK_NAME ? "" : before_;
    editing_ = true;
    startedThisFrame_ = true;  // the tap that started it is not a tap elsewhere
    CurrentInput().SetTextInput(true);
    Show();
}

void NickNameEditCtrl::Update() {
    if (!editing_) return;
    Input& input = CurrentInput();
    if (input.GetKeyDown("escape")) return Finish(false);
    // Within one frame, what was typed comes before a Backspace or a Return (the order
    // they are sent in: an input method commits its syllable before the key).
    Append(input.typedText());
    if (input.GetKeyDown("backspace")) DropLastCharacter(draft_);
    if (input.GetKeyDown("return")) return Finish(true);
    if (!startedThisFrame_) {
        const RectF own = txt_NickName ? txt_NickName->rect() : RectF{};
        for (const PointerEvent& e : input.pointerEvents())
            if (e.kind == PointerEvent::Kind::Down && !own.Contains(e.canvas)) return Finish(true);
    }
    startedThisFrame_ = false;
    Show();
}

void NickNameEditCtrl::OnDestroy() {
    if (editing_ && Engine::HasCurrent()) CurrentInput().SetTextInput(false);
}

void NickNameEditCtrl::Show() {
    if (!txt_NickName) return;
    // The caret after the name, and the syllable being composed before it.
    txt_NickName->SetText(draft_ + CurrentInput().composing + "|");
}

void NickNameEditCtrl::Append(const std::string& typed) {
    for (char c : Tidy(typed)) {
        if (!IsContinuationByte(c) && CharacterCount(draft_) >= static_cast<std::size_t>(n_MaxCharacters)) break;
        draft_ += c;
    }
}

void NickNameEditCtrl::Finish(bool keep) {
    editing_ = false;
    // A syllable still being composed is part of what the player sees as the name.
    if (keep) Append(CurrentInput().composing);
    CurrentInput().SetTextInput(false);
    const std::string name = Tidy(draft_);
    const std::string shown = keep && !name.empty() ? name : before_;
    if (keep && !name.empty() && name != before_) {
        Prefs().SetString(keys::NICK_NAME, name);
        if (StartGame_Manage_Ctrl* menu = ctrl_Menu.get()) menu->str_NickName = name;
    }
    if (txt_NickName) txt_NickName->SetText(shown);
}

}  // namespace pi
