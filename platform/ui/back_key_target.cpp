/*
 * Keeps the component in the current engine's back-key list from attach to detach, skipping
 * removal when the UI system is not found.
 */
#include "platform/ui/back_key_target.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

namespace pi {

void BackKeyTarget::OnAttach() { Engine::Current().System<UiSystem>().AddBackKeyTarget(this); }

void BackKeyTarget::OnDetach() {
    if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->RemoveBackKeyTarget(this);
}

}  // namespace pi
