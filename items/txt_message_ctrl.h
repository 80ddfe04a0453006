#pragma once
// Txt_Message_Ctrl: the game scene's message box. It shows one text for a given time
// and then hides; a newer message replaces the text at once and keeps its own full time.
// The box is showing exactly when its object is active.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"

namespace pi {

class Text;

class Txt_Message_Ctrl : public Behaviour {
public:
    // ---- fields, in the game's declaration order ----
    Ref<Text> txt_Message;    // scene setting: the widget that shows the message
    float f_During_time = 0;  // seconds the current message stays

    /// Shows `_str` for `_during_time` seconds, cancelling the pending hide of the message on screen.
    void ShowAnyMessage(std::string _str, float _during_time);

private:
    Sequence HideAfterDuring();
    SequenceId hide_;
};

}  // namespace pi
