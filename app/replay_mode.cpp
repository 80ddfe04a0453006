/*
 * Plays a replay file again and turns the result into an exit code. RunReplay reads the bytes
 * once, then either hands them to CheckReplay or opens a window, where WindowReplay feeds the
 * recorded frames to an Engine one by one. Both ways end in Report, which alone decides between 0
 * and 1 for a game that was played. The window path sets up SDL, engine, renderer and playback in
 * that order, and Finish takes them down again.
 */
#include "app/replay_mode.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <vector>

#include "app/replay_files.h"
#include "core/prefs.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "scenes/replay_session.h"
#include "scenes/scene_registry.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

namespace pi {
namespace {

constexpr double kResultShownSeconds = 5;  // a window stays on the result panel this long

int Report(const Options& o, const GameOutcome& expected, bool finished, const GameOutcome& played) {
    std::cout << "played:  "
              << (finished ? DescribeOutcome(played) : "no result (the inputs ended before the game did)") << "\n";
    // Without --check the exit code is 0 whatever was played, even when the inputs ended early.
    if (!o.check) return 0;
    std::cout << "claimed: " << DescribeOutcome(expected) << "\n";
    // An unfinished game is never a match, whatever `played` holds.
    const bool same = finished && played == expected;
    std::cout << (same ? "match" : "MISMATCH: the replay does not play to the game it claims") << "\n";
    return same ? 0 : 1;
}

// A replay in a window: the tape's frames at their own pace, then the result a while.
// In a page the page's frame callback runs the frames, and the stack is never unwound:
// what a frame reaches lives on the heap.
struct WindowReplay {
    // Only a reference is kept, so the Options must outlive the run, in a page as well.
    const Options& options;
    ReplayPlayback playback;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    double after = 0;             // seconds shown since the result
    double lastFrame = 1.0 / 60;  // the length of the frame just played
    bool open = true;

    explicit WindowReplay(const Options& o) : options(o) {}

    // One frame; false once the run is over.
    bool Step() {
        SDL_Event e;
        // The queue is emptied on each frame, and keys and clicks are dropped so that they cannot
        // disturb the recorded inputs.
        while (SDL_PollEvent(&e))  // the player watches: only closing the window counts
            if (e.type == SDL_QUIT) open = false;
        if (!open || after >= kResultShownSeconds) return false;
        double dt = 0;
        // Once the tape is used up, this branch runs on each further frame at a fixed 1/60 s, so
        // the result panel stays for about 300 frames. End is called each time and again in
        // Finish, so it must bear repeated calls.
        if (!playback.NextFrame(dt)) {
            playback.End();
            dt = 1.0 / 60;
            after += dt;
        }
        engine->Frame(dt);
        lastFrame = dt;
        return true;
    }

    int Finish() {
        const bool finished = playback.finished();
        const GameOutcome played = playback.played();
        playback.End();
        engine->Shutdown();
        const int code = Report(options, playback.replay().outcome, finished, played);
        // The window, renderer and audio are detached while the engine still exists, since
        // `render` points into it and dangles after the reset. SDL_Quit comes last because it
        // closes the video system that the window belongs to.
        Screen::AttachWindow(nullptr);
        render->SetRenderer(nullptr);
        engine->System<AudioSystem>().UseNull();
        engine.reset();
        SetPrefs(nullptr);
        SDL_Quit();
        return code;
    }
};

int PlayInWindow(const Options& o, const std::vector<std::uint8_t>& bytes) {
    auto run = std::make_unique<WindowReplay>(o);
    ReplayReadError error;
    // The replay is opened before SDL starts, so a bad file gives 2 without a window flashing up;
    // its seed is also needed to build the engine.
    if (!run->playback.Open(bytes, error)) {
        std::cerr << "poopisland: cannot play " << o.replayPath << ": " << error.message << "\n";
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "poopisland: no display (" << SDL_GetError() << "); try --headless\n";
        return 1;
    }
    run->engine = std::make_unique<Engine>(EngineConfig{.seed = run->playback.replay().seed});
    Engine& engine = *run->engine;
    run->render = &engine.System<RenderSystem>();
    ConfigureRuntime(engine, SceneHooks{.headless = false, .mute = o.mute});
    RegisterScenes(engine.scenes());
    WindowConfig wc;
    wc.width = o.windowWidth;
    wc.height = o.windowHeight;
    wc.fullscreen = o.fullscreen;
    Renderer* window = run->render->CreateWindowRenderer(wc);
    if (!window) {
        std::cerr << "poopisland: cannot open a window; try --headless\n";
        // The engine must go before SDL_Quit; left to the destructor of `run`, it would go after
        // it.
        run->engine.reset();
        SDL_Quit();
        return 1;
    }
    Screen::AttachWindow(window->window());
    run->playback.Begin(engine);
#ifdef __EMSCRIPTEN__
    if (web::InBrowser()) {
        // `run` is empty after the release, so control must not come back from RunFrames into the
        // loop below.
        WindowReplay* page = run.release();  // lives as long as the page
        web::RunFrames([page] { return page->Step(); }, [page] { page->Finish(); });
    }
#endif
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!run->Step()) break;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        // Only the unused part of the frame is slept: a frame of 16.7 ms that took 4 ms waits 12
        // ms, the fraction being cut off. A slow frame is not made up for, but the game still
        // receives the recorded length, not the measured one.
        if (spent < run->lastFrame) SDL_Delay(static_cast<Uint32>((run->lastFrame - spent) * 1000));
    }
    return run->Finish();
}

}  // namespace

int RunReplay(const Options& o) {
    Log::SetEcho(o.verbose);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadReplayBytes(o.replayPath, bytes, error)) {
        std::cerr << "poopisland: " << error << "\n";
        return 2;
    }
    if (!o.headless) return PlayInWindow(o, bytes);
    const ReplayCheck check = CheckReplay(bytes);
    switch (check.status) {
        case ReplayCheck::Status::Bad:
        case ReplayCheck::Status::OtherVersion:
            std::cerr << "poopisland: cannot play " << o.replayPath << ": " << check.message << "\n";
            return 2;
        case ReplayCheck::Status::Match:
        // A mismatch is not an error yet: Report compares the outcomes again, and only with
        // --check does a difference give 1.
        case ReplayCheck::Status::Mismatch: break;
    }
    return Report(o, check.expected, check.finished, check.played);
}

}  // namespace pi
