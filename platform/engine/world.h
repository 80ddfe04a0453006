#pragma once
// The live objects of the current scene: creation, deferred destruction, lookups
// and the per-frame lifecycle walks. Main thread only.
//
// What a behaviour's Awake, Start, Update, FixedUpdate and OnTriggerEnter2D may do:
// - create objects (CreateObject, Instantiate): yes. A new behaviour joins the walks
//   from the next one: its Start runs before its first Update, in the same frame when
//   it was created before the Update walk, else in the next; FixedUpdate from the next step.
// - destroy objects (Destroy): yes, deferred to the end of the frame (ProcessDestroys),
//   where OnDestroy runs; until then the object is still found and still updated.
// - remove objects at once (DestroyAll, a scene loaded now): no. The walks hold
//   indices into the object lists, so the lists only grow while one runs; an
//   assertion stops a walk's list from being compacted.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace pi {

class World;

/// An object template: builds an object (and its children) and sets its fields.
/// Awake runs on what it built once it returns.
using ObjectTemplate = std::function<GameObject&(World&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Creates an empty active object at the origin.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Builds `tpl`, moves its root to `position` and runs Awake on everything it built.
    GameObject& Instantiate(const ObjectTemplate& tpl, Vec3 position);
    /// Runs `build` as one build: Awake for the objects it creates runs after it returns.
    void Build(const std::function<void(World&)>& build);

    /// Destroys the object (and its children) at the end of the current frame.
    void Destroy(GameObject& object) { Destroy(object, 0.0); }
    /// Destroys the object `seconds` from now (at the end of that frame).
    void Destroy(GameObject& object, double seconds);

    /// The object for a handle, or null once it has been destroyed.
    GameObject* Get(ObjectHandle handle) const;
    bool IsAlive(ObjectHandle handle) const { return Get(handle) != nullptr; }

    /// First active object with the tag, or null.
    GameObject* FindWithTag(const Tag& tag) const;
    /// Every active object with the tag, in creation order.
    std::vector<GameObject*> FindGameObjectsWithTag(const Tag& tag) const;
    /// First object with the name (active or not), or null.
    GameObject* FindByName(const std::string& name) const;
    /// First component of type T on an active object (in creation order), or null. A
    /// `final` class is looked up among its own components, not over every object.
    template <class T>
    T* FindObjectOfType() const {
        if constexpr (std::is_final_v<T>) {
            return static_cast<T*>(FirstActiveOfType(ComponentTypeKey<std::remove_cv_t<T>>()));
        } else {
            for (ObjectHandle h : order_)
                if (GameObject* g = Get(h); g && g->activeInHierarchy())
                    if (T* t = g->GetComponent<T>()) return t;
            return nullptr;
        }
    }
    /// Every live object in creation order (for tools and tests).
    std::vector<GameObject*> AllObjects() const;
    std::size_t ObjectCount() const;

    // ---- driven by Engine ----
    void FixedUpdateAll();
    /// Start for new behaviours, then Update; `paused` limits both to runsWhilePaused ones.
    void StartAndUpdateAll(bool paused = false);
    /// Dispatches a trigger contact to every enabled behaviour on `self`.
    void DispatchTrigger(GameObject& self, Collider2D& other);
    /// Destroys the objects whose time has come (clock `now`).
    void ProcessDestroys(double now);
    /// Destroys every object (scene teardown), running OnDestroy on each.
    void DestroyAll();
    /// Clock used for delayed destroys; set by Engine each frame.
    double now = 0;
    /// Called for every object just before it is freed (systems drop their data).
    std::function<void(GameObject&)> onObjectDestroyed;

private:
    friend class GameObject;
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    void RegisterBehaviour(Behaviour& b);
    void RegisterComponent(Component& c);
    Component* FirstActiveOfType(const void* typeKey) const;
    void RunPendingAwakes();
    void DestroyNow(const std::vector<GameObject*>& roots);
    void CollectSubtree(GameObject& g, std::vector<GameObject*>& out) const;
    void Compact();
    // Marks a walk over behaviours_ for its lifetime (the walks may nest: a trigger
    // dispatched from inside FixedUpdate).
    struct Walk {
        explicit Walk(World& w) : world(w), was(w.walking_) { w.walking_ = true; }
        ~Walk() { world.walking_ = was; }
        World& world;
        bool was;
    };

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectHandle> order_;
    std::vector<Behaviour*> behaviours_;
    // The live components of each class, in the order they were attached.
    std::unordered_map<const void*, std::vector<Component*>> byType_;
    std::uint64_t created_ = 0;
    std::vector<Behaviour*> pendingAwake_;
    std::vector<ObjectHandle> pendingDestroy_;
    int buildDepth_ = 0;
    bool walking_ = false;  // a lifecycle walk is running: the lists must not shrink
    bool needsCompact_ = false;
};

}  // namespace pi
