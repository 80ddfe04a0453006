#pragma once
// GameResultOver_Ctrl: the result panel. It shows, for coins and then for score, what
// the player had, what the game gained, the bonus of the scoring rate and the new
// total, counting them up with a sound; its Home and Rank buttons save and leave.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sequence/sequence.h"

namespace pi {

class SoundPlayer;
class Text;

class GameResultOver_Ctrl final : public Behaviour {
public:
    /// Steps of each count-up.
    static constexpr int COUNT_STEPS = 30;

    // ---- fields, in the game's declaration order ----
    Ref<Text> txt_Origin_Coin, txt_Get_Coin, txt_Bonus_Coin, txt_Total_Coin;
    Ref<Text> txt_Origin_Score, txt_Get_Score, txt_Bonus_Score, txt_Total_Score;
    Ref<SoundPlayer> as_Sound_Player;  // the counting sound
    int n_Origin_Coin = 0;
    int n_Get_Coin = 0;
    int n_Bonus_Coin = 0;
    int n_Total_Coin = 0;
    int n_Origin_Score = 0;
    int n_Get_Score = 0;
    int n_Bonus_Score = 0;
    int n_Total_Score = 0;

    /// Stores the coin numbers; shows the origin, 0 gained, 0 bonus and the origin as total.
    void SetCoinResult(int _origin_coin, int _get_coin, int _bonus_coin, int _total_coin);
    /// The same for the score.
    void SetScoreResult(int _origin_score, int _get_score, int _bonus_score, int _total_score);
    /// Shows the panel and starts the count-up.
    void ShowGameResultOver();
    /// Saves (best score, coins, the controller's save), then loads "StartGame".
    void ClickHomeButton();
    /// Saves, then loads "GameRank".
    void ClickRankButton();
    /// True once every number has counted up to its value (what the panel says about the
    /// numbers, a new best, waits for it).
    bool countedUp() const { return countedUp_; }

private:
    Sequence ShowScoreResult();
    void SaveGameSetting();
    bool countedUp_ = false;
};

}  // namespace pi
