/*
 * Builds a scene object, tells whether it and its whole parent chain are active, and hands a new
 * component to its object and world.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/world.h"

namespace pi {

GameObject::GameObject(World& world, ObjectHandle handle, std::string objectName)
    : name(std::move(objectName)), world_(world), handle_(handle), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g != nullptr; g = g->transform_.parent())
        if (!g->active_) return false;
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and storage come first, so OnAttach can already reach the object.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_.RegisterComponent(c);
    c.OnAttach();
    if (Behaviour* b = c.AsBehaviour()) world_.RegisterBehaviour(*b);
}

}  // namespace pi
