/*
 * Turns one play of the game scene into a replay and plays such a replay back. The recorder hooks
 * the scene manager: when the game scene is about to be built it reseeds the generator, snapshots
 * clocks, input state and stored keys, and starts the input tape; the finished game's outcome and
 * tape then go to a callback. Playback checks the whole tape, restores the same snapshot, loads
 * the scene and feeds one tape frame per engine frame. CheckReplay does this in a headless engine
 * and compares the outcome reached with the one claimed. What Start saves and what Begin restores
 * must stay in step.
 */
#include "scenes/replay_session.h"

#include <chrono>
#include <cstdio>

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "game/game_bot.h"
#include "platform/input/input.h"
#include "scenes/scene_registry.h"

namespace pi {
namespace {

constexpr const char* kGameScene = "GameScene";

bool IsGameKey(const std::string& key) {
    for (const keys::KeyInfo& k : keys::KnownKeys())
        if (key == k.name) return true;
    return false;
}

// What a replay keeps of the record: the keys the game reads and the nickname a world table
// shows beside the score; never the device's online keys, since a verified replay is public.
bool IsRecordedKey(const std::string& key) {
    // The prefix test comes first, so a key starting with ONLINE_ is dropped even if it is among
    // the known keys.
    if (key.rfind("ONLINE_", 0) == 0) return false;
    return key == keys::NICK_NAME || IsGameKey(key);
}

}  // namespace

// Chains onto an existing beforeBuild hook, which still runs first. Both hooks capture `this`, so
// the recorder must stay at its address until its destructor takes them off.
ReplayRecorder::ReplayRecorder(Engine& engine, std::function<void(const Replay&)> onGame)
    : engine_(engine), onGame_(std::move(onGame)) {
    SceneManager& scenes = engine_.scenes();
    previousBeforeBuild_ = scenes.beforeBuild;
    scenes.beforeBuild = [this](const std::string& name) {
        if (previousBeforeBuild_) previousBeforeBuild_(name);
        GameInputs& inputs = engine_.System<GameInputs>();
        // Playback loads the game scene through the same hook; returning here keeps a replay from
        // being recorded again.
        if (inputs.replaying()) return;
        if (name == kGameScene) Start();
        else if (inputs.recording()) inputs.Stop();  // a game left before its result is not kept
    };
    engine_.System<GameInputs>().onFinished = [this](const GameOutcome& outcome,
                                                     const std::vector<std::uint8_t>& tape) {
        // onFinished may also fire for a game that was not being recorded; current_ would then
        // describe an older one.
        if (!engine_.System<GameInputs>().recording()) return;
        current_.outcome = outcome;
        current_.tape = tape;
        if (onGame_) onGame_(current_);
    };
}

// Puts back the hook found at construction. A hook chained on later would be lost with it, so
// hooks have to come off in the reverse order of going on. onFinished is cleared before Stop so
// that nothing can call back into this object.
ReplayRecorder::~ReplayRecorder() {
    engine_.scenes().beforeBuild = previousBeforeBuild_;
    GameInputs& inputs = engine_.System<GameInputs>();
    inputs.onFinished = nullptr;
    if (inputs.recording()) inputs.Stop();
}

void ReplayRecorder::Start() {
    // A seed of its own for the game, drawn from the run's generator: the replay starts
    // the generator there without having played the screens before the game.
    Random& random = engine_.random();
    std::uint64_t seed = 0;
    // Each draw brings about 30 bits. After three rounds the first has moved up 60 places and
    // keeps its low 4 bits, so 4 + 30 + 30 fill the 64-bit seed.
    for (int i = 0; i < 3; ++i) seed = (seed << 30) ^ static_cast<std::uint64_t>(random.Range(0, 1 << 30));
    // The live game is reseeded too; otherwise it would draw other numbers than its replay.
    random.Seed(seed);

    const Time& t = engine_.time();
    current_ = Replay{};
    current_.gameVersion = GameVersion();
    current_.recordedAt =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    current_.seed = seed;
    current_.startTime = t.time;
    current_.startUnscaledTime = t.unscaledTime;
    current_.startFrameCount = t.frameCount;
    current_.startFixedStepCount = t.fixedStepCount;
    const Input& input = engine_.System<Input>();
    current_.focused = input.appFocused();
    current_.android = input.platform == Platform::Android;
    // Entries beyond kMaxReplayEntries are left out without an error.
    for (StoreEntry& e : Prefs().Entries())
        if (IsRecordedKey(e.key) && current_.entries.size() < kMaxReplayEntries)
            current_.entries.push_back(std::move(e));
    // Comes last, so the tape starts only once the snapshot is complete.
    engine_.System<GameInputs>().StartRecording();
}

void ReplayRecorder::BeforeFrame(std::uint32_t ticks) { engine_.System<GameInputs>().BeginFrame(ticks); }

// Fills in `error` and returns false on any failure; replay_ is replaced only at the end, so a
// refused file leaves the earlier one in place.
bool ReplayPlayback::Open(std::span<const std::uint8_t> file, ReplayReadError& error) {
    auto read = ReadReplay(file, error);
    if (!read) return false;
    // The whole tape is read once before playing: a malformed or endless one is refused
    // before any game runs.
    InputTapeReader scan(read->tape);
    TapeFrame frame;
    // The sums are 64 bits wide, so adding up ticks cannot wrap before the limit is tested.
    // Counting frames as well bounds a tape whose frames all last zero ticks.
    std::uint64_t frames = 0, ticks = 0;
    while (scan.Next(frame)) {
        ++frames;
        ticks += frame.ticks;
        if (ticks > static_cast<std::uint64_t>(kMaxReplaySeconds * kTapeTicksPerSecond) || frames > kMaxReplayFrames) {
            error = {ReplayReadError::Kind::Bad, "the replay lasts longer than an hour of game time or " +
                                                     std::to_string(kMaxReplayFrames) + " frames"};
            return false;
        }
    }
    // Next returns false both at the end of the tape and on damage; only the error text tells them
    // apart.
    if (!scan.error().empty()) {
        error = {ReplayReadError::Kind::Bad, "the replay's input tape is malformed: " + scan.error()};
        return false;
    }
    if (frames == 0) {
        error = {ReplayReadError::Kind::Bad, "the replay holds no frames"};
        return false;
    }
    replay_ = std::move(*read);
    tapeFrames_ = static_cast<std::uint32_t>(frames);
    return true;
}

// Everything the scene could read while being built is set before LoadSceneNow: stored keys,
// clocks, platform, focus and the replaying state. The seed goes in just before the load, so
// nothing here draws from the generator in between.
void ReplayPlayback::Begin(Engine& engine) {
    engine_ = &engine;
    store_ = std::make_unique<KeyValueStore>();
    for (const StoreEntry& e : replay_.entries) {
        if (e.key == keys::NICK_NAME) continue;  // who played is no part of the game: a name changes nothing
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) store_->SetInt(e.key, *i);
        else if (const auto* f = std::get_if<float>(&e.value)) store_->SetFloat(e.key, *f);
        else store_->SetString(e.key, std::get<std::string>(e.value));
    }
    // The global prefs now point into this object, so they must be reset before it is destroyed,
    // as CheckReplay does; End does not do it.
    SetPrefs(store_.get());
    Time& t = engine.time();
    t.time = replay_.startTime;
    t.unscaledTime = replay_.startUnscaledTime;
    t.frameCount = static_cast<long>(replay_.startFrameCount);
    t.fixedStepCount = static_cast<long>(replay_.startFixedStepCount);
    Input& input = engine.System<Input>();
    input.platform = replay_.android ? Platform::Android : Platform::Desktop;
    if (input.appFocused() != replay_.focused) input.SetAppFocused(replay_.focused);
    GameInputs& inputs = engine.System<GameInputs>();
    inputs.StartReplaying();
    inputs.onFinished = [this](const GameOutcome& outcome, const std::vector<std::uint8_t>&) {
        finished_ = true;
        played_ = outcome;
    };
    reader_ = std::make_unique<InputTapeReader>(replay_.tape);
    finished_ = false;
    framesRead_ = 0;
    engine.random().Seed(replay_.seed);
    engine.LoadSceneNow(kGameScene);
}

// Call it before each Engine::Frame and pass `seconds` on: the inputs have to be with GameInputs
// when the frame runs. It returns false once the game has finished, the tape is used up or Begin
// has not been called.
bool ReplayPlayback::NextFrame(double& seconds) {
    if (!engine_ || finished_ || !reader_ || !reader_->Next(frame_)) return false;
    ++framesRead_;
    engine_->System<GameInputs>().Replay(frame_);
    seconds = TapeSeconds(frame_.ticks);
    return true;
}

// Needs the engine still alive. A second call does nothing, since engine_ is null by then.
void ReplayPlayback::End() {
    if (!engine_) return;
    GameInputs& inputs = engine_->System<GameInputs>();
    inputs.onFinished = nullptr;
    if (inputs.replaying()) inputs.Stop();
    engine_ = nullptr;
}

// Goes from cheap to costly: read the file, compare frame counts, and only then play the game. If
// the file cannot be opened, only status and message are filled in.
ReplayCheck CheckReplay(std::span<const std::uint8_t> file) {
    ReplayCheck check;
    ReplayPlayback playback;
    ReplayReadError error;
    if (!playback.Open(file, error)) {
        check.status = error.kind == ReplayReadError::Kind::OtherVersion ? ReplayCheck::Status::OtherVersion
                                                                         : ReplayCheck::Status::Bad;
        check.message = error.message;
        return check;
    }
    check.expected = playback.replay().outcome;
    if (playback.tapeFrames() != check.expected.frames) {
        // A recording ends on the frame of its result: such a file cannot play to its claim.
        check.status = ReplayCheck::Status::Mismatch;
        check.message = "the replay's tape holds " + std::to_string(playback.tapeFrames()) +
                        " frames, its game claims " + std::to_string(check.expected.frames);
        check.replay = playback.replay();
        return check;
    }
    // The bot switch is global to the program, so its value is kept and put back after the run.
    const bool botWas = GameBot::enabled;
    GameBot::enabled = false;  // the replay's own inputs play the game
    {
        // The inner block destroys the engine before the prefs are reset, so objects torn down
        // with it can still read the replay's store, which belongs to the longer-lived `playback`.
        Engine engine(EngineConfig{.seed = playback.replay().seed});
        ConfigureRuntime(engine, SceneHooks{.headless = true, .mute = true});
        RegisterScenes(engine.scenes());
        playback.Begin(engine);
        double dt = 0;
        while (playback.NextFrame(dt)) engine.Frame(dt);
        check.finished = playback.finished();
        if (check.finished) check.played = playback.played();
        playback.End();
    }
    GameBot::enabled = botWas;
    // The store dies with `playback` on return, so the global pointer to it is cleared first.
    SetPrefs(nullptr);
    check.replay = playback.replay();
    const bool same = check.finished && check.played == check.expected;
    check.status = same ? ReplayCheck::Status::Match : ReplayCheck::Status::Mismatch;
    if (!check.finished) check.message = "the replay's inputs ended before its game did";
    else if (!same) check.message = "the replay played to another game than it claims";
    return check;
}

std::string DescribeOutcome(const GameOutcome& o) {
    // Sixteen hex digits and the closing zero: 0x1f prints as 000000000000001f. Lives use %g, so 5
    // prints as 5 and 2.5 as 2.5.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(o.digest));
    char lives[32];
    std::snprintf(lives, sizeof lives, "%g", static_cast<double>(o.lives));
    return std::string(ResultName(o.result)) + " score " + std::to_string(o.score) + " coins " +
           std::to_string(o.coins) + " lives " + lives + " parts " + std::to_string(o.parts) + " stage " +
           std::to_string(o.stage) + " frames " + std::to_string(o.frames) + " digest " + digest;
}

}  // namespace pi
