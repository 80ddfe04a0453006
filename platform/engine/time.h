#pragma once
// Engine clocks. Read through Engine::Current().time().

namespace pi {

struct Time {
    /// Seconds of the current frame; inside a fixed step it reads the fixed step.
    double deltaTime = 0;
    /// Seconds of game time since the engine started (advanced at the start of every
    /// frame; it stands still while the game is paused, and deltaTime reads 0).
    double time = 0;
    /// Seconds of the current frame whether paused or not (for what runs while paused).
    double unscaledDeltaTime = 0;
    /// Seconds since the engine started, pauses included.
    double unscaledTime = 0;
    /// The fixed physics step in seconds.
    double fixedDeltaTime = 0.02;
    /// Frames run so far.
    long frameCount = 0;
    /// Physics steps run so far.
    long fixedStepCount = 0;
    /// True while FixedUpdate and the physics step run.
    bool inFixedStep = false;
};

}  // namespace pi
