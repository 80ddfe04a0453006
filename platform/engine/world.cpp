/*
 * Owns the scene's objects in reusable slots and runs their lifecycle. A handle pairs a slot index
 * with a generation, so Get can reject handles to objects already freed. New behaviours join
 * behaviours_, with Awake held back until the outermost build ends. Destroy only schedules;
 * ProcessDestroys or DestroyAll later passes the objects to DestroyNow, and Compact then drops the
 * dead entries. The walks rely on this split, since they go through behaviours_ by index.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/log.h"

namespace pi {

World::World() = default;

World::~World() { DestroyAll(); }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    ObjectHandle handle{index, slot.generation};
    slot.object = std::make_unique<GameObject>(*this, handle, std::move(name));
    order_.push_back(handle);
    GameObject& g = *slot.object;
    // Unlike the slot index, which is reused, this number only grows, so FirstActiveOfType can
    // compare ages by it.
    g.sequence_ = ++created_;
    if (parent) g.transform().SetParent(parent);
    return g;
}

// Builds nest: a template that calls Instantiate itself raises buildDepth_ to 2, and the return to
// 1 runs no Awake. Only the outermost call, back at 0, runs them, so those Awakes see the whole
// tree built and the root already at its position.
GameObject& World::Instantiate(const ObjectTemplate& tpl, Vec3 position) {
    ++buildDepth_;
    GameObject& g = tpl(*this);
    g.transform().SetPosition(position);
    --buildDepth_;
    if (buildDepth_ == 0) RunPendingAwakes();
    return g;
}

void World::Build(const std::function<void(World&)>& build) {
    ++buildDepth_;
    build(*this);
    --buildDepth_;
    if (buildDepth_ == 0) RunPendingAwakes();
}

void World::RegisterBehaviour(Behaviour& b) {
    behaviours_.push_back(&b);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&b);
    } else {
        b.awoken_ = true;
        b.Awake();
    }
}

void World::RegisterComponent(Component& c) { byType_[c.typeKey()].push_back(&c); }

Component* World::FirstActiveOfType(const void* typeKey) const {
    const auto it = byType_.find(typeKey);
    if (it == byType_.end()) return nullptr;
    // Attach order is not creation order when an older object gets a component later.
    Component* first = nullptr;
    std::uint64_t firstSequence = 0;
    for (Component* c : it->second) {
        const GameObject& g = c->gameObject();
        if ((!first || g.sequence_ < firstSequence) && g.activeInHierarchy()) {
            first = c;
            firstSequence = g.sequence_;
        }
    }
    return first;
}

void World::RunPendingAwakes() {
    // Awake may instantiate more objects; those run their own Awake inside.
    std::vector<Behaviour*> batch;
    // Swapped out first because a nested Instantiate refills pendingAwake_, which would invalidate
    // a loop running over it.
    batch.swap(pendingAwake_);
    for (Behaviour* b : batch) {
        if (b->awoken_) continue;
        b->awoken_ = true;
        b->Awake();
    }
}

// A negative destroyAt_ means not scheduled. Repeated calls keep the earliest time and queue the
// handle once: with now at 10, a delay of 5 and then one of 2 leave 12, and a later delay of 8
// changes nothing.
void World::Destroy(GameObject& object, double seconds) {
    const double at = now + std::max(0.0, seconds);
    if (object.destroyAt_ < 0) {
        object.destroyAt_ = at;
        pendingDestroy_.push_back(object.handle());
    } else if (at < object.destroyAt_) {
        object.destroyAt_ = at;
    }
}

GameObject* World::Get(ObjectHandle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    if (slot.generation != handle.generation) return nullptr;
    return slot.object.get();
}

GameObject* World::FindWithTag(const Tag& tag) const {
    for (ObjectHandle h : order_)
        if (GameObject* g = Get(h); g && g->tag == tag && g->activeInHierarchy()) return g;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const Tag& tag) const {
    std::vector<GameObject*> out;
    for (ObjectHandle h : order_)
        if (GameObject* g = Get(h); g && g->tag == tag && g->activeInHierarchy()) out.push_back(g);
    return out;
}

GameObject* World::FindByName(const std::string& name) const {
    for (ObjectHandle h : order_)
        if (GameObject* g = Get(h); g && g->name == name) return g;
    return nullptr;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(order_.size());
    for (ObjectHandle h : order_)
        if (GameObject* g = Get(h)) out.push_back(g);
    return out;
}

std::size_t World::ObjectCount() const { return slots_.size() - freeSlots_.size(); }

void World::FixedUpdateAll() {
    const Walk walk(*this);
    const std::size_t n = behaviours_.size();  // behaviours added meanwhile wait a step
    // Indexed rather than iterated, since a FixedUpdate that creates behaviours can reallocate the
    // vector. A behaviour that has not had its Start yet is passed over.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->enabled && b->started_ && b->gameObject().activeInHierarchy()) b->FixedUpdate();
    }
}

void World::StartAndUpdateAll(bool paused) {
    const Walk walk(*this);
    const std::size_t n = behaviours_.size();
    auto runs = [paused](const Behaviour* b) {
        return b && b->enabled && (!paused || b->runsWhilePaused) && b->gameObject().activeInHierarchy();
    };
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (runs(b) && !b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
    // A second pass, so the Starts of this frame are done before the first Update. The conditions
    // are tested again because a Start or Update may have disabled a behaviour; one enabled after
    // its turn in the first pass has had no Start and waits for the next frame.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (runs(b) && b->started_) b->Update();
    }
}

void World::DispatchTrigger(GameObject& self, Collider2D& other) {
    if (!self.activeInHierarchy()) return;
    const Walk walk(*this);
    for (std::size_t i = 0; i < self.components_.size(); ++i)
        if (Behaviour* b = self.components_[i]->AsBehaviour(); b && b->enabled) b->OnTriggerEnter2D(other);
}

void World::CollectSubtree(GameObject& g, std::vector<GameObject*>& out) const {
    // An object can be reached twice, as when a parent and its child are both due. Listing it
    // twice would free its slot twice and hand the same index to two new objects.
    if (std::find(out.begin(), out.end(), &g) != out.end()) return;
    out.push_back(&g);
    for (GameObject* child : g.transform().children()) CollectSubtree(*child, out);
}

void World::DestroyNow(const std::vector<GameObject*>& roots) {
    assert(!walking_ && "objects are removed only between walks: use Destroy, which waits for the end of the frame");
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots) CollectSubtree(*r, doomed);
    // Every OnDestroy runs while all doomed objects still exist, so a save that
    // reads a sibling being torn down in the same batch still finds it.
    for (GameObject* g : doomed) {
        // Children and objects in a teardown may have no time set. Giving them one makes a Destroy
        // called from an OnDestroy see them as scheduled, so they are not queued again.
        g->destroyAt_ = g->destroyAt_ < 0 ? now : g->destroyAt_;
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            if (Behaviour* b = g->components_[i]->AsBehaviour(); b && b->awoken_) b->OnDestroy();
    }
    for (GameObject* g : doomed) {
        if (onObjectDestroyed) onObjectDestroyed(*g);
        for (auto& c : g->components_) c->OnDetach();
    }
    bool anyBehaviour = false;
    for (GameObject* g : doomed) {
        for (auto& c : g->components_) {
            if (auto it = byType_.find(c->typeKey()); it != byType_.end()) std::erase(it->second, c.get());
            if (Behaviour* b = c->AsBehaviour()) b->doomed_ = anyBehaviour = true;
        }
        if (GameObject* p = g->transform().parent()) std::erase(p->transform().children_, g->handle());
    }
    // Done before the objects are freed below, as isDoomed reads each behaviour. Entries in
    // behaviours_ become null here and Compact removes them.
    if (anyBehaviour) {
        // One pass over every behaviour for the whole batch, not one for each behaviour.
        const auto isDoomed = [](const Behaviour* b) { return b && b->doomed_; };
        std::replace_if(behaviours_.begin(), behaviours_.end(), isDoomed, static_cast<Behaviour*>(nullptr));
        std::erase_if(pendingAwake_, isDoomed);
    }
    for (GameObject* g : doomed) {
        const std::uint32_t index = g->handle().index;
        Slot& slot = slots_[index];
        // Raised before the object goes, so old handles already resolve to null while it is being
        // destroyed, and still do once the slot is reused.
        ++slot.generation;
        slot.object.reset();
        freeSlots_.push_back(index);
    }
    needsCompact_ = true;
}

void World::ProcessDestroys(double clock) {
    now = clock;
    if (pendingDestroy_.empty()) {
        if (needsCompact_) Compact();
        return;
    }
    std::vector<GameObject*> due;
    std::vector<ObjectHandle> later;
    for (ObjectHandle h : pendingDestroy_) {
        GameObject* g = Get(h);
        // Already gone, for example as a child of an object destroyed earlier.
        if (!g) continue;
        if (g->destroyAt_ <= clock + 1e-9) due.push_back(g);
        else later.push_back(h);
    }
    // Stored before DestroyNow, so that Destroy calls made from an OnDestroy add to the new list
    // instead of being overwritten.
    pendingDestroy_ = std::move(later);
    if (!due.empty()) DestroyNow(due);
    Compact();
}

void World::DestroyAll() {
    // OnDestroy may create objects; they go too, a bounded number of rounds.
    for (int round = 0; round < 8 && ObjectCount() > 0; ++round) {
        std::vector<GameObject*> roots;
        for (ObjectHandle h : order_)
            if (GameObject* g = Get(h); g && g->transform().parent() == nullptr) roots.push_back(g);
        // When every live object has a parent there is no root to start from, and the teardown
        // would make no progress.
        if (roots.empty()) roots = AllObjects();
        DestroyNow(roots);
        Compact();
    }
    if (ObjectCount() > 0) Log::Write("World: objects kept re-creating themselves during teardown");
    pendingDestroy_.clear();
}

void World::Compact() {
    assert(!walking_ && "the object lists are compacted only between walks");
    std::erase_if(order_, [this](ObjectHandle h) { return Get(h) == nullptr; });
    std::erase(behaviours_, static_cast<Behaviour*>(nullptr));
    needsCompact_ = false;
}

}  // namespace pi
