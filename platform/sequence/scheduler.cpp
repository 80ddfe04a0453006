#include "platform/sequence/scheduler.h"

#include <algorithm>

namespace pi {

void Wait::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    const Time& t = Engine::Current().time();
    // A wait right after a wait counts from the previous deadline, not from the frame that
    // happened to resume it, so a loop of waits keeps time at any frame rate. It never
    // counts from more than one frame back: after waits shorter than a frame (resumed once
    // a frame, so behind their deadlines) the next wait still lasts all but a frame.
    double from = t.time;
    if (p.wait == Sequence::promise_type::WaitKind::Seconds) from = std::max(p.resumeAt, t.time - t.deltaTime);
    p.wait = Sequence::promise_type::WaitKind::Seconds;
    p.resumeAt = from + seconds;
    p.stepsSeen = t.frameCount;  // frame of suspension for Seconds waits
}

void WaitPhysicsStep::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    const Time& t = Engine::Current().time();
    p.wait = Sequence::promise_type::WaitKind::PhysicsStep;
    // Suspended inside a step: wait for the next one; otherwise the coming one will do.
    p.stepsSeen = t.fixedStepCount + (t.inFixedStep ? 1 : 0);
}

SequenceScheduler::~SequenceScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

SequenceId SequenceScheduler::Start(ObjectHandle owner, Sequence sequence) {
    Entry e;
    e.id = SequenceId{nextId_++};
    e.owner = owner;
    e.handle = sequence.Release();
    if (!e.handle) return {};
    entries_.push_back(e);
    Resume(entries_.size() - 1);
    return e.id;
}

void SequenceScheduler::Resume(std::size_t index) {
    Sequence::Handle h = entries_[index].handle;
    ++resuming_;
    h.resume();
    --resuming_;
    // entries_ may have grown during the step; look the entry up again.
    if (h.done()) entries_[index].stopped = true;
    if (resuming_ == 0) Sweep();
}

void SequenceScheduler::Sweep() {
    bool any = false;
    for (Entry& e : entries_)
        if (e.stopped && e.handle) {
            e.handle.destroy();
            e.handle = {};
            any = true;
        }
    if (any) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void SequenceScheduler::Stop(SequenceId id) {
    for (Entry& e : entries_)
        if (e.id.value == id.value) e.stopped = true;
    if (resuming_ == 0) Sweep();
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
    for (const Entry& e : entries_)
        if (e.id.value == id.value) return !e.stopped;
    return false;
}

void SequenceScheduler::StopAllOwnedBy(ObjectHandle owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (resuming_ == 0) Sweep();
}

std::size_t SequenceScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void SequenceScheduler::FixedStep(double) {
    const long step = engine_.time().fixedStepCount;
    const std::size_t n = entries_.size();
    ++resuming_;
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        auto& p = e.handle.promise();
        if (p.wait != Sequence::promise_type::WaitKind::PhysicsStep || step < p.stepsSeen) continue;
        Sequence::Handle h = e.handle;
        h.resume();
        if (h.done()) entries_[i].stopped = true;
    }
    --resuming_;
    Sweep();
}

void SequenceScheduler::AfterUpdate(double) {
    const Time& t = engine_.time();
    const std::size_t n = entries_.size();
    ++resuming_;
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        auto& p = e.handle.promise();
        if (p.wait != Sequence::promise_type::WaitKind::Seconds) continue;
        if (t.frameCount <= p.stepsSeen || t.time + 1e-7 < p.resumeAt) continue;
        Sequence::Handle h = e.handle;
        h.resume();
        if (h.done()) entries_[i].stopped = true;
    }
    --resuming_;
    Sweep();
}

void SequenceScheduler::OnObjectDestroyed(GameObject& object) {
    const ObjectHandle h = object.handle();
    for (Entry& e : entries_)
        if (e.owner == h) e.stopped = true;
    if (resuming_ == 0) Sweep();
}

// ---- free functions on the current engine ----

SequenceId StartSequence(Component& owner, Sequence sequence) {
    return Engine::Current().System<SequenceScheduler>().Start(owner.gameObject().handle(), std::move(sequence));
}

void StopSequence(SequenceId id) {
    if (id.IsNull() || !Engine::HasCurrent()) return;
    if (auto* s = Engine::Current().FindSystem<SequenceScheduler>()) s->Stop(id);
}

bool IsSequenceRunning(SequenceId id) {
    if (id.IsNull() || !Engine::HasCurrent()) return false;
    auto* s = Engine::Current().FindSystem<SequenceScheduler>();
    return s && s->IsRunning(id);
}

void StopAllSequences(Component& owner) {
    if (auto* s = Engine::Current().FindSystem<SequenceScheduler>()) s->StopAllOwnedBy(owner.gameObject().handle());
}

}  // namespace pi
