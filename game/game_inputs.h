#pragma once
// GameInputs: the one way the player's controls reach a game, so that a game can be
// recorded as its inputs and played again from them. Every control is taken at one
// fixed point of the frame, the same when played and when replayed:
//   - the shot, the item taps and the pause and resume are requests (from the buttons,
//     the keys, the autoplayer or a script) carried out early in the frame, right
//     after the UI has taken the taps (this system's BeforeUpdate);
//   - the joystick is read where the player walks (PlayerCtrl::Update), the back key
//     where the game controller tests it;
//   - the window losing the player is taken before the frame.
// While recording, each is written to the tape as it is taken; while replaying, the
// tape's values stand in for the live ones, which are ignored. A running digest of
// the game (counters, lives, positions) is kept frame by frame in both cases, so a
// replay can show that it played the very same game, not only the same end.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input_tape.h"

namespace pi {

/// The end of one game, as the result panel shows it.
struct GameOutcome {
    int result = 0;            // GAMERESULT: 1 the player won, 2 the chief won
    int score = 0;             // the total score after the rate
    int coins = 0;             // the total coins after the rate
    float lives = 0;           // lives left
    int parts = 0;             // ship parts held after the game
    int stage = 0;             // the stage the record holds after the game (one more after a win)
    std::uint32_t frames = 0;  // frames from the game scene's start to the result
    std::uint64_t digest = 0;  // of the game, frame by frame
    bool operator==(const GameOutcome&) const = default;
};

class GameInputs : public EngineSystem {
public:
    /// The controls a request can carry.
    enum class Action : std::uint8_t { Shot, Item, Pause, Resume };
    /// Tape channels (see docs/replay-format.md).
    enum Channel : std::uint8_t {
        kFocus = 1,         // 0 the window lost the player, 1 it has them back
        kJoystickStep = 2,  // the joystick in steps of 1/128 (-128..128)
        kJoystickBits = 3,  // any other joystick value, its float's bits
        kShot = 4,
        kItem = 5,  // the item slot 0..4
        kPause = 6,
        kResume = 7,
        kBackKey = 8,  // 1 held, 0 let go
    };

    explicit GameInputs(Engine& engine) : engine_(engine) { queue_.reserve(16); }
    int Priority() const override { return -140; }  // after the UI has taken the taps
    void BeforeUpdate() override;
    void EndFrame() override;

    // ---- what the game scene installs (and removes when it goes) ----
    /// Carries out a control (the scene binds it to the player, the items, the pause).
    std::function<void(Action, int value)> perform;
    /// What a press of the pause key means now: Pause, Resume, or neither (returns false;
    /// the key may close the settings panel on the way).
    std::function<bool(Action& out)> pauseKeyMeans;

    // ---- the controls ----
    /// Asks for a control; carried out early in the next BeforeUpdate (in this frame when
    /// asked before it). Ignored while replaying and when no game is on.
    void Request(Action action, int value = 0);
    /// The joystick value the player walks by: `live` when playing, the tape's when replaying.
    float Joystick(float live);
    /// Whether the back key is held: `live` when playing, the tape's when replaying.
    bool BackKey(bool live);

    // ---- recording and replaying (the scene's recorder and the replay player) ----
    /// Starts writing a game's tape (from the next BeginFrame).
    void StartRecording();
    /// Starts taking the controls from frames given by Replay (live ones are ignored).
    void StartReplaying();
    /// Back to live play; whatever was recorded is dropped.
    void Stop();
    bool recording() const { return mode_ == Mode::Recording; }
    bool replaying() const { return mode_ == Mode::Replaying; }
    /// Recording: the frame about to run lasts `ticks`; the window's focus is taken now.
    void BeginFrame(std::uint32_t ticks);
    /// Replaying: the frame about to run; applies what comes before a frame (focus).
    void Replay(const TapeFrame& frame);
    /// The game reached its result (GameManagerCtrl); the outcome is closed at the end of the frame.
    void GameFinished(GameOutcome outcome);
    /// Called at the end of the frame in which the game reached its result, with the outcome
    /// (frames and digest filled in) and, while recording, the tape.
    std::function<void(const GameOutcome&, const std::vector<std::uint8_t>& tape)> onFinished;
    /// Frames since recording or replaying began.
    std::uint32_t frames() const { return frames_; }
    std::uint64_t digest() const { return digest_; }

private:
    enum class Mode { Live, Recording, Replaying };
    struct Request_ {
        Action action;
        int value;
    };
    void Take(Action action, int value);
    void Note(Channel channel, std::int32_t value);
    const TapeEvent* Find(Channel a, Channel b = Channel{0}) const;
    void Digest();

    Engine& engine_;
    Mode mode_ = Mode::Live;
    std::vector<Request_> queue_;
    InputTapeWriter tape_;
    const TapeFrame* frame_ = nullptr;  // replaying: the frame under way
    float joystick_ = 0;                // the last value taken (written or read)
    bool backKey_ = false;
    bool focused_ = true;
    bool finished_ = false;
    GameOutcome outcome_{};
    std::uint32_t frames_ = 0;
    std::uint64_t digest_ = 0;
};

/// FNV-1a over `size` bytes, continuing from `hash` (the replay digests and the file's check).
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace pi
