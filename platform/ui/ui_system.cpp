/*
 * Holds pointers to widgets and back-key panels without owning them, and turns pointer events into
 * button and joystick state. BeforeUpdate handles the back key first, then the pointer events in
 * order, then long presses. A press records a capture tying the pointer to the widget it hit, and
 * later moves and the release go to that widget even once the pointer has left it. A fired long
 * press marks its capture so that the release does not click as well.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/input/input.h"

namespace pi {

void UiSystem::Add(Widget* w) { widgets_.push_back(w); }

// Captures go with the widget, so a later move or release cannot reach it through a stale pointer.
void UiSystem::Remove(Widget* w) {
    std::erase(widgets_, w);
    std::erase_if(captures_, [w](const Capture& c) { return c.widget == w; });
}

Widget* UiSystem::HitTest(Vec2 p) const {
    // Topmost first: overlay before canvas, higher order first, later creation first.
    Widget* best = nullptr;
    for (Widget* w : widgets_) {
        if (!w->blocksInput || !w->gameObject().activeInHierarchy() || !w->rect().Contains(p)) continue;
        // On a full tie the >= lets the later entry win, as widgets_ is in order of adding.
        if (!best || w->renderLayer > best->renderLayer ||
            (w->renderLayer == best->renderLayer && w->sortingOrder >= best->sortingOrder))
            best = w;
    }
    return best;
}

void UiSystem::AddBackKeyTarget(BackKeyTarget* t) { backKeyTargets_.push_back(t); }

void UiSystem::RemoveBackKeyTarget(BackKeyTarget* t) { std::erase(backKeyTargets_, t); }

void UiSystem::CloseTopPanelOnBackKey() {
    Input& input = CurrentInput();
    if (!input.IsBackKeyPressed()) return;
    for (auto it = backKeyTargets_.rbegin(); it != backKeyTargets_.rend(); ++it) {
        BackKeyTarget* t = *it;
        // Hidden panels and those without a callback are passed over; if none qualifies, the key
        // is not taken.
        if (!t->close || !t->gameObject().activeInHierarchy()) continue;
        input.TakeBackKey();
        t->close();  // may hide panels or create objects; the loop ends here
        return;
    }
}

void UiSystem::BeforeUpdate() {
    CloseTopPanelOnBackKey();
    for (const PointerEvent& e : CurrentInput().pointerEvents()) {
        switch (e.kind) {
            case PointerEvent::Kind::Down: Press(e.id, e.canvas); break;
            case PointerEvent::Kind::Move: Move(e.id, e.canvas); break;
            case PointerEvent::Kind::Up: Release(e.id, e.canvas); break;
        }
    }
    // Held presses: a button that names itself (or the like) on a long press.
    const double dt = Engine::HasCurrent() ? Engine::Current().time().unscaledDeltaTime : 0.0;
    for (std::size_t i = 0; i < captures_.size(); ++i) {
        Capture& c = captures_[i];
        auto* b = dynamic_cast<Button*>(c.widget);
        // Sliding off the button clears `pressed_`, which pauses `held` without resetting it;
        // sliding back resumes the count.
        if (!b || !b->onLongPress || c.longPress || !b->pressed_) continue;
        c.held += dt;
        if (c.held < b->longPressSeconds) continue;
        // State is settled before the callback, which may remove captures and leave `c` dangling,
        // so `c` is not used after it.
        c.longPress = true;
        b->pressed_ = false;
        b->onLongPress();  // may show or hide widgets; the capture list is indexed, not iterated
    }
}

namespace {
float JoystickValue(const Joystick& j, Vec2 p) {
    const RectF r = j.rect();
    // Full deflection lies 35% of the width from the centre: at width 200, 35 units to the right
    // give 0.5 and 70 or more give 1. The minimum of 1 avoids dividing by zero.
    const float half = std::max(1.0f, r.w * 0.35f);
    return std::clamp((p.x - r.Centre().x) / half, -1.0f, 1.0f);
}
}  // namespace

void UiSystem::Press(int pointer, Vec2 p) {
    Widget* w = HitTest(p);
    if (!w) return;
    // Whatever kind of widget was hit is captured, including a button that is not interactable,
    // which just stays unpressed.
    captures_.push_back({pointer, w});
    if (auto* b = dynamic_cast<Button*>(w)) b->pressed_ = b->interactable;
    if (auto* j = dynamic_cast<Joystick*>(w)) {
        j->pointerId_ = pointer;
        j->touchValue_ = JoystickValue(*j, p);
    }
}

void UiSystem::Move(int pointer, Vec2 p) {
    for (const Capture& c : captures_) {
        if (c.pointer != pointer) continue;
        if (auto* j = dynamic_cast<Joystick*>(c.widget)) j->touchValue_ = JoystickValue(*j, p);
        if (auto* b = dynamic_cast<Button*>(c.widget))
            b->pressed_ = !c.longPress && b->interactable && b->rect().Contains(p);
    }
}

void UiSystem::Release(int pointer, Vec2 p) {
    // Captures leave the shared list before any click runs, because a click may change that list.
    std::vector<Capture> released;
    std::erase_if(captures_, [&](const Capture& c) {
        if (c.pointer != pointer) return false;
        released.push_back(c);
        return true;
    });
    for (const Capture& c : released) {
        if (auto* j = dynamic_cast<Joystick*>(c.widget)) {
            j->pointerId_ = -1;
            j->touchValue_ = 0;
        }
        if (auto* b = dynamic_cast<Button*>(c.widget)) {
            b->pressed_ = false;
            if (!c.longPress && b->rect().Contains(p)) b->Click();  // may destroy widgets (deferred) or load a scene
        }
    }
}

}  // namespace pi
