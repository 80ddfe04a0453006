#pragma once
// Engine-internal: keeps and resumes the running sequences, an engine system driven by
// the frame loop. Game code starts and stops sequences through sequence.h only.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/sequence/sequence.h"

namespace pi {

class SequenceScheduler : public EngineSystem {
public:
    explicit SequenceScheduler(Engine& engine) : engine_(engine) {}
    ~SequenceScheduler() override;
    int Priority() const override { return -100; }  // before physics and animators

    SequenceId Start(ObjectHandle owner, Sequence sequence);
    void Stop(SequenceId id);
    bool IsRunning(SequenceId id) const;
    void StopAllOwnedBy(ObjectHandle owner);
    std::size_t RunningCount() const;

    void FixedStep(double dt) override;
    void AfterUpdate(double dt) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    struct Entry {
        SequenceId id;
        ObjectHandle owner;
        Sequence::Handle handle;
        bool stopped = false;
    };
    void Resume(std::size_t index);
    void Sweep();

    Engine& engine_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int resuming_ = 0;
};

}  // namespace pi
