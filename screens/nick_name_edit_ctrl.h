#pragma once
// NickNameEditCtrl: the main menu's nickname, edited in place. A tap on it starts
// typing (the platform's text input: a keyboard, or the on-screen keyboard on phones
// and in the browser); Return, or a tap anywhere else, keeps the new name and saves it
// under "NICK_NAME", with the syllable an input method was still composing; Escape
// gives the old one back. A blank name keeps the old one.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace pi {

class StartGame_Manage_Ctrl;
class Text;

class NickNameEditCtrl : public Behaviour {
public:
    Ref<Text> txt_NickName;                // scene setting: the menu's nickname text
    Ref<StartGame_Manage_Ctrl> ctrl_Menu;  // scene setting: the menu, whose nickname follows
    int n_MaxCharacters = 12;              // a longer name stops taking characters

    /// Bound to the tap on the nickname: starts typing over the name shown.
    void ClickEditNickName();
    /// While typing: takes the typed text, Backspace, Return, Escape and taps elsewhere.
    void Update() override;
    /// Ends the text input (the keyboard closes with the menu).
    void OnDestroy() override;
    bool editing() const { return editing_; }

private:
    void Finish(bool keep);
    void Append(const std::string& typed);
    void Show();

    bool editing_ = false;
    bool startedThisFrame_ = false;
    std::string draft_, before_;
};

}  // namespace pi
