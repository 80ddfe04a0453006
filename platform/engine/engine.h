#pragma once
// The engine: one world of objects, the clocks, the random generator, the scene
// manager and the subsystems (sequences, physics, animation, audio, render...).
// The frame order is fixed:
//   1. fixed steps of fixedDeltaTime from an accumulator (capped): FixedUpdate,
//      then each system's FixedStep (sequences waiting a physics step, then physics)
//   2. systems' BeforeUpdate (input)
//   3. Start for new objects, Update for all, then systems' AfterUpdate
//      (sequences whose wait is over, then animators)
//   4. systems' Render
//   5. deferred destroys, then a requested scene load; systems' EndFrame
// While the game is paused only the phases that serve the player at the pause run:
// input and the UI, behaviours marked runsWhilePaused, systems that run while
// paused, rendering, destroys, scene loads and EndFrame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace pi {

/// A subsystem driven by the engine at fixed moments of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Lower runs first within each phase.
    virtual int Priority() const { return 0; }
    virtual void FixedStep(double /*dt*/) {}
    virtual void BeforeUpdate() {}
    virtual void AfterUpdate(double /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    /// The object is about to be freed.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    /// The game-wide pause began (true) or ended (false).
    virtual void OnPause(bool /*paused*/) {}
    /// True when AfterUpdate also runs while the game is paused (with dt 0).
    virtual bool RunsWhilePaused() const { return false; }
};

/// Why the game stands still. Each reason is held and released on its own, so the
/// window coming back does not lift a pause the player asked for.
enum class PauseReason : unsigned {
    Focus = 1,   // the window lost focus, was minimised or hidden, or the app went to the background
    Player = 2,  // the game's own pause (a button, a key)
};

struct EngineConfig {
    double fixedDeltaTime = 0.02;
    int maxFixedStepsPerFrame = 5;
    std::uint64_t seed = 1;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    /// Registers (or replaces) a scene by name.
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    /// Every registered scene name, sorted.
    std::vector<std::string> Names() const;
    /// Asks for `name` to replace the live scene at the end of the frame; an unknown
    /// name logs a line and changes nothing.
    void LoadScene(const std::string& name);
    /// Name of the live scene ("" before the first load).
    const std::string& ActiveSceneName() const { return active_; }
    /// The scene asked for and not yet loaded, or "".
    const std::string& PendingSceneName() const { return pending_; }
    /// Runs before every scene is built (after the old one is gone), with its name.
    std::function<void(const std::string&)> beforeBuild;
    /// Runs after every scene is built, before its first frame, with its name.
    std::function<void(const std::string&)> afterBuild;

private:
    friend class Engine;
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pending_;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine in use (the most recently constructed live one).
    static Engine& Current();
    static bool HasCurrent();

    World& world() { return world_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }

    /// The system of type T, created and registered on first use.
    template <class T>
    T& System() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddSystem(std::move(owned), typeid(T));
        return ref;
    }
    /// The system of type T if it exists, else null.
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Loads a scene now (used to open the first scene, outside any frame).
    void LoadSceneNow(const std::string& name);
    /// Runs one frame of `dt` seconds.
    void Frame(double dt);
    /// Runs `frames` frames of `dt` seconds each (the deterministic headless driver).
    void RunFrames(int frames, double dt);
    /// Runs frames of `dt` until at least `seconds` of clock have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0);

    /// Holds or releases one reason of the game-wide pause. While any reason is held
    /// nothing of the game advances: no fixed steps, no Update (but for behaviours
    /// marked runsWhilePaused), no sequences or animators, and the clock (Time::time,
    /// Time::deltaTime 0) stands; sound is held where it is. A change made during a
    /// frame takes effect from the next frame. Loading a scene releases every reason
    /// but Focus.
    void SetPaused(PauseReason reason, bool held);
    /// True while any reason is held.
    bool paused() const { return pauseReasons_ != 0; }
    bool IsPausedBy(PauseReason reason) const { return (pauseReasons_ & static_cast<unsigned>(reason)) != 0; }

    /// Asks the application to end after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Destroys every object of the live scene (OnDestroy runs), as the application ending does.
    void Shutdown();

private:
    void AddSystem(std::unique_ptr<EngineSystem> system, std::type_index type);
    void SwitchScene(const std::string& requested);
    void SetPauseReasons(unsigned reasons);

    World world_;
    Time time_;
    Random random_;
    SceneManager scenes_;
    EngineConfig config_;
    double accumulator_ = 0;
    unsigned pauseReasons_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> ordered_;
    std::map<std::type_index, EngineSystem*> systemIndex_;
    Engine* previous_ = nullptr;
};

// Shorthands on the current engine, for behaviours.
inline World& CurrentWorld() { return Engine::Current().world(); }
inline Time& CurrentTime() { return Engine::Current().time(); }
inline GameObject& Instantiate(const ObjectTemplate& tpl, Vec3 position) {
    return CurrentWorld().Instantiate(tpl, position);
}
inline void Destroy(GameObject& object, double seconds = 0) { CurrentWorld().Destroy(object, seconds); }

}  // namespace pi
