/*
 * Drives the program frame by frame: fixed physics steps, then updates, rendering, object
 * destruction and any requested scene switch. Systems are owned by systems_ and called through
 * ordered_, which is sorted by priority. Scene changes and pause changes are both passed on to the
 * systems from here. The engine built last is the current one, and its destructor puts back the
 * one before, so nested engines must end in reverse order.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/log.h"

namespace pi {
namespace {
Engine* g_current = nullptr;
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : builders_) names.push_back(entry.first);
    return names;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Write("LoadScene: no scene named \"" + name + "\"; staying on \"" + active_ + "\"");
        return;
    }
    // Frame makes the switch near its end; a second request before then replaces the first.
    pending_ = name;
}

Engine::Engine(EngineConfig config) : random_(config.seed), config_(config) {
    time_.fixedDeltaTime = config.fixedDeltaTime;
    previous_ = g_current;
    g_current = this;
    world_.onObjectDestroyed = [this](GameObject& g) {
        for (EngineSystem* s : ordered_) s->OnObjectDestroyed(g);
    };
}

Engine::~Engine() {
    // Objects go first, while the systems still exist to receive OnObjectDestroyed. The current
    // engine is put back last, so system destructors can still reach this one.
    Shutdown();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddSystem(std::unique_ptr<EngineSystem> system, std::type_index type) {
    EngineSystem* raw = system.get();
    systems_.push_back(std::move(system));
    systemIndex_[type] = raw;
    ordered_.push_back(raw);
    // Stable, so systems of equal priority keep the order in which they were added.
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Priority() < b->Priority(); });
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!scenes_.Has(name)) {
        Log::Write("LoadScene: no scene named \"" + name + "\"");
        // Returning here keeps an unknown name from throwing at builders_.at after the old scene
        // is already destroyed.
        return;
    }
    SwitchScene(name);
}

void Engine::SwitchScene(const std::string& requested) {
    // A copy: `requested` may alias pending_, which is cleared below.
    const std::string name = requested;  // NOLINT(performance-unnecessary-copy-initialization)
    world_.now = time_.time;
    world_.DestroyAll();
    scenes_.active_ = name;
    scenes_.pending_.clear();
    accumulator_ = 0;
    // A new scene starts unpaused except for a Focus hold, which does not belong to the old scene.
    SetPauseReasons(pauseReasons_ & static_cast<unsigned>(PauseReason::Focus));
    if (scenes_.beforeBuild) scenes_.beforeBuild(name);
    world_.Build(scenes_.builders_.at(name));
    if (scenes_.afterBuild) scenes_.afterBuild(name);
}

void Engine::SetPaused(PauseReason reason, bool held) {
    const auto bit = static_cast<unsigned>(reason);
    SetPauseReasons(held ? pauseReasons_ | bit : pauseReasons_ & ~bit);
}

void Engine::SetPauseReasons(unsigned reasons) {
    const bool was = paused();
    pauseReasons_ = reasons;
    // Systems hear only of a change in the overall state: adding a second reason to an existing
    // pause calls nothing.
    if (was == paused()) return;
    for (std::size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->OnPause(paused());
}

void Engine::Frame(double dt) {
    const bool frozen = paused();  // one answer for the whole frame
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.frameCount += 1;
    if (frozen) dt = 0;
    time_.time += dt;
    world_.now = time_.time;

    accumulator_ += dt;
    int steps = 0;
    const double fixed = time_.fixedDeltaTime;
    // Runs whole steps and carries the rest over: with 0.02 s steps, a 0.05 s frame runs two and
    // leaves 0.01 s. The 1e-9 lets a step run when rounding leaves the sum a hair short.
    while (!frozen && accumulator_ + 1e-9 >= fixed && steps < config_.maxFixedStepsPerFrame) {
        time_.inFixedStep = true;
        time_.deltaTime = fixed;
        world_.FixedUpdateAll();
        // Systems may be added by a step (first body, first sequence); index walk.
        for (std::size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->FixedStep(fixed);
        accumulator_ -= fixed;
        time_.fixedStepCount += 1;
        ++steps;
    }
    // With a limit of 5 steps of 0.02 s, a 0.5 s frame runs 0.1 s and cuts the remaining 0.4 s to
    // 0.02 s, so slow frames cannot pile up ever more steps.
    if (steps == config_.maxFixedStepsPerFrame && accumulator_ > fixed) accumulator_ = fixed;  // drop a backlog
    time_.inFixedStep = false;
    time_.deltaTime = dt;

    for (std::size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->BeforeUpdate();
    world_.StartAndUpdateAll(frozen);
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        if (!frozen || ordered_[i]->RunsWhilePaused()) ordered_[i]->AfterUpdate(dt);
    for (std::size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->Render();

    world_.ProcessDestroys(time_.time);
    // Switching waits until updates and rendering are over, so no object loses its scene in the
    // middle of them.
    if (!scenes_.pending_.empty()) SwitchScene(scenes_.pending_);
    for (std::size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->EndFrame();
}

void Engine::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame(dt);
}

void Engine::RunFor(double seconds, double dt) {
    // The margin absorbs rounding: ten frames of 0.1 s add up to slightly under 1 s and would
    // otherwise cost an eleventh. Game time is measured, so paused frames bring the end no nearer.
    const double end = time_.time + seconds - 1e-9;
    while (time_.time < end && !quitRequested_) Frame(dt);
}

void Engine::Shutdown() {
    // Lets Shutdown be called early; the destructor's own call then does nothing.
    if (shutDown_) return;
    shutDown_ = true;
    world_.now = time_.time;
    world_.DestroyAll();
}

}  // namespace pi
