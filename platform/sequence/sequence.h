#pragma once
// Timed sequences as C++20 coroutines. A sequence is a member function returning
// Sequence that runs a step, waits (co_await Wait(s) or co_await WaitPhysicsStep())
// and goes on. StartSequence runs its first step at once, inside the call; each
// start is independent; a sequence dies with its owner and is never resumed after.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/sequence/coroutine.h"

namespace pi {

class Sequence {
public:
    struct promise_type {
        enum class WaitKind { None, Seconds, PhysicsStep };
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        long stepsSeen = 0;  // fixed step count when a physics-step wait began
        Sequence get_return_object() { return Sequence(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    /// Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

/// Suspends the sequence until `seconds` of clock have passed (resumed after Update, never in the frame it began);
/// right after another Wait it counts from that wait's deadline (at most one frame back), so waits in a loop do not drift.
struct Wait {
    explicit Wait(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Suspends the sequence until the next physics step (resumed before the step).
struct WaitPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Identifies one started sequence, so that it can be stopped.
struct SequenceId {
    std::uint64_t value = 0;
    bool IsNull() const { return value == 0; }
};

/// Starts `sequence` owned by `owner`'s object; its first step runs before this returns.
SequenceId StartSequence(Component& owner, Sequence sequence);
/// Stops a started sequence (no-op when it already ended). Safe from inside any sequence.
void StopSequence(SequenceId id);
/// True while the sequence has neither ended nor been stopped.
bool IsSequenceRunning(SequenceId id);
/// Stops every sequence owned by `owner`'s object.
void StopAllSequences(Component& owner);

}  // namespace pi
