#pragma once
// GameManagerCtrl: runs one game of the game scene. It reads the saved progress when
// it is created, spends a vaccine, applies the rank's needle power and the stage's
// drop parameters, creates the poop chief and plays the ready sequence; during play it
// is the scene's shared state (the other game objects read and change its fields);
// it decides the end and the winner, starts the win or lose presentation, works out
// the rewards for the result panel and saves progress.
#include <string>
#include <vector>

#include "core/controller_seams.h"
#include "game/game_state.h"
#include "platform/engine/component.h"
#include "platform/engine/instance.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/sequence/sequence.h"

namespace pi {

class ButtocksManager;
class PlayerCtrl;
class GameResultOver_Ctrl;
class BackgroundCtrl;
class SoundManagerCtrl;
class Text;
class Slider;

class GameManagerCtrl : public Behaviour, public SingleInstance<GameManagerCtrl> {
public:
    static constexpr int HIT_CENTER_DAMAGE = 20;
    static constexpr int HIT_OHTER_DAMAGE = 4;
    static constexpr float LEVEL_UP_PERCENT = 4.0f;

    // ---- fields, in the game's declaration order; scene settings unless noted ----
    std::vector<std::string> str_Poop_Message = {
        "나와라! 황금 똥\r\nCome on, a golden poop",
        "보여주리라! 뿌직 똥\r\nShow you! Pimply poop! ",
        "행진하라! 까 똥들이여\r\nMarch! Ka poop!",
        "커져라! 자이언트 똥\r\nGet bigger! Giant poop!",
        "쏟아져라! 설사 똥\r\nSpray! Diarrhea!",
        "이건 몰랐지? 지그재그 똥\r\nSurprise! Zigzag poop!",
        "비장의 무기! 지그재그 설사 똥\r\nTrump weapon! Zigzag diarrhea!",
    };
    Ref<Text> txt_Poop_Attack_Message;
    float f_PoopMakingTime = 1.0f;                 // seconds between drop ticks (level table)
    float f_MakingPoop_Limit_Time = 20;            // single drops per pattern (level table)
    float f_MakingPoop_Timing_Continue_Count = 3;  // volleys and volley size (level table)
    float f_MakingPoop_Mass = 0.2f;                // (level table)
    float f_MakingPoop_Gravity = 0.25f;            // (level table)
    float f_PlayerLifeCount = 3;                   // whole lives
    float f_Buttock_OriginYPosition = 6.5f;        // world units
    float f_MinButtockMoveRange = -2.2f;           // world units
    float f_MaxButtockMoveRange = 2.2f;            // world units
    float f_ButtockLife = 100;                     // percent of the chief's full life
    int pt_Hit_OtherPart = 10;
    int pt_Hit_CenterPart = 50;
    float f_HitOtherButtock_Damage = 4;    // start: power x HIT_OHTER_DAMAGE
    float f_HitCenterButtock_Damage = 20;  // start: power x HIT_CENTER_DAMAGE
    float f_MakingPoop_Level = 0;
    float f_MakingPoop_Prev_Level = 0;
    float f_MakingPoop_Level_Plus_Value = 0;
    float f_MadePoop_Count = 0;
    bool b_Have_Umberlla_Item = false;
    bool b_IsShoot_HandCop = false;
    float f_shootSpeed = 1;
    float f_LoadingBar_CurrentAmount = 0;  // shoot gauge, 0..100
    float f_Speed_Fill_LoadingBar = 30;    // gauge per second
    int n_HandCopIndex = 0;                // 0 common needle, 1 big hand needle
    ObjectTemplate pf_Buttock;
    Ref<ButtocksManager> go_ButtocksCtrl;  // found on the first frame
    Ref<PlayerCtrl> go_PlyaerCtrl;
    GAMESTATE m_GameState = GAMESTATE::READY;
    GAMERESULT m_GameResult = GAMERESULT::UNKNOWN;
    Ref<GameObject> go_Ready;
    Ref<GameObject> go_Win;
    Ref<GameObject> go_Lose;
    Ref<Text> txt_Coin_Count;
    int pt_Coin_Count = 0;         // start
    int origin_pt_Coin_Count = 0;  // start
    Ref<Text> txt_Score_Count;
    int pt_Score_Count = 0;         // start
    int origin_pt_Score_Count = 0;  // start
    int n_Vaccine_Count = 0;        // start
    int bg_Music_Index = 0;         // start
    Ref<BackgroundCtrl> bt_ManageCtrl;
    InterfaceRef<ItemCountSource> ctrl_ItemButtonManager;  // may stay empty: the save skips the items
    InterfaceRef<BonusGenerator> the_BounsItem_Generator;  // may stay empty
    int n_Game_Level = 1;                                  // start
    int n_Player_Level = 1;                                // start
    float f_Player_Upgrade_Percent = 0;                    // start
    int n_Parts_Count = 0;                                 // start
    Ref<GameResultOver_Ctrl> ctrl_GameResult;
    Ref<GameObject> go_Pn_Lose, go_Pn_Win, go_Pn_Result;
    Ref<Slider> sd_Upgrade_Rate;
    Ref<Text> txt_Upgrade_Rate;
    Ref<Text> txt_GameLevel;
    Ref<SoundManagerCtrl> ctrl_SoundManager;
    InterfaceRef<FullScreenAdSource> ctrl_AdmobFullScreen;  // may stay empty

    // ---- lifecycle ----
    /// Registered as Instance on construction; sets the game up (GameReady).
    void Awake() override;
    /// Finds the chief created by GameReady (tag "Buttock").
    void Start() override;
    /// On Android, while the back key is held: saves, then asks for the full-screen ad.
    void Update() override;
    /// Saves once more.
    void OnDestroy() override;

    // ---- operations ----
    /// Reads the record, applies stage and rank, background, music, creates the chief, starts the ready sequence.
    void GameReady();
    /// Writes stage, percent, parts, vaccines, rank, power, rate and the item counts, as one transaction.
    void SaveGameItemState();
    /// Shows announcement `_level` (the last one for an index at or past the end).
    void ShowPoopLevelText(int _level);
    /// Hides the announcement.
    void HidePoopLevelText();
    /// Adds to the score and shows it.
    void UpdateScore(int _scorevalue);
    /// Adds to the coins and shows them.
    void UpdateCoins(int _countcount);
    /// Adds to the chief's life; 0 or less stores 0.
    void SetButtockLifeManage(float _value);
    /// Adds to the player's lives, unbounded.
    void SetPlayerLifeManage(float _count);
    /// Plays "OTHER_SOUND", stores the flag and shows or hides the player's umbrella.
    void SetPlayer_Umberlla_Item(bool flag);
    /// True in END.
    bool IsGameEndState() const { return m_GameState == GAMESTATE::END; }
    /// True in START.
    bool IsGameStartState() const { return m_GameState == GAMESTATE::START; }
    /// True in BONUS (the music show).
    bool IsGameBonusTime() const { return m_GameState == GAMESTATE::BONUS; }
    // END is final: none of the three leaves it (a music show ending after the win must
    // not bring the dead chief back).
    /// Puts the game in PAUSE, unless it has ended.
    void SetGamePause() { SetStateUnlessEnded(GAMESTATE::PAUSE); }
    /// Puts the game in BONUS, unless it has ended.
    void SetGameBonusTime() { SetStateUnlessEnded(GAMESTATE::BONUS); }
    /// Puts the game back in START (the music show has ended), unless it has ended.
    void SetGameReStart() { SetStateUnlessEnded(GAMESTATE::START); }
    /// The end test: an empty chief life is a win (stage, parts and percent raised), no lives a loss; saves the outcome at once. Does nothing once ended.
    void CheckGameEndState();
    /// Once the state is END: plays both sides' end states and the win or lose banner.
    void CheckGameResultState();
    /// The reward arithmetic, then stores the reward (SaveGameResult) and opens the result panel.
    void ShowGameResultOverPanel();
    /// Writes "BEST_SCORE" (only when beaten) and "COIN_COUNT", then SaveGameItemState, as one transaction.
    void SaveGameResult(int _total_score, int _total_coin);

private:
    void SetStateUnlessEnded(GAMESTATE state) {
        if (m_GameState != GAMESTATE::END) m_GameState = state;
    }
    void SetWinGamePanel();
    void GetMyItemState();
    Sequence ShowReadyText();
    void SetGameLevel(int level);
};

}  // namespace pi
