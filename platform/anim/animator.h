#pragma once
// Animation controllers: named states with a length, what they draw (frames,
// scale, tint, alpha, offset and rotation curves), transitions fired by triggers
// or float parameters, events at given times, a next state when one ends, and
// state-exit hooks. Advanced once per frame after Update.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace pi {

class Animator;
class AnimatedVisual;

/// Piecewise-linear curve over a state's time in seconds; empty means "not driven".
struct Curve {
    std::vector<std::pair<float, float>> keys;  // (time, value), sorted by time
    bool empty() const { return keys.empty(); }
    float Evaluate(float t) const;
    static Curve Constant(float v) { return {{{0.0f, v}}}; }
    static Curve Line(float t0, float v0, float t1, float v1) { return {{{t0, v0}, {t1, v1}}}; }
};

/// Information a state-exit hook receives about the state that ended.
struct StateInfo {
    std::string name;
    float length = 0;
};

/// Attached to a state; called when the animator leaves that state (a transition, the
/// state's end or Play), after it has left and before the next state is entered.
/// OnStateExit may: destroy the object (deferred to the end of the frame, as always),
/// instantiate objects (they animate from the next frame), set triggers and floats
/// (a trigger set here can fire in the same Advance). It must not call Play on the
/// animator: the state being entered replaces whatever it chose.
class StateMachineHook {
public:
    virtual ~StateMachineHook() = default;
    virtual void OnStateExit(Animator& animator, const StateInfo& state, int layerIndex) = 0;
};

struct AnimState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<std::string> frames;  // sprite names shown in turn over the length
    Curve scale;                      // uniform scale factor
    Curve offsetX, offsetY;           // offset in the object's units
    Curve rotation;                   // degrees
    Curve alpha;                      // multiplies the tint's alpha
    std::optional<Color> tint;        // constant tint while in the state
    /// Called once when the state's time passes `time` (every loop for a looping state).
    /// The call may: Play another state (the rest of this state's events then do not
    /// fire), set triggers and floats (taken by the next Advance), destroy the object
    /// (deferred to the end of the frame; the animator runs until then), instantiate
    /// objects (they animate from the next frame) and call the object's behaviours.
    struct Event {
        float time;
        std::function<void(Animator&)> call;
    };
    std::vector<Event> events;
    /// When a non-looping state ends: the state to go to ("" stops the animator). Unset: hold.
    std::optional<std::string> next;
    std::vector<std::shared_ptr<StateMachineHook>> exitHooks;
};

struct AnimTransition {
    std::string from;  // "" from any state
    std::string to;
    std::string trigger;  // fires when this trigger is set ("" none)
    // or when a float parameter passes a threshold
    std::string param;
    enum class Compare { Greater, Less } compare = Compare::Greater;
    float threshold = 0;
};

/// Shared description; several animators may use one controller.
struct AnimatorController {
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string entry;  // first state
    const AnimState* Find(const std::string& name) const;
};

class Animator final : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    /// Sets a trigger; it stays set until a transition uses it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    /// Switches to `state` now, from its beginning (hooks of the state left run).
    void Play(const std::string& state);
    /// Name of the current state ("" when stopped).
    const std::string& currentState() const { return current_ ? current_->name : empty_; }
    /// Seconds spent in the current state.
    float stateTime() const { return time_; }
    /// Length in seconds of the state playing (0 with none).
    float stateLength() const;
    /// Advances by `dt` seconds: transitions, events, state ends, visuals.
    void Advance(float dt);

    void OnAttach() override;
    void OnDetach() override;

private:
    void Enter(const AnimState* state);
    void Leave();
    bool TryTransitions();
    void ApplyVisuals();

    std::shared_ptr<const AnimatorController> controller_;
    const AnimState* current_ = nullptr;
    float time_ = 0;
    std::map<std::string, bool> triggers_;
    std::map<std::string, float> floats_;
    std::string lastSprite_;
    std::vector<AnimatedVisual*> visuals_;  // the object's drawn components, in order
    std::size_t componentsSeen_ = 0;        // how many components the object had when they were found
    static inline const std::string empty_;
};

class AnimatorSystem : public EngineSystem {
public:
    explicit AnimatorSystem(Engine&) {}
    int Priority() const override { return 100; }
    void AfterUpdate(double dt) override;
    void Add(Animator* a) { animators_.push_back(a); }
    void Remove(Animator* a);

private:
    std::vector<Animator*> animators_;
};

}  // namespace pi
