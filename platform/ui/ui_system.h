#pragma once
// Engine-internal (an engine system; screens use widgets.h): routes pointer presses
// to the topmost widget that takes them (buttons click on release inside, joysticks
// follow a drag) and the back key to the panel on top (back_key_target.h). Drawing is
// the RenderSystem's.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/back_key_target.h"
#include "platform/ui/widgets.h"

namespace pi {

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine&) {}
    int Priority() const override { return -150; }  // after input, before behaviours
    void BeforeUpdate() override;

    void Add(Widget* w);
    void Remove(Widget* w);
    void AddBackKeyTarget(BackKeyTarget* t);
    void RemoveBackKeyTarget(BackKeyTarget* t);
    /// The topmost visible widget taking input at `p`, or null.
    Widget* HitTest(Vec2 p) const;

private:
    void Press(int pointer, Vec2 p);
    void Move(int pointer, Vec2 p);
    void Release(int pointer, Vec2 p);

    /// The back key's press goes to the topmost active panel that closes with it.
    void CloseTopPanelOnBackKey();

    std::vector<Widget*> widgets_;                // creation order
    std::vector<BackKeyTarget*> backKeyTargets_;  // creation order
    struct Capture {
        int pointer;
        Widget* widget;
        double held = 0;         // seconds the press has lasted
        bool longPress = false;  // the button's long press ran: the release clicks nothing
    };
    std::vector<Capture> captures_;
};

}  // namespace pi
