#pragma once
// WorldTableCtrl: the rank screen's world table. A tab beside the ship ranks shows a
// stage's best verified scores from the server (place, nickname as plain text, score),
// the player's own rows marked, with a stage picker; a row's replay can be watched.
// It asks the server only while "Online scores" is on, and says so when it is off, when
// there is no server, while it loads, when the server cannot be reached or is busy, and
// when a stage has no scores yet. An answer never waits on a frame: it is handed back by
// the online client between frames, and one for a stage no longer shown is dropped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/online_api.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace pi {

class Text;
class UiImage;
class Button;

class WorldTableCtrl : public Behaviour {
public:
    static constexpr int kRows = 7;  // as many as fit a phone with targets a finger can hit

    struct Row {
        Ref<GameObject> go;
        Ref<UiImage> back;
        Ref<Text> place, nickname, score;
        Ref<Button> watch;
    };

    // ---- scene settings ----
    Ref<GameObject> go_ShipRanks;   // what the ship-ranks tab shows
    Ref<GameObject> go_WorldTable;  // what the world tab shows
    Ref<Text> txt_Stage, txt_Status;
    Ref<UiImage> img_TabShipRanks, img_TabWorld;
    std::vector<Row> rows;  // kRows of them, best first
    Color rowColor = Color::White();
    Color myRowColor = Color::White();
    Color tabColor = Color::White(), tabShownColor = Color::White();
    /// Plays a fetched replay for the player (the scene wires the game's playback here); false when it cannot.
    std::function<bool(std::vector<std::uint8_t>)> watch;

    enum class State { Off, NoServer, Loading, Offline, Busy, NotTable, Empty, Shown, LoadingReplay, ReplayFailed };

    /// Opens on the ship ranks, or on the world tab when coming back from a watched game; at the
    /// scene's build, so that a tap in its first frame is never undone.
    void Awake() override;
    /// Bound to the tabs.
    void ClickShipRanks();
    void ClickWorldTable();
    /// Bound to the stage picker's arrows: -1 and +1 (wrapping from 9 to 1).
    void ClickStage(int step);
    /// Bound to a row's watch button.
    void ClickWatch(int row);

    State state() const { return state_; }
    int stage() const { return stage_; }
    bool worldShown() const { return worldShown_; }
    const std::vector<online::TopRow>& shown() const { return shown_; }

private:
    void Load();
    void Loaded(std::uint64_t ask, const HttpResponse& response);
    void Show(State state);
    void ShowTab(bool world);

    State state_ = State::Off;
    bool worldShown_ = false;
    int stage_ = 1;
    std::uint64_t ask_ = 0;  // the latest request: answers to older ones are dropped
    std::vector<online::TopRow> shown_;
};

}  // namespace pi
