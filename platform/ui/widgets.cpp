/*
 * Holds the widgets' behaviour apart from drawing. A widget registers with UiSystem on attach and
 * leaves it on detach; in between, UiSystem uses rect() to find it, calls Button::Click and writes
 * the touch state that Joystick::Horizontal reads. DialogWindow runs on two countdowns that Show
 * and Close start and Update runs down, and the object is hidden when the closing one ends.
 */
#include "platform/ui/widgets.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace pi {

RectF Widget::rect() const {
    // Parents' animations (a dialog's pop-in) move and scale their children too.
    const VisualPose pose = VisualPoseOf(transform());
    const Vec3 p = pose.position;
    const Vec3 s = pose.scale;
    // The position is the centre, so a width of 200 at scale 0.85 gives 170, reaching 85 to either
    // side.
    const float w = size.x * s.x, h = size.y * s.y;
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

void Widget::OnAttach() {
    DrawableComponent::OnAttach();
    Engine::Current().System<UiSystem>().Add(this);
}

void Widget::OnDetach() {
    DrawableComponent::OnDetach();
    if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->Remove(this);
}

bool Button::Click() {
    if (!gameObject().activeInHierarchy()) return false;
    if (!interactable) {
        if (onRefused) onRefused();
        return false;
    }
    if (onAnyClick) onAnyClick();
    if (onClick) onClick();
    return true;
}

float Slider::Normalized() const {
    // An empty or reversed range reads as 0 instead of dividing by zero or a negative span.
    if (maxValue <= minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Joystick::Horizontal() const {
    const Input& in = CurrentInput();
    // The sources are tried in order: script, touch, keys, gamepad. A held touch wins even when
    // its value is 0, while opposite keys cancel out and let the gamepad through.
    if (in.HasScriptedJoystick()) return in.scriptedJoystick;
    if (pointerId_ >= 0) return touchValue_;
    float keys = 0;
    if (in.GetKey("left") || in.GetKey("a")) keys -= 1;
    if (in.GetKey("right") || in.GetKey("d")) keys += 1;
    if (keys != 0) return keys;
    return std::clamp(in.gamepadX, -1.0f, 1.0f);
}

namespace {
constexpr float kDialogAnimSeconds = 0.15f;
}

void DialogWindow::Show() {
    // Held keys show the dialog every frame: tell the listeners, but pop in only once.
    if (isShown() && closing_ <= 0) {
        for (auto& l : showListeners) l();
        return;
    }
    gameObject().SetActive(true);
    // Showing a dialog that is closing has to stop that countdown, or Update would hide it again.
    closing_ = 0;
    opening_ = kDialogAnimSeconds;
    transform().animScale = {0.85f, 0.85f, 1};
    for (auto& l : showListeners) l();
}

void DialogWindow::Close() {
    // Repeated calls during the animation are ignored, so the listeners hear of one closing once,
    // at its start and not when the object is hidden.
    if (!isShown() || closing_ > 0) return;
    closing_ = kDialogAnimSeconds;
    for (auto& l : closeListeners) l();
}

bool DialogWindow::isShown() const { return gameObject().activeInHierarchy(); }

void DialogWindow::Update() {
    const float dt = static_cast<float>(CurrentTime().deltaTime);
    if (opening_ > 0) {
        opening_ = std::max(0.0f, opening_ - dt);
        const float u = 1.0f - opening_ / kDialogAnimSeconds;
        // With 0.05 of the 0.15 seconds gone, u is a third and the scale 0.9.
        const float s = 0.85f + 0.15f * u;
        transform().animScale = {s, s, 1};
    }
    // This runs after the opening step, so its scale wins when a dialog is closed during its
    // pop-in.
    if (closing_ > 0) {
        closing_ = std::max(0.0f, closing_ - dt);
        const float u = closing_ / kDialogAnimSeconds;
        const float s = 0.8f + 0.2f * u;
        transform().animScale = {s, s, 1};
        if (closing_ <= 0) {
            transform().animScale = Vec3::One();
            gameObject().SetActive(false);
        }
    }
}

}  // namespace pi
