// The game's densest frames against what the machine can do at best, in one run:
// - floors: memset + memcpy of the canvas (the memory floor), and SDL's software
//   renderer clearing the canvas and copying a full-canvas picture into it (the SDL floor);
// - stage 9 at its densest (rain), during a music show, and both at once, drawn
//   offscreen; the same in a 540 x 960 window (needs a display: run under xvfb-run);
// - a peer: the densest frame's own draw list replayed through SDL's software renderer,
//   against the same list through the game's renderer;
// - stage 9 headless (game seconds per wall second), and the densest pattern with 1, 2, 4
//   and 8 times the poops, headless and drawn;
// - whole processes: a 60 s headless game, startup to the first frame (headless and
//   windowed), and the memory a windowed game holds.
// Frame benchmarks take one sample of each floor after every frame, so the floors share
// the frames' conditions (a neighbour filling the cache slows both), and report
// median_ms, p99_ms, cpu_ms (the thread's CPU time, median), mem_floor_ms and
// sdl_floor_ms (the interleaved floors' medians) and the ratios x_mem_floor,
// p99_x_mem_floor, x_sdl_floor and p99_x_sdl_floor (median or P99 over a floor's median).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/buttocks_manager.h"
#include "game/game_bot.h"
#include "game/game_manager_ctrl.h"
#include "game/poop_enemy_ctrl.h"
#include "items/bouns_manager_item_ctrl.h"
#include "items/item_button_manager_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/storage/key_value_store.h"
#include "scenes/scene_registry.h"

extern char** environ;

namespace pi {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Spread {
    double median = 0, p99 = 0;
};

Spread SpreadOf(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[static_cast<std::size_t>(0.99 * static_cast<double>(ms.size() - 1))]};
}

// ---- floors ---------------------------------------------------------------------------

constexpr std::size_t kCanvasBytes = std::size_t(kCanvasWidth) * kCanvasHeight * 4;

// memset + memcpy of one canvas: what touching every canvas byte twice costs now.
struct MemFloor {
    std::vector<std::uint8_t> a = std::vector<std::uint8_t>(kCanvasBytes), b = std::vector<std::uint8_t>(kCanvasBytes);
    double Once() {
        const auto start = Clock::now();
        std::memset(a.data(), 0x1b, kCanvasBytes);
        std::memcpy(b.data(), a.data(), kCanvasBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
        return Ms(start);
    }
};

// SDL's software renderer on a memory canvas: a clear and one full-canvas opaque copy.
struct SdlFloor {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    SDL_Texture* picture = nullptr;
    SdlFloor() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xff336699u);
        picture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    ~SdlFloor() {
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(canvas);
    }
    double Once() {
        const auto start = Clock::now();
        SDL_SetRenderDrawColor(renderer, 27, 42, 58, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        return Ms(start);
    }
};

// A frame benchmark's samples: each frame's wall and thread CPU time, and one sample of
// each floor taken right after it.
struct FrameSamples {
    MemFloor mem;
    SdlFloor sdl;
    std::vector<double> wall, cpu, memFloor, sdlFloor;
    // Times `frame` and then samples the floors.
    template <class Frame>
    void Sample(Frame&& frame) {
        const double cpu0 = ThreadCpuMs();
        const auto start = Clock::now();
        frame();
        wall.push_back(Ms(start));
        cpu.push_back(ThreadCpuMs() - cpu0);
        memFloor.push_back(mem.Once());
        sdlFloor.push_back(sdl.Once());
    }
    void Report(benchmark::State& state) const {
        const Spread s = SpreadOf(wall);
        const double memMs = SpreadOf(memFloor).median, sdlMs = SpreadOf(sdlFloor).median;
        state.counters["median_ms"] = s.median;
        state.counters["p99_ms"] = s.p99;
        state.counters["cpu_ms"] = SpreadOf(cpu).median;
        state.counters["mem_floor_ms"] = memMs;
        state.counters["sdl_floor_ms"] = sdlMs;
        state.counters["x_mem_floor"] = s.median / memMs;
        state.counters["p99_x_mem_floor"] = s.p99 / memMs;
        state.counters["x_sdl_floor"] = s.median / sdlMs;
        state.counters["p99_x_sdl_floor"] = s.p99 / sdlMs;
    }
};

void BM_FloorMemsetMemcpy(benchmark::State& state) {
    MemFloor floor;
    std::vector<double> ms;
    for (auto _ : state) ms.push_back(floor.Once());
    const Spread s = SpreadOf(ms);
    state.counters["median_ms"] = s.median;
    state.counters["p99_ms"] = s.p99;
}
BENCHMARK(BM_FloorMemsetMemcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FloorSdlSoftwareClearCopy(benchmark::State& state) {
    SdlFloor floor;
    std::vector<double> ms;
    for (auto _ : state) ms.push_back(floor.Once());
    const Spread s = SpreadOf(ms);
    state.counters["median_ms"] = s.median;
    state.counters["p99_ms"] = s.p99;
}
BENCHMARK(BM_FloorSdlSoftwareClearCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- stage 9 in process ---------------------------------------------------------------

enum class Load { Rain, Show, RainPlusShow };
enum class Output { None, Offscreen, WindowSoftware, WindowGl };

// A stage-9 game held in its heaviest patterns: 5 (sprays) and 7 (zigzag sprays), with
// a player and a chief that cannot die, so the rain never stops; a music show can run
// instead of the rain or on top of it.
struct DenseGame {
    KeyValueStore store;
    Engine engine{EngineConfig{.seed = 9}};
    Load load;
    bool ok = true;
    DenseGame(Output output, Load load_ = Load::Rain, int windowW = 540, int windowH = 960) : load(load_) {
        store.SetInt(keys::POOPOO_GAMELEVEL, 9);
        store.SetInt(keys::VACCINE_COUNT, 5);
        SetPrefs(&store);
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true, .bot = true});
        RegisterScenes(engine.scenes());
        RenderSystem& r = engine.System<RenderSystem>();
        if (output == Output::Offscreen) {
            r.CreateOffscreenRenderer();
            r.renderEveryFrame = true;
        } else if (output == Output::WindowSoftware || output == Output::WindowGl) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, output == Output::WindowGl ? "opengl" : "software");
            ok = r.CreateWindowRenderer(WindowConfig{.width = windowW, .height = windowH, .vsync = false}) != nullptr;
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        }
        engine.LoadSceneNow("GameScene");
        engine.RunFor(7.0);  // past the ready sequence
    }
    ~DenseGame() {
        engine.System<RenderSystem>().SetRenderer(nullptr);
        SetPrefs(nullptr);
    }
    void KeepDense() {
        GameManagerCtrl& gm = GameManagerCtrl::Instance();
        gm.f_PlayerLifeCount = 1000;
        gm.f_ButtockLife = 100;  // nobody wins: the rain goes on
        if (load != Load::Show && gm.f_MakingPoop_Level != 5 && gm.f_MakingPoop_Level != 7) {
            gm.f_MakingPoop_Level = (engine.time().frameCount / 600) % 2 ? 5.0f : 7.0f;
        }
        if (load == Load::Rain) return;
        auto* generator = engine.world().FindObjectOfType<BounsManagerItem_Ctrl>();
        if (!generator || generator->b_Start_Music_Item) return;
        if (load == Load::Show) {
            if (auto* items = engine.world().FindObjectOfType<ItemButtonManagerCtrl>()) items->ShowMusicBonusItem();
        } else {
            generator->StartMusicBounsItem();  // the show on top of the rain: the game stays in play
        }
    }
    void Frame() {
        KeepDense();
        engine.Frame(1.0 / 60);
    }
    Renderer& renderer() { return *engine.System<RenderSystem>().renderer(); }
};

void BM_Stage9DenseHeadless(benchmark::State& state) {
    DenseGame game(Output::None);
    double gameSeconds = 0;
    const auto start = Clock::now();
    const double cpu0 = ThreadCpuMs();
    for (auto _ : state) {
        game.Frame();
        gameSeconds += 1.0 / 60;
    }
    const double frames = gameSeconds * 60;
    state.counters["game_s_per_wall_s"] = gameSeconds / std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["cpu_us"] = (ThreadCpuMs() - cpu0) * 1e3 / std::max(1.0, frames);
    state.counters["poops"] = static_cast<double>(game.engine.world().FindGameObjectsWithTag("Poop").size());
}
BENCHMARK(BM_Stage9DenseHeadless)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void DrawnFrames(benchmark::State& state, Load load) {
    DenseGame game(Output::Offscreen, load);
    FrameSamples samples;
    for (auto _ : state) samples.Sample([&] { game.Frame(); });
    samples.Report(state);
    state.counters["poops"] = static_cast<double>(game.engine.world().FindGameObjectsWithTag("Poop").size());
}

void BM_Stage9DenseDrawn(benchmark::State& state) { DrawnFrames(state, Load::Rain); }
BENCHMARK(BM_Stage9DenseDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Stage9MusicShowDrawn(benchmark::State& state) { DrawnFrames(state, Load::Show); }
BENCHMARK(BM_Stage9MusicShowDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Stage9DenseRainPlusShowDrawn(benchmark::State& state) { DrawnFrames(state, Load::RainPlusShow); }
BENCHMARK(BM_Stage9DenseRainPlusShowDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// ---- the SDL peer ---------------------------------------------------------------------

// The pictures of the densest of a few hundred rain-plus-show frames, in the order the
// frame drew them, with copies of the pictures (the game's own may go with their objects).
struct DenseDrawList {
    std::deque<Image> pictures;
    std::vector<DrawRecord> draws;
    DenseDrawList() {
        DenseGame game(Output::Offscreen, Load::RainPlusShow);
        RenderSystem& render = game.engine.System<RenderSystem>();
        render.renderEveryFrame = false;  // drawn below, after the frame's objects are settled
        std::vector<DrawRecord> frame;
        for (int i = 0; i < 600; ++i) {
            game.Frame();
            frame.clear();
            game.renderer().RecordDraws(&frame);
            render.RenderNow();
            game.renderer().RecordDraws(nullptr);
            if (frame.size() <= draws.size()) continue;
            draws = frame;
            pictures.clear();
            std::unordered_map<const Image*, const Image*> copied;
            for (DrawRecord& d : draws) {
                auto [it, fresh] = copied.try_emplace(d.image, nullptr);
                if (fresh) it->second = &pictures.emplace_back(*d.image);
                d.image = it->second;
            }
        }
    }
};

// The draw list through SDL's software renderer, as a game drawing with SDL would: a
// texture per picture (straight alpha), tint and alpha as colour and alpha mods, turned
// and mirrored draws through SDL_RenderCopyExF.
struct SdlReplay {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    std::unordered_map<const Image*, SDL_Texture*> textures;
    const DenseDrawList& list;
    explicit SdlReplay(const DenseDrawList& l) : list(l) {
        for (const Image& p : list.pictures) {
            SDL_Surface* s = p.ToSurface();
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
            SDL_FreeSurface(s);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures[&p] = t;
        }
    }
    ~SdlReplay() {
        for (auto& [p, t] : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(canvas);
    }
    void Frame() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const DrawRecord& d : list.draws) {
            SDL_Texture* t = textures.at(d.image);
            const DrawOptions& o = d.options;
            const Color c = Clamped(o.tint);
            SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
            SDL_SetTextureAlphaMod(t, ToByte(c.a));
            const SDL_Rect src{
                d.region.x + static_cast<int>(o.uv.x * d.region.w), d.region.y + static_cast<int>(o.uv.y * d.region.h),
                std::max(1, static_cast<int>(o.uv.w * d.region.w)), std::max(1, static_cast<int>(o.uv.h * d.region.h))};
            const SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
            const SDL_FPoint centre{d.dst.w * o.pivot.x, d.dst.h * o.pivot.y};
            const int flip = (o.flipX ? SDL_FLIP_HORIZONTAL : 0) | (o.flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(renderer, t, &src, &dst, o.rotationDeg, &centre, static_cast<SDL_RendererFlip>(flip));
        }
        SDL_RenderFlush(renderer);
    }
};

// The same list through the game's renderer (its compositor), on an offscreen canvas.
struct OwnReplay {
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen();
    const DenseDrawList& list;
    explicit OwnReplay(const DenseDrawList& l) : list(l) {}
    void Frame() {
        renderer->BeginFrame();
        for (const DrawRecord& d : list.draws) {
            Sprite s;
            s.image = std::shared_ptr<const Image>(std::shared_ptr<void>(), d.image);  // not owned
            s.rect = d.region;
            renderer->DrawSprite(s, d.dst, d.options);
        }
        renderer->EndFrame();
    }
};

// Times are SDL's; own_ms is the game's renderer on the same list, sampled in turn with it.
void BM_Stage9DenseSdlPeer(benchmark::State& state) {
    const DenseDrawList list;
    SdlReplay sdl(list);
    OwnReplay own(list);
    FrameSamples samples;
    std::vector<double> ownMs;
    for (auto _ : state) {
        samples.Sample([&] { sdl.Frame(); });
        const auto start = Clock::now();
        own.Frame();
        ownMs.push_back(Ms(start));
    }
    samples.Report(state);
    const double ownMedian = SpreadOf(ownMs).median;
    state.counters["draws"] = static_cast<double>(list.draws.size());
    state.counters["own_ms"] = ownMedian;
    state.counters["own_x_sdl"] = ownMedian / SpreadOf(samples.wall).median;
}
BENCHMARK(BM_Stage9DenseSdlPeer)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// ---- the densest pattern with more poops ----------------------------------------------

// Stage 9's rain with `times` as many poops: every poop the chief drops gets times - 1
// twins at the same height, spread evenly across the stage, with its size, sway and speed.
struct ScaledRain {
    DenseGame game;
    int times;
    std::unordered_set<std::uint64_t> known;
    double poopFrames = 0;
    ScaledRain(Output output, int times_) : game(output, Load::Rain), times(times_) {}
    static std::uint64_t Key(ObjectHandle h) { return (std::uint64_t(h.index) << 32) | h.generation; }
    // One timed frame; the twins are made and the poops counted outside the time.
    double Frame() {
        const auto start = Clock::now();
        game.Frame();
        const double ms = Ms(start);
        World& world = game.engine.world();
        const std::vector<GameObject*> poops = world.FindGameObjectsWithTag("Poop");
        poopFrames += static_cast<double>(poops.size());
        auto* chief = world.FindObjectOfType<ButtocksManager>();
        const float width = 2 * Camera{}.HalfWidth();
        for (GameObject* poop : poops) {
            if (!known.insert(Key(poop->handle())).second || !chief) continue;
            const Vec3 p = poop->transform().position();
            const auto* rb = poop->GetComponent<Rigidbody2D>();
            const auto* ctrl = poop->GetComponent<PoopEnemyCtrl>();
            for (int k = 1; k < times; ++k) {
                float x = p.x + width * static_cast<float>(k) / static_cast<float>(times);
                if (x > width / 2) x -= width;
                GameObject& twin = chief->CreatePoopGameObjectAndSetting(Vec3{x, p.y, p.z});
                known.insert(Key(twin.handle()));
                twin.transform().SetLocalScale(poop->transform().localScale());
                if (auto* trb = twin.GetComponent<Rigidbody2D>(); trb && rb) trb->SetVelocity(rb->velocity());
                if (auto* tc = twin.GetComponent<PoopEnemyCtrl>(); tc && ctrl) {
                    tc->b_PingPong_Movement = ctrl->b_PingPong_Movement;
                    tc->b_Diffusion_Movement = ctrl->b_Diffusion_Movement;
                }
            }
        }
        if (known.size() > 100000) known.clear();
        return ms;
    }
};

void Scaled(benchmark::State& state, Output output) {
    ScaledRain rain(output, static_cast<int>(state.range(0)));
    for (int i = 0; i < 300; ++i) rain.Frame();  // the twins fill the stage
    rain.poopFrames = 0;
    double ms = 0, frames = 0;
    for (auto _ : state) {
        ms += rain.Frame();
        frames += 1;
    }
    const double poops = rain.poopFrames / std::max(1.0, frames);
    state.counters["frame_us"] = ms * 1e3 / std::max(1.0, frames);
    state.counters["poops"] = poops;
    state.counters["us_per_poop"] = ms * 1e3 / std::max(1.0, frames) / std::max(1.0, poops);
}

void BM_Stage9HeadlessScaled(benchmark::State& state) { Scaled(state, Output::None); }
BENCHMARK(BM_Stage9HeadlessScaled)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_Stage9DrawnScaled(benchmark::State& state) { Scaled(state, Output::Offscreen); }
BENCHMARK(BM_Stage9DrawnScaled)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3.0);

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// Rain plus a show in a window of state.range(0) x state.range(1), drawn and presented.
void BM_Stage9DenseWindowed(benchmark::State& state, Output output) {
    if (!HaveDisplay() || (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)) {
        state.SkipWithError("no display: run under xvfb-run to measure windowed frames");
        return;
    }
    DenseGame game(output, Load::RainPlusShow, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!game.ok) {
        state.SkipWithError("cannot open a window with this renderer");
        return;
    }
    FrameSamples samples;
    for (auto _ : state) {
        SDL_PumpEvents();
        samples.Sample([&] { game.Frame(); });
    }
    samples.Report(state);
}
// Real time: much of a windowed frame is spent in the display server or the GL's threads.
BENCHMARK_CAPTURE(BM_Stage9DenseWindowed, software, Output::WindowSoftware)
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Stage9DenseWindowed, gl, Output::WindowGl)
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// ---- whole processes ----------------------------------------------------------------

std::string GameBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "poopisland").string();
}

struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pi-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

struct Run {
    bool ok = false;
    double wallMs = 0;
    double maxRssMb = 0;
};

// VmHWM of a running process, in megabytes (0 once it has exited).
double PeakRssMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// Runs the game binary with `args`; its output goes to a log in the scratch folder.
Run RunGame(const Scratch& scratch, std::vector<std::string> args) {
    args.insert(args.begin(), GameBinary());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (scratch.dir / "run.log").string();
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const auto start = Clock::now();
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        // The child's own peak, sampled while it runs (its rusage would count what the
        // spawning process held before exec).
        int status = 0;
        for (;;) {
            run.maxRssMb = std::max(run.maxRssMb, PeakRssMb(pid));
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid || done < 0) break;
            usleep(500);
        }
        run.wallMs = Ms(start);
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&files);
    return run;
}

// A record on stage 9 in the scratch folder, for the game runs.
std::string Stage9Store(const Scratch& scratch) {
    const std::string store = (scratch.dir / "progress.db").string();
    RunGame(scratch, {"--store", store, "prefs", "set", keys::POOPOO_GAMELEVEL, "int", "9"});
    return store;
}

void BM_Stage9GameProcess(benchmark::State& state) {
    Scratch scratch;
    const std::string store = Stage9Store(scratch);
    std::vector<double> ms;
    for (auto _ : state) {
        const Run run = RunGame(
            scratch, {"--headless", "--mute", "--bot", "--scene", "GameScene", "--store", store, "--seconds", "60"});
        if (!run.ok) {
            state.SkipWithError("the game run failed");
            return;
        }
        ms.push_back(run.wallMs);
    }
    const Spread s = SpreadOf(ms);
    state.counters["median_ms"] = s.median;
    state.counters["game_s_per_wall_s"] = 60000.0 / s.median;
}
BENCHMARK(BM_Stage9GameProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the process's start to the end of its first frames (a script that quits at once).
// Warm: pictures baked by the first run come from the picture cache (the median shows
// that); cold: every run bakes them. `scene` starts there instead of the menu.
void Startup(benchmark::State& state, bool windowed, bool cold, const char* scene = nullptr) {
    if (windowed && !HaveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run to measure a windowed start");
        return;
    }
    Scratch scratch;
    const std::string script = scratch.Write("quit.txt", "wait 0.01\nquit\n");
    const std::string store = (scratch.dir / "progress.db").string();
    std::vector<std::string> args = {"--mute", "--store", store, "--script", script};
    if (!windowed) args.insert(args.begin(), "--headless");
    if (cold) args.insert(args.end(), {"--picture-cache", "off"});
    if (scene) args.insert(args.end(), {"--scene", scene});
    std::vector<double> ms;
    double rss = 0;
    for (auto _ : state) {
        const Run run = RunGame(scratch, args);
        if (!run.ok) {
            state.SkipWithError("the game run failed");
            return;
        }
        ms.push_back(run.wallMs);
        rss = std::max(rss, run.maxRssMb);
    }
    const Spread s = SpreadOf(ms);
    state.counters["median_ms"] = s.median;
    state.counters["max_rss_mb"] = rss;
}

void BM_StartupHeadless(benchmark::State& state) { Startup(state, false, false); }
BENCHMARK(BM_StartupHeadless)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_StartupWindowed(benchmark::State& state) { Startup(state, true, false); }
BENCHMARK(BM_StartupWindowed)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_StartupHeadlessCold(benchmark::State& state) { Startup(state, false, true); }
BENCHMARK(BM_StartupHeadlessCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupWindowedCold(benchmark::State& state) { Startup(state, true, true); }
BENCHMARK(BM_StartupWindowedCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// Straight into a game: the chief, the player, poops and pick-ups are baked too.
void BM_StartupGameHeadlessCold(benchmark::State& state) { Startup(state, false, true, "GameScene"); }
BENCHMARK(BM_StartupGameHeadlessCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// The most memory a windowed stage-9 game holds over 20 seconds of play.
void BM_WindowedGameMemory(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run to measure a windowed game");
        return;
    }
    Scratch scratch;
    const std::string store = Stage9Store(scratch);
    const std::string script = scratch.Write("play.txt", "wait 20\nquit\n");
    double rss = 0;
    for (auto _ : state) {
        const Run run =
            RunGame(scratch, {"--mute", "--bot", "--scene", "GameScene", "--store", store, "--script", script});
        if (!run.ok) {
            state.SkipWithError("the game run failed");
            return;
        }
        rss = std::max(rss, run.maxRssMb);
    }
    state.counters["max_rss_mb"] = rss;
}
BENCHMARK(BM_WindowedGameMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace pi
