/*
 * Fills the ranking screen from the stored progress: the best score becomes grouped text and the
 * table's rows are recoloured around the player's rank.
 */
#include "presentation/rank_board_view.h"

#include "core/prefs.h"
#include "core/progress_keys.h"
#include "core/shown_values.h"
#include "platform/text/number_format.h"
#include "platform/ui/widgets.h"

namespace pi {

void RankBoardView::Start() {
    const KeyValueStore& prefs = Prefs();
    const int best = prefs.HasKey(keys::BEST_SCORE) ? prefs.GetInt(keys::BEST_SCORE) : 0;
    if (txt_BestScore) txt_BestScore->SetText(FormatGrouped(ShownCount(best), "{0:000,000}"));

    int rank = prefs.HasKey(keys::PLAYER_LEVEL) ? prefs.GetInt(keys::PLAYER_LEVEL) : 1;
    // With seven rows a stored 8 falls back to 1. An empty list gives 1 too.
    if (rank < 1 || rank > static_cast<int>(img_Rank_Rows.size())) rank = 1;  // as the menu reads it
    markedRank_ = rank;
    for (std::size_t i = 0; i < img_Rank_Rows.size(); ++i)
        if (UiImage* row = img_Rank_Rows[i].get())
            row->color = (static_cast<int>(i) + 1 == rank) ? myRowColor : rowColor;
}

}  // namespace pi
