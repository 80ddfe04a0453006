#pragma once
// RankBoardView: what the ranking screen reads from the saved progress record: the
// best score, and which row of the rank table is the player's own rank.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/math.h"

namespace pi {

class Text;
class UiImage;

class RankBoardView : public Behaviour {
public:
    // ---- scene settings ----
    Ref<Text> txt_BestScore;                  // the best score, "{0:000,000}"
    std::vector<Ref<UiImage>> img_Rank_Rows;  // the table's rows, rank 1 first
    Color rowColor = Color::White();          // a row that is not the player's
    Color myRowColor = Color::White();        // the player's own row

    /// Shows the stored best score (0 when none) and marks the row of the stored rank (1 when none or outside 1..7).
    void Start() override;

    /// The rank whose row is marked.
    int markedRank() const { return markedRank_; }

private:
    int markedRank_ = 0;
};

}  // namespace pi
