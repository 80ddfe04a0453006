#include "app/application.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/help_text.h"
#include "app/log_routing.h"
#include "app/page_driver.h"
#include "app/prefs_command.h"
#include "app/replay_files.h"
#include "app/script_runner.h"
#include "content/content.h"
#include "content/icon.h"
#include "content/online_server.h"
#include "core/online_scores.h"
#include "core/cloud_copy_service.h"
#include "game/replay_file.h"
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
#include "scenes/replay_session.h"
#include "scenes/replay_watch.h"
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

void ReportRecordInUse(const std::string& storePath, const RecordLock& lock, bool headless) {
    const std::string process =
        lock.HolderPid() ? " (process " + std::to_string(lock.HolderPid()) + ")" : std::string();
    if (lock.HolderName() == "prefs") {  // waited for already
        std::cerr << "poopisland: a prefs command" << process << " still holds " << storePath
                  << "; start the game again when it is done\n";
        return;
    }
    std::cerr << "poopisland: the game is already running on " << storePath << process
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

// A mistyped scene must not touch the record: the exit code, or nothing when the name is known.
std::optional<int> RefuseUnknownScene(const Options& o) {
    SceneManager scenes;
    RegisterScenes(scenes);
    if (o.scene.empty() || scenes.Has(o.scene)) return std::nullopt;
    std::cerr << "poopisland: no scene named " << o.scene << " (scenes: " << SceneList() << ")\n";
    return 2;
}

// The log goes beside the record, in the folder made for it.
void RouteLogBesideRecord(const std::string& storePath, bool verbose) {
    std::error_code ec;
    const auto dir = std::filesystem::path(storePath).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    RouteGameLog((dir.empty() ? std::filesystem::path("poopisland.log") : dir / "poopisland.log").string(), verbose);
}

// What the player must know about the record shows on the console, not only in the log.
void ReportRecordState(const KeyValueStore& store, const std::string& storePath) {
    if (!store.SetAsidePath().empty())
        Log::Show("poopisland: the record was damaged and moved to " + store.SetAsidePath() +
                  "; the log says what was recovered");
    if (!store.IsPersistent())
        Log::Show(
            "poopisland: progress cannot be saved this run: " +
            (store.OpenProblem().empty() ? "the record at " + storePath + " cannot be used" : store.OpenProblem()));
    else if (store.IsReadOnly())
        Log::Show("poopisland: the record at " + storePath + " can be read but not written; progress is not saved");
}

WindowBackend BackendNamed(const std::string& renderer) {
    if (renderer == "software") return WindowBackend::Software;
    if (renderer == "gpu") return WindowBackend::Gpu;
    return WindowBackend::Auto;
}

// One run of the game, from an open record to its end: the engine and its scenes, the
// replay recorder, the script, the window; Frame() plays one frame, Finish() ends the run.
class GameRun {
public:
    GameRun(const Options& o, KeyValueStore& store, const std::string& storePath, cloud::CloudCopyService& cloudCopy)
        : o_(o),
          store_(store),
          cloudCopy_(cloudCopy),
          seed_(o.seed ? *o.seed : std::random_device{}()),
          engine_(EngineConfig{.seed = seed_}),
          replayFolder_(ReplayFolder(storePath)) {
        engine_.System<Input>().platform = o.androidPlatform ? Platform::Android : Platform::Desktop;
        engine_.System<AdClient>().Configure(o.ads);
        SceneHooks hooks;
        hooks.headless = o.headless;
        hooks.mute = o.mute || o.headless;
        hooks.bot = o.bot;
        hooks.prepareScenes = !o.headless;  // frames to keep smooth only in a window
        ConfigureRuntime(engine_, hooks);
        RegisterScenes(engine_.scenes());
        // The world score table: its queue beside the record; it sends nothing while the setting is off.
        // A record in memory queues nothing, as it keeps no replays.
        engine_.System<OnlineScores>().Configure(
            o.onlineServer.empty() ? content::DefaultOnlineServer() : o.onlineServer,
            store.IsPersistent() ? (std::filesystem::path(storePath).parent_path() / "online").string() : "",
            [](const std::string& folder) { page::KeepFolder(folder); });
        // The recorder hooks into the scenes the runtime has set up.
        recorder_ = std::make_unique<ReplayRecorder>(engine_, [this](const Replay& replay) { KeepReplayOf(replay); });
    }

    /// Reads and checks the script, when there is one; false when the run must end (exit 2).
    bool LoadScript() {
        if (o_.scriptPath.empty()) return true;
        std::string error;
        if (!ReadScriptFile(o_.scriptPath, scriptText_, error)) {
            std::cerr << "poopisland: " << error << "\n";
            return false;
        }
        RenderSystem& render = engine_.System<RenderSystem>();
        ScriptRunner::Hooks h;
        h.screenshot = [&render](const std::string& path) { return render.SaveScreenshot(path); };
        h.printPrefs = [this](std::ostream& out) { ListPrefs(store_, out); };
        h.setBot = [this](bool on) { SetBot(engine_, on); };
        // Line by line: whatever reads a script's output sees each line as it happens, even
        // from a run that is killed half way.
        std::cout << std::unitbuf;
        script_ = std::make_unique<ScriptRunner>(engine_, h, std::cout, std::cerr);
        return script_->Load(scriptText_);
    }

    /// Opens the window (not headless); false when there is none (exit 1).
    bool OpenWindow() {
        if (o_.headless) return true;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            std::cerr << "poopisland: no display (" << SDL_GetError() << "); try --headless\n";
            return false;
        }
        SDL_InitSubSystem(SDL_INIT_HAPTIC);  // a vibrator is a bonus: none is fine
        WindowConfig wc;
        wc.width = o_.windowWidth;
        wc.height = o_.windowHeight;
        wc.fullscreen = o_.fullscreen;
        wc.backend = BackendNamed(o_.renderer);
        Renderer* window = engine_.System<RenderSystem>().CreateWindowRenderer(wc);
        if (!window) {
            std::cerr << "poopisland: cannot open a window; try --headless\n";
            return false;
        }
        Screen::AttachWindow(window->window());
        // The taskbar shows the menu entry's icon.
        content::RegisterContent();
        const Sprite& icon = SpriteCatalogue::Instance().Get(content::kWindowIconSprite);
        if (SDL_Surface* surface = icon ? icon.image->Cropped(icon.rect).ToSurface() : nullptr) {
            SDL_SetWindowIcon(window->window(), surface);
            SDL_FreeSurface(surface);
        }
        // In a page the page itself letterboxes the canvas and asks for full screen.
        Screen::SetDeviceFullscreen(o_.androidPlatform && !page::InPage());
        page::ConnectWindow(engine_);
        int w = 0, h = 0;
        SDL_GetWindowSize(window->window(), &w, &h);
        sdlInput_ = std::make_unique<SdlInput>(
            engine_.System<Input>(), [window](Vec2 p) { return window->WindowToCanvas(p); }, Vec2{float(w), float(h)});
        return true;
    }

    void LoadFirstScene() {
        first_ = o_.scene.empty() ? FirstScene(engine_.scenes()) : o_.scene;
        engine_.LoadSceneNow(first_);
        Log::Write("poopisland: started in " + first_ + " (seed " + std::to_string(seed_) + ", store " + RecordName() +
                   ")");
        last_ = std::chrono::steady_clock::now();
    }

    /// One frame: events, the script's commands, the engine's frame; false when the run is over.
    bool Frame() {
        if (engine_.quitRequested() || quitSignal) return false;
        double dt = kHeadlessFrame;
        if (sdlInput_) {
            if (!TakeEvents()) return false;
            const auto now = std::chrono::steady_clock::now();
            dt = std::clamp(std::chrono::duration<double>(now - last_).count(), 0.001, 0.1);
            last_ = now;
        }
        // Frames last whole ticks of the replay tape (1/60 s is exactly 100 of them).
        const std::uint32_t ticks = frameClock_.Ticks(dt);
        dt = TapeSeconds(ticks);
        // A game from the world table being watched plays at its tape's pace.
        dt = engine_.System<ReplayWatch>().BeforeFrame(dt);
        if (script_) {
            script_->BeforeFrame(dt);
            if (script_->finished()) return false;
        }
        recorder_->BeforeFrame(ticks);
        engine_.Frame(dt);
        // The backup's retries wait in real time, headless too: a server comes back on its own clock.
        cloudCopy_.Update(std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
        page::ReportFrame(engine_);
        const double limit = o_.seconds > 0 ? o_.seconds : kDefaultHeadlessSeconds;
        if (o_.headless && !script_ && HeadlessRunOver(engine_.time().time, limit)) return false;
        return !engine_.quitRequested() && !quitSignal;
    }

    /// Ends the run: every screen saves on its way out; the exit code.
    int Finish() {
        const int code = script_ && script_->exitCode() ? *script_->exitCode() : 0;
        if (quitSignal) Log::Write("poopisland: quitting on signal " + std::to_string(quitSignal));
        engine_.Shutdown();  // every screen saves on its way out
        // What they saved goes to the cloud copy too, if the server answers within a moment.
        if (!page::InPage())
            cloudCopy_.Finish(std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count(), 3.0);
        Log::Show("poopisland: played " + FormatFloat(static_cast<float>(engine_.time().time)) +
                  " s of game time from " + first_ + " (seed " + std::to_string(seed_) + "); record " + RecordName() +
                  "; log " + (Log::FilePath().empty() ? std::string("none") : Log::FilePath()));
        SetPrefs(nullptr);
        if (sdlInput_) {
            sdlInput_.reset();
            Screen::AttachWindow(nullptr);
            engine_.System<RenderSystem>().SetRenderer(nullptr);
            engine_.System<AudioSystem>().UseNull();  // closes SDL_mixer before SDL goes
            SDL_Quit();
        }
        return code;
    }

private:
    // The window's events; false when it was closed.
    bool TakeEvents() {
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                sdlInput_->SetWindowSize({float(e.window.data1), float(e.window.data2)});
            if (!sdlInput_->Handle(e)) open = false;
        }
        return open;
    }

    // Every game is recorded as its inputs; a finished one is kept beside the record.
    void KeepReplayOf(const Replay& replay) {
        if (!store_.IsPersistent()) return;  // a record in memory keeps no replays either
        std::string error;
        const std::string name = KeepReplay(replayFolder_, replay, error);
        Log::Write(name.empty() ? "poopisland: the game's replay could not be kept: " + error
                                : "poopisland: replay kept as " + replayFolder_ + "/" + name);
        page::KeepFolder(replayFolder_);  // into the browser's storage with the record
        if (OnlineScores::Enabled()) engine_.System<OnlineScores>().Queue(WriteReplay(replay), name);
    }

    std::string RecordName() const { return store_.IsPersistent() ? store_.Path() : std::string("in memory"); }

    const Options& o_;
    KeyValueStore& store_;
    cloud::CloudCopyService& cloudCopy_;
    const std::uint64_t seed_;
    Engine engine_;
    const std::string replayFolder_;
    std::unique_ptr<ReplayRecorder> recorder_;
    TapeClock frameClock_;
    std::string scriptText_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<SdlInput> sdlInput_;
    std::string first_;
    std::chrono::steady_clock::time_point last_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace

int RunGame(const Options& o) {
    if (const auto refused = RefuseUnknownScene(o)) return *refused;
    const std::string storePath = o.storeGiven ? o.storePath : DefaultStorePath();
    RouteLogBesideRecord(storePath, o.verbose);
    if (StartsAwayFromTheMenu(o))
        Log::Show("poopisland: note: starting in " + o.scene + " uses your real record (" + storePath +
                  "); --store PATH uses another");
    CatchQuitSignals();
    // One game per record: a second one would write its own values over the first one's progress.
    // A prefs command holds it for a moment only: that one is waited for.
    const RecordLock recordLock = TakeRecordLock(storePath, "game", std::chrono::seconds(5));
    if (recordLock.InUse()) {
        ReportRecordInUse(storePath, recordLock, o.headless);
        return 2;
    }
    if (!recordLock.Problem().empty())
        Log::Write("poopisland: using the record without its lock (" + recordLock.Problem() + ")");
    UsePictureCache(o.pictureCache, storePath);

    page::PlaceRecord(storePath);  // in a page the durable record is the page's copy
    KeyValueStore store(storePath);
    SetPrefs(&store);
    page::KeepRecord(store);
    ReportRecordState(store, storePath);

    // The cloud copy: nothing is sent unless the player turns "Back up progress" on.
    cloud::CloudCopyService cloudCopy(store, MakeHttpClient(),
                                      o.onlineServer.empty() ? content::DefaultOnlineServer() : o.onlineServer,
                                      GameVersion(), [](const std::string& folder) { page::KeepFolder(folder); });
    GameRun run(o, store, storePath, cloudCopy);
    if (!run.LoadScript()) return 2;
    if (!run.OpenWindow()) return 1;
    run.LoadFirstScene();
    // In a page the page's frame callback plays the frames, and this function's frame is
    // never unwound, so what the run reaches lives as long as the page.
    page::DriveFrames([&run] { return run.Frame(); }, [&run] { run.Finish(); });
    while (run.Frame()) {}
    return run.Finish();
}

}  // namespace pi
