/*
 * Passes the player's controls to a game in one of three modes: live, recording to a tape, or
 * replaying from one. Requests and keys collect in a queue that BeforeUpdate empties through Take,
 * while Joystick and BackKey are asked for their value at the point of use. A recorded frame opens
 * with BeginFrame and a replayed one with Replay; EndFrame closes either by folding the game's
 * state into the digest. Joystick and back key are taped only when they change, so their last
 * values must start out equal on both sides.
 */
#include "game/game_inputs.h"

#include "platform/engine/bits.h"
#include <cmath>

#include "game/buttocks_manager.h"
#include "game/game_manager_ctrl.h"
#include "game/player_ctrl.h"
#include "platform/input/input.h"

namespace pi {

// Passing one call's result as the next call's `hash` gives the same sum as hashing both blocks in
// one go; a size of 0 returns `hash` unchanged.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void GameInputs::Request(Action action, int value) {
    if (mode_ == Mode::Replaying || !perform) return;
    queue_.push_back({action, value});
}

void GameInputs::Note(Channel channel, std::int32_t value) {
    if (mode_ == Mode::Recording) tape_.Add(channel, value);
}

// The note comes before the action, so it is judged by the mode in force when the control was
// taken, even if the action changes that mode.
void GameInputs::Take(Action action, int value) {
    switch (action) {
        case Action::Shot: Note(kShot, 0); break;
        case Action::Item: Note(kItem, value); break;
        case Action::Pause: Note(kPause, 0); break;
        case Action::Resume: Note(kResume, 0); break;
    }
    // Tested again here because an earlier control of the same frame may have removed it, and the
    // replay path does not test it at all.
    if (perform) perform(action, value);
}

// The last match in the frame wins; a `b` of 0 means there is no second channel to look for.
const TapeEvent* GameInputs::Find(Channel a, Channel b) const {
    if (!frame_) return nullptr;
    const TapeEvent* found = nullptr;
    for (std::size_t i = 0; i < frame_->eventCount; ++i)
        if (frame_->events[i].channel == a || (b != 0 && frame_->events[i].channel == b)) found = &frame_->events[i];
    return found;
}

void GameInputs::BeforeUpdate() {
    if (mode_ == Mode::Replaying) {
        queue_.clear();
        if (!frame_) return;
        for (std::size_t i = 0; i < frame_->eventCount; ++i) {
            const TapeEvent& e = frame_->events[i];
            if (e.channel == kShot) Take(Action::Shot, 0);
            else if (e.channel == kItem) Take(Action::Item, e.value);
            else if (e.channel == kPause) Take(Action::Pause, 0);
            else if (e.channel == kResume) Take(Action::Resume, 0);
        }
        return;
    }
    if (!perform) {
        queue_.clear();
        return;
    }
    // The keys of the frame: a shot when space is let go, the pause key's press.
    const Input& input = engine_.System<Input>();
    if (input.GetKeyUp("space")) queue_.push_back({Action::Shot, 0});
    const bool escapePauses = input.platform != Platform::Android;  // on Android it is the back key
    if (input.GetKeyDown("p") || input.GetKeyDown("pause") || input.GetKeyDown("start") ||
        (escapePauses && input.GetKeyDown("escape"))) {
        // Asked only on a press, since the call itself may change the scene.
        Action meant{};
        if (pauseKeyMeans && pauseKeyMeans(meant)) queue_.push_back({meant, 0});
    }
    // Index walk: a control may ask for another (it runs in the next frame then).
    const std::size_t due = queue_.size();
    // Example: with two controls due, a third requested by the first lands at index 2 and stays in
    // the queue.
    for (std::size_t i = 0; i < due; ++i) Take(queue_[i].action, queue_[i].value);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(due));
}

float GameInputs::Joystick(float live) {
    // The stick is read in steps of 1/128 (finer than a thumb can hold it), which keeps a
    // recorded minute small; a value outside -1..1 or not a number stands as it is.
    if (std::fabs(live) <= 1.0f) live = std::round(live * 128.0f) / 128.0f;
    // A frame without a joystick event keeps the value of the last one.
    if (mode_ == Mode::Replaying) {
        if (const TapeEvent* e = Find(kJoystickStep, kJoystickBits))
            joystick_ = e->channel == kJoystickStep ? static_cast<float>(e->value) / 128.0f : BitCast<float>(e->value);
        return joystick_;
    }
    // Bits are compared because NaN differs from itself as a float and would add an event every
    // frame.
    if (mode_ == Mode::Recording && BitCast<std::uint32_t>(live) != BitCast<std::uint32_t>(joystick_)) {
        const float steps = live * 128.0f;
        // Values in range are whole steps by now; 1.5 or NaN fails the range test and is kept as
        // its bits.
        if (std::fabs(live) <= 1.0f && steps == std::floor(steps))
            tape_.Add(kJoystickStep, static_cast<std::int32_t>(steps));
        else tape_.Add(kJoystickBits, BitCast<std::int32_t>(live));
    }
    joystick_ = live;
    return live;
}

bool GameInputs::BackKey(bool live) {
    if (mode_ == Mode::Replaying) {
        if (const TapeEvent* e = Find(kBackKey)) backKey_ = e->value != 0;
        return backKey_;
    }
    if (live != backKey_) Note(kBackKey, live ? 1 : 0);
    backKey_ = live;
    return live;
}

// Clears all that an earlier run left behind, including controls still waiting in the queue.
void GameInputs::StartRecording() {
    mode_ = Mode::Recording;
    tape_.Clear();
    queue_.clear();
    frame_ = nullptr;
    joystick_ = 0;
    backKey_ = false;
    focused_ = engine_.System<Input>().appFocused();
    finished_ = false;
    frames_ = 0;
    digest_ = Fnv1a("poopisland", 10);
}

// The mode is set last because StartRecording sets its own.
void GameInputs::StartReplaying() {
    StartRecording();
    mode_ = Mode::Replaying;
}

// The frame count and digest stay readable until the next start.
void GameInputs::Stop() {
    mode_ = Mode::Live;
    frame_ = nullptr;
    finished_ = false;
    tape_.Clear();
}

void GameInputs::BeginFrame(std::uint32_t ticks) {
    if (mode_ != Mode::Recording) return;
    // The tape's frame is opened first, so a focus change belongs to the frame about to run.
    tape_.BeginFrame(ticks);
    ++frames_;
    const bool focused = engine_.System<Input>().appFocused();
    if (focused != focused_) tape_.Add(kFocus, focused ? 1 : 0);
    focused_ = focused;
}

void GameInputs::Replay(const TapeFrame& frame) {
    if (mode_ != Mode::Replaying) return;
    // Only the address is kept: the caller's frame must stay alive and unchanged until EndFrame
    // drops it.
    frame_ = &frame;
    ++frames_;
    if (const TapeEvent* e = Find(kFocus)) {
        const bool focused = e->value != 0;
        if (focused != engine_.System<Input>().appFocused()) engine_.System<Input>().SetAppFocused(focused);
    }
}

// The first outcome reported in a frame stands; its frame count and digest are filled in by
// EndFrame.
void GameInputs::GameFinished(GameOutcome outcome) {
    if (mode_ == Mode::Live || finished_) return;
    finished_ = true;
    outcome_ = outcome;
}

// A missing player or chief counts as x = 0. Adding, dropping or reordering a value changes the
// digest of every game.
void GameInputs::Digest() {
    if (!GameManagerCtrl::HasInstance()) return;
    const GameManagerCtrl& gm = GameManagerCtrl::Instance();
    float playerX = 0, chiefX = 0;
    if (const PlayerCtrl* p = gm.go_PlyaerCtrl.get()) playerX = p->transform().position().x;
    if (const ButtocksManager* c = gm.go_ButtocksCtrl.get()) chiefX = c->transform().position().x;
    // Bits of each value, in a fixed order (no struct padding in the sum).
    const std::uint64_t time = BitCast<std::uint64_t>(engine_.time().time);
    const std::uint32_t s[] = {
        static_cast<std::uint32_t>(gm.m_GameState),
        static_cast<std::uint32_t>(gm.m_GameResult),
        static_cast<std::uint32_t>(gm.pt_Score_Count),
        static_cast<std::uint32_t>(gm.pt_Coin_Count),
        BitCast<std::uint32_t>(gm.f_PlayerLifeCount),
        BitCast<std::uint32_t>(gm.f_ButtockLife),
        BitCast<std::uint32_t>(gm.f_LoadingBar_CurrentAmount),
        BitCast<std::uint32_t>(playerX),
        BitCast<std::uint32_t>(chiefX),
        static_cast<std::uint32_t>(time),
        static_cast<std::uint32_t>(time >> 32),
    };
    digest_ = Fnv1a(&s, sizeof s, digest_);
}

void GameInputs::EndFrame() {
    // A game counts from its first frame (not the end of the frame that built its scene).
    if (mode_ == Mode::Live || frames_ == 0) return;
    // Runs before the test for the end, so the deciding frame is part of the digest.
    Digest();
    frame_ = nullptr;
    if (!finished_) return;
    finished_ = false;
    outcome_.frames = frames_;
    outcome_.digest = digest_;
    const bool wasRecording = mode_ == Mode::Recording;
    static const std::vector<std::uint8_t> kNoTape;
    const std::vector<std::uint8_t>& tape = wasRecording ? tape_.Finish() : kNoTape;
    const GameOutcome outcome = outcome_;
    if (onFinished) onFinished(outcome, tape);
    // Goes back to live play unless the callback has already changed the mode.
    if (mode_ == (wasRecording ? Mode::Recording : Mode::Replaying)) Stop();
}

}  // namespace pi
