#include "app/application.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/help_text.h"
#include "app/log_routing.h"
#include "app/prefs_command.h"
#include "app/script_runner.h"
#include "content/icon.h"
#include "core/prefs.h"
#include "platform/ads/ad_client.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/record_lock.h"
#include "platform/text/number_format.h"
#ifdef __EMSCRIPTEN__
#include <functional>

#include "platform/audio/mixer_audio_device.h"
#include "platform/web/browser.h"
#endif
#include "scenes/scene_registry.h"

namespace pi {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 30.0;

// A headless run ends at the frame that reaches its length. Game time is a sum of frame
// lengths, which rounding leaves a hair short of a whole number of frames (120 frames of
// 1/60 s add up to 1.9999999999999978 s): without this slack the run played a frame more.
// The slack is relative, as the rounding grows with the sum, and far below one frame even
// at the longest run.
bool HeadlessRunOver(double gameTime, double limit) { return gameTime >= limit * (1 - 1e-9); }

// SIGTERM (the system closing the game) and SIGINT (Ctrl+C) end the main loop like the
// quit button, in every mode, so each screen's save on its way out still runs.
volatile std::sig_atomic_t quitSignal = 0;
void OnQuitSignal(int signal) { quitSignal = signal; }

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);  // installed before SDL_Init, which then leaves both alone
}

void ReportRecordInUse(const std::string& storePath, long holderPid, bool headless) {
    std::cerr << "poopisland: the game is already running on " << storePath
              << (holderPid ? " (process " + std::to_string(holderPid) + ")" : std::string())
              << "; use that game, or give another record with --store PATH\n";
    if (!headless)  // a player who started the game twice from a menu sees no terminal
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Poop Island",
                                 "게임이 이미 실행 중입니다. 열려 있는 게임을 써 주세요.\n"
                                 "(Poop Island is already running. Please use the open game.)",
                                 nullptr);
}

// A run that starts in a game, the store or the ending changes the player's own
// record as playing would; a test or a try-out usually wants a record of its own.
bool StartsAwayFromTheMenu(const Options& o) {
    if (o.storeGiven || o.scene.empty()) return false;
    SceneManager scenes;
    RegisterScenes(scenes);
    return o.scene != FirstScene(scenes);
}

// Baked pictures are kept in `setting` ("off": nowhere), by default in a folder beside
// the record, for this build of the game: a new build bakes afresh.
void UsePictureCache(const std::string& setting, const std::string& storePath) {
    if (setting == "off") return;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;  // no way to tell this build from another
    const auto size = std::filesystem::file_size(self, ec);
    // libc++ counts file times in 128 bits, which to_string does not take.
    const auto written = static_cast<long long>(std::filesystem::last_write_time(self, ec).time_since_epoch().count());
    if (ec) return;
    const std::filesystem::path folder =
        setting.empty() ? std::filesystem::path(storePath).parent_path() / "pictures" : std::filesystem::path(setting);
    SpriteCatalogue::Instance().SetDiskCache(
        std::make_unique<PictureCache>(folder, std::to_string(size) + "-" + std::to_string(written)));
    Log::Write("Pictures kept in " + folder.string());
}

}  // namespace

int RunGame(const Options& o) {
    {
        // A mistyped scene must not touch the record.
        SceneManager scenes;
        RegisterScenes(scenes);
        if (!o.scene.empty() && !scenes.Has(o.scene)) {
            std::cerr << "poopisland: no scene named " << o.scene << " (scenes: " << SceneList() << ")\n";
            return 2;
        }
    }
    const std::string storePath = o.storeGiven ? o.storePath : DefaultStorePath();
    {
        std::error_code ec;
        const auto dir = std::filesystem::path(storePath).parent_path();
        if (!dir.empty()) std::filesystem::create_directories(dir, ec);
        RouteGameLog((dir.empty() ? std::filesystem::path("poopisland.log") : dir / "poopisland.log").string(),
                     o.verbose);
    }
    if (StartsAwayFromTheMenu(o))
        Log::Show("poopisland: note: starting in " + o.scene + " uses your real record (" + storePath +
                  "); --store PATH uses another");
    CatchQuitSignals();
    // One game per record: a second one would write its own values over the first one's progress.
    const RecordLock recordLock(storePath);
    if (recordLock.InUse()) {
        ReportRecordInUse(storePath, recordLock.HolderPid(), o.headless);
        return 2;
    }
    if (!recordLock.Problem().empty())
        Log::Write("poopisland: using the record without its lock (" + recordLock.Problem() + ")");
    UsePictureCache(o.pictureCache, storePath);
    KeyValueStore store(storePath);
    SetPrefs(&store);
#ifdef __EMSCRIPTEN__
    if (web::InBrowser()) {
        // The page's copy in the browser's storage is what survives a reload: refresh it after every commit.
        store.SetCommitListener([] { web::SyncPersistentFolder(); });
        MixerAudioDevice::SetRenderedMusicFolder("/music");
    }
#endif
    // What the player must know about the record shows on the console, not only in the log.
    if (!store.SetAsidePath().empty())
        Log::Show("poopisland: the record was damaged and moved to " + store.SetAsidePath() +
                  "; the log says what was recovered");
    if (!store.IsPersistent())
        Log::Show("poopisland: progress cannot be saved this run: " +
                  (store.OpenProblem().empty() ? "the record at " + storePath + " cannot be used" : store.OpenProblem()));
    else if (store.IsReadOnly())
        Log::Show("poopisland: the record at " + storePath + " can be read but not written; progress is not saved");

    const std::uint64_t seed = o.seed ? *o.seed : std::random_device{}();
    Engine engine(EngineConfig{.seed = seed});
    Input& input = engine.System<Input>();
    input.platform = o.androidPlatform ? Platform::Android : Platform::Desktop;
    RenderSystem& render = engine.System<RenderSystem>();
    engine.System<AdClient>().Configure(o.ads);

    SceneHooks hooks;
    hooks.headless = o.headless;
    hooks.mute = o.mute || o.headless;
    hooks.bot = o.bot;
    hooks.prepareScenes = !o.headless;  // frames to keep smooth only in a window
    ConfigureRuntime(engine, hooks);
    RegisterScenes(engine.scenes());

    std::string scriptText;
    std::unique_ptr<ScriptRunner> script;
    if (!o.scriptPath.empty()) {
        std::string error;
        if (!ReadScriptFile(o.scriptPath, scriptText, error)) {
            std::cerr << "poopisland: " << error << "\n";
            return 2;
        }
        ScriptRunner::Hooks h;
        h.screenshot = [&render](const std::string& path) { return render.SaveScreenshot(path); };
        h.printPrefs = [&store](std::ostream& out) { ListPrefs(store, out); };
        h.setBot = [&engine](bool on) { SetBot(engine, on); };
        // Line by line: whatever reads a script's output sees each line as it happens, even
        // from a run that is killed half way.
        std::cout << std::unitbuf;
        script = std::make_unique<ScriptRunner>(engine, h, std::cout, std::cerr);
        if (!script->Load(scriptText)) return 2;
    }

    std::unique_ptr<SdlInput> sdlInput;
    if (!o.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            std::cerr << "poopisland: no display (" << SDL_GetError() << "); try --headless\n";
            return 1;
        }
        SDL_InitSubSystem(SDL_INIT_HAPTIC);  // a vibrator is a bonus: none is fine
        WindowConfig wc;
        wc.width = o.windowWidth;
        wc.height = o.windowHeight;
        wc.fullscreen = o.fullscreen;
        wc.backend = o.renderer == "software" ? WindowBackend::Software
                     : o.renderer == "gpu"    ? WindowBackend::Gpu
                                              : WindowBackend::Auto;
        Renderer* window = render.CreateWindowRenderer(wc);
        if (!window) {
            std::cerr << "poopisland: cannot open a window; try --headless\n";
            return 1;
        }
        Screen::AttachWindow(window->window());
        if (SDL_Surface* icon = content::GameIcon(64).ToSurface()) {  // the taskbar shows the menu entry's icon
            SDL_SetWindowIcon(window->window(), icon);
            SDL_FreeSurface(icon);
        }
#ifdef __EMSCRIPTEN__
        // In a page the page itself letterboxes the canvas and asks for full screen.
        Screen::SetDeviceFullscreen(o.androidPlatform && !web::InBrowser());
#else
        Screen::SetDeviceFullscreen(o.androidPlatform);
#endif
        int w = 0, h = 0;
        SDL_GetWindowSize(window->window(), &w, &h);
        sdlInput = std::make_unique<SdlInput>(
            input, [window](Vec2 p) { return window->WindowToCanvas(p); }, Vec2{float(w), float(h)});
    }

    const std::string first = o.scene.empty() ? FirstScene(engine.scenes()) : o.scene;
    engine.LoadSceneNow(first);
    Log::Write("poopisland: started in " + first + " (seed " + std::to_string(seed) + ", store " +
               (store.IsPersistent() ? store.Path() : std::string("in memory")) + ")");

    const double headlessLimit = o.seconds > 0 ? o.seconds : kDefaultHeadlessSeconds;
    auto last = std::chrono::steady_clock::now();
    // One frame: events, the script's commands, the engine's frame; false when the run is
    // over. The desktop calls it in a loop, the browser from its frame callback.
#ifdef __EMSCRIPTEN__
    std::string shownScene;  // what the page was last told of
    bool shownPaused = false;
#endif
    const auto step = [&]() -> bool {
        if (engine.quitRequested() || quitSignal) return false;
        bool windowOpen = true;
        double dt = kHeadlessFrame;
        if (sdlInput) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    sdlInput->SetWindowSize({float(e.window.data1), float(e.window.data2)});
                if (!sdlInput->Handle(e)) windowOpen = false;
            }
            const auto now = std::chrono::steady_clock::now();
            dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, 0.1);
            last = now;
        }
        if (!windowOpen) return false;
        if (script) {
            script->BeforeFrame(dt);
            if (script->finished()) return false;
        }
        engine.Frame(dt);
#ifdef __EMSCRIPTEN__
        if (engine.scenes().ActiveSceneName() != shownScene || engine.paused() != shownPaused) {
            shownScene = engine.scenes().ActiveSceneName();
            shownPaused = engine.paused();
            web::ReportShown(shownScene, shownPaused);
        }
#endif
        if (o.headless && !script && HeadlessRunOver(engine.time().time, headlessLimit)) return false;
        return !engine.quitRequested() && !quitSignal;
    };
    // Ends the run: every screen saves on its way out; the exit code.
    const auto finish = [&]() -> int {
        const int code = script && script->exitCode() ? *script->exitCode() : 0;
        if (quitSignal) Log::Write("poopisland: quitting on signal " + std::to_string(quitSignal));
        engine.Shutdown();  // every screen saves on its way out
        Log::Show("poopisland: played " + FormatFloat(static_cast<float>(engine.time().time)) + " s of game time from " + first + " (seed " +
                  std::to_string(seed) + "); record " + (store.IsPersistent() ? store.Path() : std::string("in memory")) +
                  "; log " + (Log::FilePath().empty() ? std::string("none") : Log::FilePath()));
        SetPrefs(nullptr);
        if (sdlInput) {
            sdlInput.reset();
            Screen::AttachWindow(nullptr);
            render.SetRenderer(nullptr);
            engine.System<AudioSystem>().UseNull();  // closes SDL_mixer before SDL goes
            SDL_Quit();
        }
        return code;
    };
#ifdef __EMSCRIPTEN__
    if (web::InBrowser()) {
        // The page's frame callback runs the frames. This stack frame is never unwound, so
        // what the two lambdas reach stays alive for the page's life.
        static bool running = true;
        static std::function<bool()> frame;
        frame = step;
        web::OnPageVisibility([](bool hidden) {
            if (!hidden || !running) return;
            web::SyncPersistentFolder();
            running = frame();  // no frame callback runs on a hidden page: one frame takes the news in now
        });
        web::RunFrames([] { return running && (running = frame()); }, [finish] {
            running = false;
            finish();
            web::SyncPersistentFolder();
        });
    }
#endif
    while (step()) {
    }
    return finish();
}

}  // namespace pi
