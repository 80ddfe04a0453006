#include "app/replay_mode.h"

#include <SDL.h>

#include <iostream>
#include <vector>

#include "app/replay_files.h"
#include "core/prefs.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "scenes/replay_session.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

constexpr double kResultShownSeconds = 5;  // a window stays on the result panel this long

int Report(const Options& o, const GameOutcome& expected, bool finished, const GameOutcome& played) {
    std::cout << "played:  " << (finished ? DescribeOutcome(played) : "no result (the inputs ended before the game did)")
              << "\n";
    if (!o.check) return 0;
    std::cout << "claimed: " << DescribeOutcome(expected) << "\n";
    const bool same = finished && played == expected;
    std::cout << (same ? "match" : "MISMATCH: the replay does not play to the game it claims") << "\n";
    return same ? 0 : 1;
}

// A replay in a window: the tape's frames at their own pace, then the result a while.
int PlayInWindow(const Options& o, const std::vector<std::uint8_t>& bytes) {
    ReplayPlayback playback;
    ReplayReadError error;
    if (!playback.Open(bytes, error)) {
        std::cerr << "poopisland: cannot play " << o.replayPath << ": " << error.message << "\n";
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "poopisland: no display (" << SDL_GetError() << "); try --headless\n";
        return 1;
    }
    int code = 0;
    {
        Engine engine(EngineConfig{.seed = playback.replay().seed});
        RenderSystem& render = engine.System<RenderSystem>();
        ConfigureRuntime(engine, SceneHooks{.headless = false, .mute = o.mute});
        RegisterScenes(engine.scenes());
        WindowConfig wc;
        wc.width = o.windowWidth;
        wc.height = o.windowHeight;
        wc.fullscreen = o.fullscreen;
        Renderer* window = render.CreateWindowRenderer(wc);
        if (!window) {
            std::cerr << "poopisland: cannot open a window; try --headless\n";
            SDL_Quit();
            return 1;
        }
        Screen::AttachWindow(window->window());
        playback.Begin(engine);
        bool open = true;
        double after = 0;
        double dt = 0;
        while (open && after < kResultShownSeconds) {
            const Uint64 start = SDL_GetPerformanceCounter();
            SDL_Event e;
            while (SDL_PollEvent(&e))  // the player watches: only closing the window counts
                if (e.type == SDL_QUIT) open = false;
            if (!playback.NextFrame(dt)) {
                playback.End();
                dt = 1.0 / 60;
                after += dt;
            }
            engine.Frame(dt);
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
            if (spent < dt) SDL_Delay(static_cast<Uint32>((dt - spent) * 1000));
        }
        const bool finished = playback.finished();
        const GameOutcome played = playback.played();
        playback.End();
        engine.Shutdown();
        code = open || finished ? Report(o, playback.replay().outcome, finished, played) : 0;
        Screen::AttachWindow(nullptr);
        render.SetRenderer(nullptr);
        engine.System<AudioSystem>().UseNull();
    }
    SetPrefs(nullptr);
    SDL_Quit();
    return code;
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
        case ReplayCheck::Status::Mismatch: break;
    }
    return Report(o, check.expected, check.finished, check.played);
}

}  // namespace pi
