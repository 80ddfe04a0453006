/*
 * Joins a drawable to the current engine's render system until it leaves or is destroyed, and
 * works out an object's drawn pose by recursing up through its parents.
 */
#include "platform/render/drawable.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_system.h"

namespace pi {

Drawable::~Drawable() { UnregisterDrawable(); }

void Drawable::RegisterDrawable() {
    // With no current engine the drawable simply stays unregistered.
    if (system_ || !Engine::HasCurrent()) return;
    Engine::Current().System<RenderSystem>().Register(*this);
}

void Drawable::UnregisterDrawable() {
    if (system_) system_->Unregister(*this);
}

bool DrawableComponent::ShouldDraw() const { return visible && gameObject().activeInHierarchy(); }

VisualPose VisualPoseOf(const Transform& t) {
    VisualPose pose;
    if (GameObject* p = t.parent()) {
        const VisualPose up = VisualPoseOf(p->transform());
        // The parent's scale acts on local position and animation offset together: scale 2,
        // position 3 and offset 1 put the child 8 from its parent.
        pose.position = up.position + Mul(up.scale, t.localPosition() + t.animOffset);
        pose.scale = Mul(up.scale, Mul(t.localScale(), t.animScale));
        pose.rotationDeg = up.rotationDeg + t.localRotation() + t.animRotation;
    } else {
        pose.position = t.localPosition() + t.animOffset;
        pose.scale = Mul(t.localScale(), t.animScale);
        pose.rotationDeg = t.localRotation() + t.animRotation;
    }
    return pose;
}

}  // namespace pi
