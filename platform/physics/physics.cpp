/*
 * Keeps a Box2D world in step with the game's objects, with one body per object and one fixture
 * per collider. Components come in through SystemOf() when they attach, and EnsureBody makes or
 * completes the object's entry. A FixedStep copies transforms into bodies, steps the world, copies
 * positions back and then reports the contacts that began. Components, entries and fixtures point
 * at each other with raw pointers, so OnObjectDestroyed and the destructor must clear them when
 * bodies go.
 */
#include "platform/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace pi {

// Ties one object to its body. The world owns the body and the other pointers are borrowed;
// OnObjectDestroyed has to remove the entry before they go stale.
struct PhysicsSystem::BodyEntry {
    ObjectHandle owner;
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
};

// Collects contacts that begin during a step; they are dispatched after it.
class PhysicsSystem::ContactQueue : public b2ContactListener {
public:
    // The handles let Dispatch find out whether both objects still exist before it touches the
    // collider pointers.
    struct Begun {
        ObjectHandle a, b;
        Collider2D* colliderA;
        Collider2D* colliderB;
    };
    // Runs inside b2World::Step, while the world is locked and bodies can be neither made nor
    // destroyed, so it only records the contact.
    void BeginContact(b2Contact* contact) override {
        // Box2D keeps a fixture's user data as an integer wide enough for a pointer.
        const auto colliderOf = [](b2Fixture* f) {
            return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
        };
        auto* ca = colliderOf(contact->GetFixtureA());
        auto* cb = colliderOf(contact->GetFixtureB());
        if (!ca || !cb) return;
        // At least one side must be a sensor; two solid fixtures collide without any trigger being
        // reported.
        if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
        begun.push_back({ca->gameObject().handle(), cb->gameObject().handle(), ca, cb});
    }
    std::vector<Begun> begun;
};

namespace {
PhysicsSystem& SystemOf() { return Engine::Current().System<PhysicsSystem>(); }
// Lower bound for shape sizes, so an object scaled to zero still gives Box2D a shape with some
// extent.
constexpr float kMinExtent = 0.001f;
}  // namespace

// ---------------- Rigidbody2D ----------------

void Rigidbody2D::OnAttach() { SystemOf().EnsureBody(gameObject()); }
void Rigidbody2D::OnDetach() {}

// Box2D takes mass data for dynamic bodies only. For others the value waits in def_, and
// ApplyBodyType applies it when the body turns dynamic.
void Rigidbody2D::SetMass(float mass) {
    def_.mass = mass;
    if (body_ && body_->GetType() == b2_dynamicBody) {
        b2MassData md;
        md.mass = std::max(mass, 0.0001f);
        md.center.SetZero();  // b2Vec2's default constructor leaves it uninitialised
        // Bodies are made with fixed rotation, so Box2D leaves this inertia unused.
        md.I = 1.0f;
        body_->SetMassData(&md);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    def_.kinematic = kinematic;
    if (auto* entry = SystemOf().Find(gameObject())) SystemOf().ApplyBodyType(*entry);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Kept even when there is a body to set, and handed to the body by EnsureBody when the
    // component is linked later.
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

// Before there is a body, an impulse is turned into velocity by dividing by the mass: 6 on a mass
// of 2 adds 3. Continuous force is summed up instead and applied by SyncFromTransforms. Box2D
// clears forces after a step, so a lasting push has to be added again for each one.
void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    if (!body_) {
        if (mode == ForceMode::Continuous) pendingForce_ = pendingForce_ + force;
        else pendingVelocity_ = pendingVelocity_ + force * (1.0f / std::max(def_.mass, 0.0001f));
        return;
    }
    if (mode == ForceMode::Continuous) body_->ApplyForceToCenter({force.x, force.y}, true);
    else body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

// ---------------- Collider2D ----------------

void Collider2D::OnAttach() {
    PhysicsSystem& sys = SystemOf();
    // Without a Rigidbody2D the body stays static, so a lone collider is fixed scenery to Box2D.
    auto& entry = sys.EnsureBody(gameObject());
    entry.colliders.push_back(this);
    sys.RebuildFixture(entry, *this);
}

void Collider2D::OnDetach() {}

void Collider2D::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Switching a collider off changes its filter and keeps the fixture, so nothing has to be
    // rebuilt when it comes back on.
    if (fixture_) PhysicsSystem::ApplyFilter(*this);
}

const Tag& Collider2D::tag() const { return gameObject().tag; }

// ---------------- PhysicsSystem ----------------

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      contacts_(std::make_unique<ContactQueue>()) {
    world_->SetContactListener(contacts_.get());
}

PhysicsSystem::~PhysicsSystem() {
    // Components may outlive the world; with null pointers they fall back to their stored values
    // instead of reaching into freed bodies.
    for (auto& e : bodies_) {
        if (e->rigidbody) e->rigidbody->body_ = nullptr;
        for (Collider2D* c : e->colliders) c->fixture_ = nullptr;
    }
    world_->SetContactListener(nullptr);
}

int PhysicsSystem::BodyCount() const { return world_->GetBodyCount(); }

PhysicsSystem::BodyEntry* PhysicsSystem::Find(const GameObject& object) {
    // Bodies are few (hundreds) and lookups happen on attach and type changes only.
    for (auto& e : bodies_)
        if (e->owner == object.handle()) return e.get();
    return nullptr;
}

// Can be called repeatedly: the body is made once, and the Rigidbody2D is linked on the first call
// that finds one. The components may therefore attach in either order; a collider that comes first
// gets a static body, which changes type later. Entries live on the heap, so the returned
// reference survives growth of bodies_.
PhysicsSystem::BodyEntry& PhysicsSystem::EnsureBody(GameObject& object) {
    BodyEntry* entry = Find(object);
    if (!entry) {
        auto owned = std::make_unique<BodyEntry>();
        owned->owner = object.handle();
        owned->object = &object;
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vec3 p = object.transform().position();
        def.position.Set(p.x, p.y);
        def.fixedRotation = true;
        // Box2D skips contact updates when neither body is an awake mover, so bodies are kept from
        // falling asleep.
        def.allowSleep = false;
        def.bullet = false;
        owned->body = world_->CreateBody(&def);
        entry = owned.get();
        bodies_.push_back(std::move(owned));
    }
    if (auto* rb = object.GetComponent<Rigidbody2D>(); rb && !entry->rigidbody) {
        entry->rigidbody = rb;
        rb->body_ = entry->body;
        // The type comes before the velocity, because Box2D ignores a velocity set on a static
        // body.
        ApplyBodyType(*entry);
        entry->body->SetGravityScale(rb->def_.gravityScale);
        entry->body->SetLinearVelocity({rb->pendingVelocity_.x, rb->pendingVelocity_.y});
    }
    return *entry;
}

void PhysicsSystem::ApplyBodyType(BodyEntry& entry) {
    b2BodyType type = b2_staticBody;
    // Box2D makes contacts only if at least one of the two bodies is dynamic, so kinematic and
    // static bodies set off no triggers among themselves.
    if (entry.rigidbody) type = entry.rigidbody->def_.kinematic ? b2_kinematicBody : b2_dynamicBody;
    if (entry.body->GetType() != type) {
        const b2Vec2 v = entry.body->GetLinearVelocity();
        entry.body->SetType(type);
        entry.body->SetLinearVelocity(v);
    }
    // SetType recomputes the mass from the fixtures' densities, so the configured mass has to be
    // put back.
    if (type == b2_dynamicBody) entry.rigidbody->SetMass(entry.rigidbody->def_.mass);
    entry.body->SetAwake(true);
}

// Needs an existing fixture. Box2D lets two fixtures meet only if each one's mask includes the
// other's category, so a zero mask on one side stops contacts both ways.
void PhysicsSystem::ApplyFilter(Collider2D& collider) {
    b2Filter filter = collider.fixture_->GetFilterData();
    filter.categoryBits = collider.def_.layers;
    filter.maskBits = collider.enabled_ ? collider.def_.touches : 0x0000;
    collider.fixture_->SetFilterData(filter);
}

void PhysicsSystem::RebuildFixture(BodyEntry& entry, Collider2D& collider) {
    if (collider.fixture_) {
        // solidFixtures_ has to match the non-sensor fixtures that exist, as FixedStep picks its
        // number of solver passes by it.
        if (!collider.fixture_->IsSensor()) --solidFixtures_;
        entry.body->DestroyFixture(collider.fixture_);
        collider.fixture_ = nullptr;
    }
    const Vec3 s = entry.object->transform().lossyScale();
    // Sizes use the absolute scale while offsets keep the sign. At an x scale of -2, a box of
    // width 1 with offset 0.5 gets a half-width of 1 and its centre at -1, on the mirrored side.
    const float sx = std::max(std::fabs(s.x), kMinExtent), sy = std::max(std::fabs(s.y), kMinExtent);
    const auto& d = collider.def_;
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (d.shape == Collider2D::Shape::Box) {
        box.SetAsBox(std::max(d.size.x * sx * 0.5f, kMinExtent), std::max(d.size.y * sy * 0.5f, kMinExtent),
                     {d.offset.x * s.x, d.offset.y * s.y}, 0.0f);
        fd.shape = &box;
    } else {
        // A Box2D circle cannot become an ellipse, so under uneven scale the larger axis sets the
        // radius.
        circle.m_radius = std::max(d.radius * std::max(sx, sy), kMinExtent);
        circle.m_p.Set(d.offset.x * s.x, d.offset.y * s.y);
        fd.shape = &circle;
    }
    fd.isSensor = d.isTrigger;
    fd.density = 1.0f;
    // The fixture remembers the collider's address, so the collider must not move in memory while
    // the fixture exists.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.fixture_ = entry.body->CreateFixture(&fd);
    if (!fd.isSensor) ++solidFixtures_;
    collider.builtScale_ = s;
    ApplyFilter(collider);
    // Creating a fixture with density makes Box2D recompute the body's mass, which would replace
    // the configured one.
    if (entry.rigidbody && entry.body->GetType() == b2_dynamicBody)
        entry.rigidbody->SetMass(entry.rigidbody->def_.mass);
}

void PhysicsSystem::SyncFromTransforms() {
    for (auto& e : bodies_) {
        GameObject& g = *e->object;
        const bool active = g.activeInHierarchy();
        // Bodies of inactive objects are disabled and then skipped, so a pending force waits until
        // the object is active again.
        if (e->body->IsEnabled() != active) e->body->SetEnabled(active);
        if (!active) continue;
        const Vec3 p = g.transform().position();
        const b2Vec2 bp = e->body->GetPosition();
        // Bodies are moved only if something else changed the transform. SetTransform updates the
        // collision tree, work that a body already in place does not need.
        if (std::fabs(bp.x - p.x) > 1e-6f || std::fabs(bp.y - p.y) > 1e-6f) e->body->SetTransform({p.x, p.y}, 0.0f);
        for (Collider2D* c : e->colliders)
            if (!(g.transform().lossyScale() == c->builtScale_)) RebuildFixture(*e, *c);
        // Force gathered before the body existed is applied once and cleared, so it acts during a
        // single step.
        if (e->rigidbody && (e->rigidbody->pendingForce_.x != 0 || e->rigidbody->pendingForce_.y != 0)) {
            const Vec2 f = e->rigidbody->pendingForce_;
            e->rigidbody->pendingForce_ = {};
            e->body->ApplyForceToCenter({f.x, f.y}, true);
        }
    }
}

void PhysicsSystem::SyncToTransforms() {
    for (auto& e : bodies_) {
        if (e->body->GetType() == b2_staticBody || !e->body->IsEnabled()) continue;
        Transform& t = e->object->transform();
        const b2Vec2 bp = e->body->GetPosition();
        const Vec3 p = t.position();
        // Box2D knows nothing of depth, so the object's own z is put back unchanged.
        t.SetPosition({bp.x, bp.y, p.z});
    }
}

void PhysicsSystem::Dispatch() {
    // Handlers may destroy objects (deferred) or add bodies; take the queue first.
    std::vector<ContactQueue::Begun> begun;
    // Swapping leaves an empty queue behind, so the loop never walks a list that a handler can
    // change.
    begun.swap(contacts_->begun);
    World& w = engine_.world();
    for (const auto& c : begun) {
        GameObject* a = w.Get(c.a);
        GameObject* b = w.Get(c.b);
        if (!a || !b) continue;
        // An earlier handler in this same pass may have switched a collider off.
        if (!c.colliderA->enabled_ || !c.colliderB->enabled_) continue;
        w.DispatchTrigger(*a, *c.colliderB);
        // The first handler may have removed b, so it is looked up again before its own turn.
        if (w.Get(c.b)) w.DispatchTrigger(*b, *c.colliderA);
        ++dispatched_;
    }
}

void PhysicsSystem::FixedStep(double dt) {
    SyncFromTransforms();
    // Sensors take no part in the solver and the game makes no joints, so in a world of
    // sensors the solver's passes have nothing to work on: one pass of each gives the
    // very same bodies as eight and three, and each pass costs a call per body.
    const bool solid = solidFixtures_ > 0;
    world_->Step(static_cast<float>(dt), solid ? 8 : 1, solid ? 3 : 1);
    // Positions are written back before the dispatch, so handlers see objects where the step left
    // them.
    SyncToTransforms();
    Dispatch();
}

// Everything that reads a fixture or the entry has to come before the call that frees it: IsSensor
// is asked before DestroyBody deletes the fixtures, and e.owner is used to purge queued contacts
// before the entry is erased.
void PhysicsSystem::OnObjectDestroyed(GameObject& object) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& e) { return e->owner == object.handle(); });
    if (it == bodies_.end()) return;
    BodyEntry& e = **it;
    if (e.rigidbody) e.rigidbody->body_ = nullptr;
    for (Collider2D* c : e.colliders) {
        if (c->fixture_ && !c->fixture_->IsSensor()) --solidFixtures_;
        c->fixture_ = nullptr;
    }
    world_->DestroyBody(e.body);  // also drops its contacts; no EndContact is needed
    std::erase_if(contacts_->begun, [&](const ContactQueue::Begun& b) { return b.a == e.owner || b.b == e.owner; });
    bodies_.erase(it);
}

}  // namespace pi

#if !defined(__EMSCRIPTEN__)
// Box2D times each step and each island with gettimeofday (its b2Profile figures, which
// the game never reads): a fifth of a headless frame on a desktop. The shared library
// calls its timer through the dynamic linker, which binds the calls to these
// definitions in the program instead; the simulation does not use the figures. (The
// browser build links Box2D statically and keeps its own timer.)
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
// With a constant zero, the durations Box2D works out from this timer are zero as well.
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif
