/*
 * Plays state machines and writes their result to the object's transform and drawn components.
 * Once a frame AnimatorSystem calls Advance on its animators whose objects are active; Advance
 * takes transitions, moves time on, fires the events passed, handles the state's end and finally
 * applies the visuals. A change of state goes through Leave and then Enter, with no current state
 * while exit hooks run. States are held as pointers into the shared controller, so its state list
 * must not change while an animator uses it.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/visual.h"

namespace pi {

// Holds the first value before the first key and the last value after the last, and interpolates
// between. Line(0, 1, 0.5, 2) at 0.25 gives u = 0.5 and so 1.5. The search relies on keys sorted
// by time.
float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (t <= t1) {
            const auto& [t0, v0] = keys[i - 1];
            const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
            return v0 + (v1 - v0) * u;
        }
    }
    return keys.back().second;
}

const AnimState* AnimatorController::Find(const std::string& name) const {
    for (const AnimState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

void Animator::OnAttach() {
    Engine::Current().System<AnimatorSystem>().Add(this);
    // An entry name that matches no state leaves the animator stopped. Nothing is drawn yet; the
    // first Advance applies the visuals.
    if (controller_) Enter(controller_->Find(controller_->entry));
}

void Animator::OnDetach() {
    if (auto* sys = Engine::Current().FindSystem<AnimatorSystem>()) sys->Remove(this);
}

void Animator::SetTrigger(const std::string& name) { triggers_[name] = true; }
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }
bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}
void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }
float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& state) {
    if (!controller_) return;
    // An unknown name changes nothing, while naming the current state restarts it and runs its
    // exit hooks.
    if (const AnimState* s = controller_->Find(state)) {
        Leave();
        Enter(s);
        ApplyVisuals();
    }
}

void Animator::Enter(const AnimState* state) {
    current_ = state;
    time_ = 0;
}

void Animator::Leave() {
    const AnimState* left = current_;
    // Cleared before the hooks run, so a hook sees no current state; the local pointer keeps the
    // one being left.
    current_ = nullptr;
    if (!left) return;
    const StateInfo info{left->name, left->length};
    for (const auto& hook : left->exitHooks) hook->OnStateExit(*this, info, 0);
}

// Takes at most one transition, the first in list order whose condition holds. A transition with a
// trigger ignores its float parameter.
bool Animator::TryTransitions() {
    for (const AnimTransition& tr : controller_->transitions) {
        if (!tr.from.empty() && (!current_ || tr.from != current_->name)) continue;
        // Without this, a float condition that stays true would restart its own target on every
        // pass. A triggered transition may restart the current state, since it uses up its
        // trigger.
        if (tr.from.empty() && current_ && tr.to == current_->name && tr.trigger.empty()) continue;
        bool fire = false;
        if (!tr.trigger.empty()) {
            fire = IsTriggerSet(tr.trigger);
        } else if (!tr.param.empty()) {
            const float v = GetFloat(tr.param);
            fire = tr.compare == AnimTransition::Compare::Greater ? v > tr.threshold : v < tr.threshold;
        }
        if (!fire) continue;
        const AnimState* target = controller_->Find(tr.to);
        if (!target) continue;
        // Reset before Leave, so an exit hook can set the same trigger again without losing it.
        if (!tr.trigger.empty()) triggers_[tr.trigger] = false;
        Leave();
        Enter(target);
        return true;
    }
    return false;
}

float Animator::stateLength() const { return current_ ? current_->length : 0.0f; }

void Animator::Advance(float dt) {
    if (!controller_) return;
    // Lets transitions chain within one frame, while the limit of four stops float conditions that
    // lead round in a circle from looping forever.
    for (int i = 0; i < 4 && TryTransitions(); ++i) {}
    const AnimState* state = current_;
    if (!state) return;
    const float prev = time_;
    time_ += dt;
    // Ranges leave out their start and include their end, so an event at 0.25 fires in the step
    // ending there and not in the next. A state's first step includes its start, or an event at
    // time 0 would be missed.
    const bool firstFrame = prev == 0.0f;
    auto fire = [&](float from, float to, bool includeFrom) {
        for (const auto& ev : state->events) {
            const bool after = includeFrom ? ev.time >= from : ev.time > from;
            if (after && ev.time <= to) {
                ev.call(*this);
                if (current_ != state) return false;  // the event switched states
            }
        }
        return true;
    };
    if (!fire(prev, std::min(time_, state->length), firstFrame)) {
        ApplyVisuals();
        return;
    }
    if (time_ >= state->length) {
        if (state->loop && state->length > 0) {
            // Carries the overshoot into the new loop: length 1 and time 1.2 continue at 0.2, and
            // events from 0 to 0.2 fire now.
            time_ = std::fmod(time_, state->length);
            if (!fire(0.0f, time_, true)) {
                ApplyVisuals();
                return;
            }
        } else if (state->next) {
            Leave();
            // An empty or unknown name stops the animator. The next state starts at 0 without the
            // leftover time, and its events wait for the next Advance.
            Enter(state->next->empty() ? nullptr : controller_->Find(*state->next));
        } else {
            time_ = state->length;  // hold the last frame
        }
    }
    ApplyVisuals();
}

// Writes neutral values for whatever the state does not drive, so nothing lingers from the state
// before.
void Animator::ApplyVisuals() {
    Transform& t = transform();
    const AnimState* s = current_;
    const float time = s ? std::min(time_, s->length) : 0.0f;
    const float sc = (s && !s->scale.empty()) ? s->scale.Evaluate(time) : 1.0f;
    t.animScale = {sc, sc, 1};
    t.animOffset = {s && !s->offsetX.empty() ? s->offsetX.Evaluate(time) : 0.0f,
                    s && !s->offsetY.empty() ? s->offsetY.Evaluate(time) : 0.0f, 0};
    t.animRotation = (s && !s->rotation.empty()) ? s->rotation.Evaluate(time) : 0.0f;
    Color tint = (s && s->tint) ? *s->tint : Color::White();
    if (s && !s->alpha.empty()) tint.a *= s->alpha.Evaluate(time);
    const std::string* sprite = &empty_;
    if (s && !s->frames.empty()) {
        const float len = s->length > 0 ? s->length : 1.0f;
        std::size_t i = static_cast<std::size_t>(time / len * static_cast<float>(s->frames.size()));
        // With 4 frames over 1 second, time 0.6 gives index 2; time 1.0 gives 4, which is clamped
        // to the last frame, 3.
        sprite = &s->frames[std::min(i, s->frames.size() - 1)];
    }
    // Components are only ever added to an object, so the drawn ones found are kept
    // until the object has more.
    const auto& components = gameObject().components();
    if (components.size() != componentsSeen_) {
        visuals_.clear();
        for (const auto& c : components)
            if (auto* v = dynamic_cast<AnimatedVisual*>(c.get())) visuals_.push_back(v);
        componentsSeen_ = components.size();
    }
    const bool newSprite = *sprite != lastSprite_;
    for (AnimatedVisual* v : visuals_) {
        v->SetAnimTint(tint);
        if (newSprite) v->SetAnimSprite(*sprite);
    }
    if (newSprite) lastSprite_ = *sprite;
}

void AnimatorSystem::AfterUpdate(double dt) {
    // The count is taken first, so animators added during the loop wait for the next frame.
    // Indexing stays valid if such an addition reallocates the vector.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n && i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a && a->gameObject().activeInHierarchy()) a->Advance(static_cast<float>(dt));
    }
    std::erase(animators_, nullptr);
}

void AnimatorSystem::Remove(Animator* a) {
    // Blanks the slot instead of erasing it, because a removal during AfterUpdate would shift
    // later animators and make the loop skip one; AfterUpdate drops the blanks when its loop is
    // done.
    std::replace(animators_.begin(), animators_.end(), a, static_cast<Animator*>(nullptr));
}

}  // namespace pi
