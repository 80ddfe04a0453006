/*
 * Keeps the result numbers for coins and score and counts the gained, bonus and total ones up on
 * screen. SetCoinResult and SetScoreResult must run before ShowGameResultOver, because the
 * sequence it starts and the later save both read the stored fields. The buttons save first and
 * then change the scene.
 */
#include "game/game_result_over_ctrl.h"

#include <string>

#include "game/game_manager_ctrl.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace pi {
namespace {

void Show(const Ref<Text>& text, int value) {
    if (Text* t = text.get()) t->SetText(std::to_string(value));
}

void ShowFour(const Ref<Text>& origin, const Ref<Text>& get, const Ref<Text>& bonus, const Ref<Text>& total,
              int originValue) {
    Show(origin, originValue);
    if (Text* t = get.get()) t->SetText("0");
    if (Text* t = bonus.get()) t->SetText("0");
    Show(total, originValue);
}

}  // namespace

void GameResultOver_Ctrl::SetCoinResult(int _origin_coin, int _get_coin, int _bonus_coin, int _total_coin) {
    n_Origin_Coin = _origin_coin;
    n_Get_Coin = _get_coin;
    n_Bonus_Coin = _bonus_coin;
    n_Total_Coin = _total_coin;
    ShowFour(txt_Origin_Coin, txt_Get_Coin, txt_Bonus_Coin, txt_Total_Coin, _origin_coin);
}

void GameResultOver_Ctrl::SetScoreResult(int _origin_score, int _get_score, int _bonus_score, int _total_score) {
    n_Origin_Score = _origin_score;
    n_Get_Score = _get_score;
    n_Bonus_Score = _bonus_score;
    n_Total_Score = _total_score;
    ShowFour(txt_Origin_Score, txt_Get_Score, txt_Bonus_Score, txt_Total_Score, _origin_score);
}

void GameResultOver_Ctrl::ShowGameResultOver() {
    gameObject().SetActive(true);
    StartSequence(*this, ShowScoreResult());
}

Sequence GameResultOver_Ctrl::ShowScoreResult() {
    // The coins count up, then, half a second later, the score: each to the sound.
    struct CountUp {
        const Ref<Text>* texts[3];  // gained, bonus, total
        const int* values[3];
    };
    // Pointers to the members, not copies, so each step reads the texts and numbers as they are at
    // that moment.
    const CountUp parts[] = {
        {{&txt_Get_Coin, &txt_Bonus_Coin, &txt_Total_Coin}, {&n_Get_Coin, &n_Bonus_Coin, &n_Total_Coin}},
        {{&txt_Get_Score, &txt_Bonus_Score, &txt_Total_Score}, {&n_Get_Score, &n_Bonus_Score, &n_Total_Score}},
    };
    const int divisor = COUNT_STEPS;
    if (SoundPlayer* sound = as_Sound_Player.get()) sound->Play();
    Show(txt_Origin_Coin, n_Origin_Coin);
    Show(txt_Origin_Score, n_Origin_Score);
    for (const CountUp& part : parts) {
        // The address tells the first part from the second; this works because the loop takes the
        // parts by reference.
        if (&part != &parts[0]) {
            co_await Wait(0.5);
            if (SoundPlayer* sound = as_Sound_Player.get()) sound->Play();
        }
        // Integer division first: numbers below 30 stay 0 until the exact value lands.
        for (int k = 1; k <= divisor; ++k) {
            // With 100 the steps show 3, 6, 9 and so on up to 90, and the line after the loop then
            // puts 100. The total also runs up from its own thirtieth, not from the origin shown
            // before.
            for (int r = 0; r < 3; ++r) Show(*part.texts[r], *part.values[r] / divisor * k);
            co_await Wait(0.01);
        }
        for (int r = 0; r < 3; ++r) Show(*part.texts[r], *part.values[r]);
        if (SoundPlayer* sound = as_Sound_Player.get()) sound->Stop();
    }
    // GameResultSummaryCtrl polls this through countedUp() before it shows a new best; nothing
    // sets it back.
    countedUp_ = true;
}

// Saves the stored totals, not the figures on screen, so leaving in mid-count still saves the full
// result.
void GameResultOver_Ctrl::SaveGameSetting() {
    // One player action, one transaction: best score, coins and the controller's save.
    GameManagerCtrl::Instance().SaveGameResult(n_Total_Score, n_Total_Coin);
}

void GameResultOver_Ctrl::ClickHomeButton() {
    SaveGameSetting();
    Engine::Current().scenes().LoadScene("StartGame");
}

void GameResultOver_Ctrl::ClickRankButton() {
    SaveGameSetting();
    Engine::Current().scenes().LoadScene("GameRank");
}

}  // namespace pi
