#pragma once
// 2D rigid bodies and trigger colliders over Box2D. Gravity is -9.81 along y.
// Trigger contacts that begin during a step are queued and dispatched after it to
// OnTriggerEnter2D of both objects; destroying objects from there is safe (deferred).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/tag.h"

class b2Body;
class b2Fixture;
class b2World;

namespace pi {

class PhysicsSystem;

enum class ForceMode { Continuous, Impulse };

/// Gives its object a dynamic (or kinematic) body. Values set before the body
/// exists are applied when it is made.
class Rigidbody2D final : public Component {
public:
    struct Def {
        float mass = 1.0f;
        float gravityScale = 1.0f;
        bool kinematic = false;
    };
    Rigidbody2D() = default;
    explicit Rigidbody2D(Def def) : def_(def) {}

    float mass() const { return def_.mass; }
    void SetMass(float mass);
    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    bool isKinematic() const { return def_.kinematic; }
    /// A kinematic body ignores forces and gravity and keeps its velocity.
    void SetKinematic(bool kinematic);
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Continuous: acts during the next physics step only. Impulse: changes velocity at once.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Continuous);

    void OnAttach() override;
    void OnDetach() override;

private:
    friend class PhysicsSystem;
    Def def_;
    Vec2 pendingVelocity_{};
    Vec2 pendingForce_{};
    b2Body* body_ = nullptr;
};

/// A box or circle collider; its object's tag is what others test on contact.
class Collider2D final : public Component {
public:
    enum class Shape { Box, Circle };
    struct Def {
        Shape shape = Shape::Box;
        Vec2 size{1, 1};  // box width and height (world units, before scale)
        float radius = 0.5f;
        Vec2 offset{};
        bool isTrigger = true;
        /// The layers (bits) this collider is on, and those it touches: two colliders
        /// touch only when each is on a layer the other touches. Pairs that nothing
        /// reacts to (poops among poops) are left out of the contact tests this way.
        std::uint16_t layers = 0x0001;
        std::uint16_t touches = 0xFFFF;
    };
    explicit Collider2D(Def def) : def_(def) {}
    static Def Box(Vec2 size, Vec2 offset = {}, bool trigger = true) {
        return {Shape::Box, size, 0.5f, offset, trigger};
    }
    static Def Circle(float radius, Vec2 offset = {}, bool trigger = true) {
        return {Shape::Circle, {1, 1}, radius, offset, trigger};
    }

    const Def& def() const { return def_; }
    bool isTrigger() const { return def_.isTrigger; }
    bool enabled() const { return enabled_; }
    /// A disabled collider touches nothing (and begins no contact) until enabled again.
    void SetEnabled(bool enabled);
    /// The collider's object tag (shorthand).
    const Tag& tag() const;

    void OnAttach() override;
    void OnDetach() override;

private:
    friend class PhysicsSystem;
    Def def_;
    bool enabled_ = true;
    b2Fixture* fixture_ = nullptr;
    Vec3 builtScale_{};
};

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    int Priority() const override { return 0; }

    void FixedStep(double dt) override;
    void OnObjectDestroyed(GameObject& object) override;

    /// Number of bodies in the Box2D world (for tests and tools).
    int BodyCount() const;
    /// Contacts dispatched so far (for tests and benchmarks).
    long dispatchedContacts() const { return dispatched_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct BodyEntry;
    class ContactQueue;

    BodyEntry& EnsureBody(GameObject& object);
    BodyEntry* Find(const GameObject& object);
    void RebuildFixture(BodyEntry& entry, Collider2D& collider);
    void ApplyBodyType(BodyEntry& entry);
    void SyncFromTransforms();
    void SyncToTransforms();
    void Dispatch();
    static void ApplyFilter(Collider2D& collider);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactQueue> contacts_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    int solidFixtures_ = 0;  // non-trigger fixtures: the solver has work only when there are some
    long dispatched_ = 0;
};

}  // namespace pi
