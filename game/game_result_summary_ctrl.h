#pragma once
// What the result panel says beyond its numbers: a headline that reads won or lost in
// its own colours, what the game earned (the ship part out of nine on a win, the rank
// progress, a new best score once the score has counted up to it), and a still, dimmed game behind it: the pattern
// announcement is cleared and whatever still falls is taken off the field. It lives on
// the panel's object and acts when the panel first shows.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace pi {

class GameResultOver_Ctrl;

class GameResultSummaryCtrl : public Behaviour {
public:
    // ---- scene settings ----
    Ref<GameResultOver_Ctrl> ctrl_GameResult;
    Ref<Text> txt_Headline;
    Ref<UiImage> img_Panel;  // tinted by the outcome
    Ref<Text> txt_ShipParts, txt_RankProgress;
    Ref<GameObject> go_NewBest;  // shown only for a new best score
    Ref<UiImage> img_Dim;        // over the game, under the panel; clear until the panel opens
    /// Tags of what is taken off the field when the panel opens (poops, bonus items, needles).
    std::vector<std::string> str_ClearedTags;

    void Awake() override;
    void Start() override;
    /// Shows "New best" when the count-up has reached the total.
    void Update() override;

    /// The texts for a result (kept apart from the widgets so they can be read on their own).
    static std::string Headline(bool won);
    static std::string ShipPartsLine(bool won, int parts);
    static std::string RankLine(const std::string& rankName, float percent);

private:
    int bestBeforeThisGame_ = 0;
    bool newBestPending_ = false;
};

}  // namespace pi
