#pragma once
// Components live on a GameObject for its whole life; behaviours get the lifecycle calls.
#include <string>

namespace pi {

class GameObject;
class Transform;
class Collider2D;
class Behaviour;

/// A key per component class (its exact type): components of a `final` class are found
/// by comparing keys, with no dynamic_cast over every component.
template <class T>
const void* ComponentTypeKey() {
    static const char key = 0;
    return &key;
}

/// Base of everything attached to a GameObject. Destroyed only with its object.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object this component belongs to (valid for the component's whole life).
    GameObject& gameObject() const { return *owner_; }
    /// Shorthand for gameObject().transform().
    Transform& transform() const;

    /// Called once right after the component is attached (systems register here).
    virtual void OnAttach() {}
    /// Called once when its object is destroyed, after every behaviour's OnDestroy.
    virtual void OnDetach() {}
    /// This component as a behaviour, or null.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    /// The key of the component's own class (ComponentTypeKey).
    const void* typeKey() const { return typeKey_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    const void* typeKey_ = nullptr;
};

/// A scripted component. Awake after the scene settings are applied; Start once
/// before the first Update while its object is active; Update every frame while
/// active; FixedUpdate every physics step while active; OnDestroy once.
class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    /// Another collider began touching one of this object's trigger colliders.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnDestroy() {}
    Behaviour* AsBehaviour() final { return this; }

    /// A disabled behaviour gets no Start/Update/FixedUpdate.
    bool enabled = true;
    /// Start and Update also run while the game is paused (the pause's own controls);
    /// such a behaviour reads Time::unscaledDeltaTime for the time that passes.
    bool runsWhilePaused = false;

private:
    friend class World;
    bool awoken_ = false;
    bool started_ = false;
    bool doomed_ = false;  // its object is being torn down (World::DestroyNow)
};

}  // namespace pi
