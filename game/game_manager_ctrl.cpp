/*
 * Takes one game from the saved record to its stored reward. Awake runs GameReady, which reads the
 * record, sets up the stage and starts the ready sequence; that sequence later moves the state
 * from READY to START. During play, other objects change score, coins and lives through the small
 * update methods. The end takes three separate calls in order: CheckGameEndState decides and
 * saves, CheckGameResultState shows the banner, and ShowGameResultOverPanel works out and stores
 * the reward. The state and result fields carry the decision from one step to the next.
 */
#include "game/game_manager_ctrl.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "core/game_setting.h"
#include "core/prefs.h"
#include "core/progress_keys.h"
#include "core/saturating.h"
#include "core/shown_values.h"
#include "game/buttocks_manager.h"
#include "game/game_inputs.h"
#include "game/game_result_over_ctrl.h"
#include "game/player_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/text/number_format.h"
#include "platform/ui/widgets.h"
#include "presentation/background_ctrl.h"
#include "presentation/sound_effect_manager_ctrl.h"
#include "presentation/sound_manager_ctrl.h"

namespace pi {
namespace {

// Drop parameters of stages 1..8: tick period, single drops, volleys, mass, gravity.
struct StageDrops {
    // The counts are floats because they are copied straight into the controller's float fields.
    float poopMakingTime, limitTime, continueCount, mass, gravity;
};
// The row is the stage minus one, and the array's size is also the highest stage SetGameLevel
// accepts.
constexpr std::array<StageDrops, 8> kStageDrops = {{
    {1.0f, 20, 3, 0.2f, 0.25f},
    {0.95f, 15, 4, 0.25f, 0.3f},
    {0.9f, 12, 5, 0.3f, 0.35f},
    {0.85f, 10, 6, 0.35f, 0.4f},
    {0.8f, 8, 7, 0.4f, 0.45f},
    {0.75f, 6, 8, 0.45f, 0.55f},
    {0.7f, 5, 9, 0.55f, 0.6f},
    {0.65f, 5, 10, 0.65f, 0.7f},
}};

// Testing for the key keeps a stored 0 apart from a missing entry; only the latter gives
// `fallback`.
int ReadInt(const char* key, int fallback) {
    KeyValueStore& p = Prefs();
    return p.HasKey(key) ? p.GetInt(key) : fallback;
}

void ShowNumber(const Ref<Text>& text, int value) {
    if (Text* t = text.get()) t->SetText(std::to_string(value));
}

// The number a counter shows, read back from its text (the field when there is no widget).
int ReadCounter(const Ref<Text>& text, int fallback) {
    const Text* t = text.get();
    if (!t) return fallback;
    const std::string& s = t->text();
    int value = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be a number: an empty text, trailing characters such as "12a" or a
    // value too large for int all give the fallback.
    return (err == std::errc() && end == s.data() + s.size()) ? value : fallback;
}

// The drop level as the whole number its text reads.
int LevelNumber(float level) {
    // A text such as "2.5" stops the parse at the dot, so the level is then cut to 2 by the cast.
    const std::string s = FormatFloat(level);
    int value = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    return (err == std::errc() && end == s.data() + s.size()) ? value : static_cast<int>(level);
}

// Coins or score gained, multiplied by the rate in single precision and rounded up
// (held at the int limits: a hand-edited record can make the product huge).
int Boosted(float rate, int gained) {
    // Example: a rate of 1.5 on 25 gained is 37.5, which becomes 38.
    const float product = rate * static_cast<float>(gained);
    return SaturatingInt(std::ceil(product));
}

// The banner is switched on before its animator is looked up and triggered; an empty reference
// does nothing.
void FireOn(const Ref<GameObject>& banner, const char* trigger) {
    GameObject* g = banner.get();
    if (!g) return;
    g->SetActive(true);
    if (Animator* a = g->GetComponentInChildren<Animator>()) a->SetTrigger(trigger);
}

}  // namespace

void GameManagerCtrl::Awake() {
    // Its per-frame step is the back key alone, which keeps working while the game is paused.
    runsWhilePaused = true;
    GameReady();
}

// GameReady has already created the chief in Awake, so the tag search can find it here. Until then
// the reference may be empty, and its users in this class test it.
void GameManagerCtrl::Start() {
    if (GameObject* chief = CurrentWorld().FindWithTag("Buttock"))
        go_ButtocksCtrl = chief->GetComponent<ButtocksManager>();
}

void GameManagerCtrl::Update() {
    // Tested as held, so the save (and the ad request) repeats while the key stays down.
    if (!Engine::Current().System<GameInputs>().BackKey(CurrentInput().IsBackKeyDown())) return;
    SaveGameItemState();
    if (ctrl_AdmobFullScreen) ctrl_AdmobFullScreen->ShowFullAdmobScreen();
}

// Covers leaving in the middle of a game. Coins and score gathered so far are not among the values
// this writes; coins are stored with the result.
void GameManagerCtrl::OnDestroy() { SaveGameItemState(); }

// GetMyItemState has to come first, because the stage it reads selects the drop parameters and the
// background.
void GameManagerCtrl::GameReady() {
    GetMyItemState();
    SetWinGamePanel();
    SetGameLevel(n_Game_Level);
    if (bt_ManageCtrl) bt_ManageCtrl->SetBackGroundImage(n_Game_Level - 1);
    // This draw uses the engine's own generator, so moving or removing it shifts the numbers that
    // later draws receive.
    bg_Music_Index = Engine::Current().random().Range(0, 2);
    if (ctrl_SoundManager) ctrl_SoundManager->Play_BGMusic(bg_Music_Index);
    if (pf_Buttock) Instantiate(pf_Buttock, {0, f_Buttock_OriginYPosition, 0});
    StartSequence(*this, ShowReadyText());
}

void GameManagerCtrl::GetMyItemState() {
    KeyValueStore& p = Prefs();
    n_Vaccine_Count = SaturatingSub(ReadInt(keys::VACCINE_COUNT, 0), 1);  // the price of this game
    // Paid on entry: a game swiped away before its first save is not a free retry.
    p.SetInt(keys::VACCINE_COUNT, n_Vaccine_Count);
    n_Parts_Count = ReadInt(keys::PARTS_COUNT, 0);
    // The origin copy stays at the starting amount, so the result panel can tell what this game
    // added.
    pt_Coin_Count = origin_pt_Coin_Count = ReadInt(keys::COIN_COUNT, 0);
    ShowNumber(txt_Coin_Count, pt_Coin_Count);
    pt_Score_Count = origin_pt_Score_Count = ReadInt(keys::SCORE_POINT, 0);
    ShowNumber(txt_Score_Count, pt_Score_Count);
    const int stage = ReadInt(keys::POOPOO_GAMELEVEL, 1);
    // A missing, zero or negative stage plays as stage 1.
    n_Game_Level = stage < 2 ? 1 : stage;
    if (Text* t = txt_GameLevel.get()) t->SetText("Game Level : " + std::to_string(n_Game_Level));
    n_Player_Level = ReadInt(keys::PLAYER_LEVEL, 1);

    // Every game entered is worth LEVEL_UP_PERCENT; each full 100 is one rank. A stored
    // percent that is not a finite number (NaN never compares) counts as absent.
    const float storedPercent = p.HasKey(keys::PLAYER_UPGRADE_PERCENT) ? p.GetFloat(keys::PLAYER_UPGRADE_PERCENT) : NAN;
    if (std::isfinite(storedPercent)) {
        f_Player_Upgrade_Percent = storedPercent + LEVEL_UP_PERCENT;
        // Example: 97 stored plus 4 gives 101, leaving 1 percent and one rank more. At rank 7 the
        // percent still wraps but the rank stays.
        if (f_Player_Upgrade_Percent >= 100.0f) {
            f_Player_Upgrade_Percent -= 100.0f;
            if (n_Player_Level < 7) n_Player_Level += 1;
        }
    } else {
        // Without a usable stored percent the bar starts at 5 rather than at LEVEL_UP_PERCENT, and
        // the rank is left as read.
        f_Player_Upgrade_Percent = 5.0f;
    }
    if (Slider* s = sd_Upgrade_Rate.get()) s->value = f_Player_Upgrade_Percent;
    if (Text* t = txt_Upgrade_Rate.get()) t->SetText(FormatFloat(ShownPercent(f_Player_Upgrade_Percent)) + "%");
    // Reached only when the stored percent was 196 or more. A stored 200 becomes 204, then 104,
    // which the bar has already been given; it then drops to 1 and a second rank is added.
    if (f_Player_Upgrade_Percent >= 100.0f) {
        f_Player_Upgrade_Percent = 1.0f;
        if (n_Player_Level < 7) n_Player_Level += 1;
    }
    Log::Write("GAMESECME f_Player_Upgrade_Percent=" + FormatFloat(f_Player_Upgrade_Percent));

    // Read after the rank has settled, so a rank gained on entry already counts in this game. A
    // power of 1.5 makes a centre hit 30 and any other hit 6.
    const float power = GameSettingClass::Instance().GetPowerOfPoopNeddle(n_Player_Level);
    f_HitOtherButtock_Damage = power * static_cast<float>(HIT_OHTER_DAMAGE);
    f_HitCenterButtock_Damage = power * static_cast<float>(HIT_CENTER_DAMAGE);
}

// Hides the lose, win and result panels so that a game starts with none of them up.
void GameManagerCtrl::SetWinGamePanel() {
    for (const Ref<GameObject>* panel : {&go_Pn_Lose, &go_Pn_Win, &go_Pn_Result})
        if (GameObject* g = panel->get()) g->SetActive(false);
}

void GameManagerCtrl::SetGameLevel(int level) {
    if (level < 1 || level > static_cast<int>(kStageDrops.size())) return;  // keeps the scene's values
    // Example: stage 3 reads row 2, a drop tick of 0.9 seconds and 12 single drops.
    const StageDrops& d = kStageDrops[static_cast<std::size_t>(level - 1)];
    f_PoopMakingTime = d.poopMakingTime;
    f_MakingPoop_Limit_Time = d.limitTime;
    f_MakingPoop_Timing_Continue_Count = d.continueCount;
    f_MakingPoop_Mass = d.mass;
    f_MakingPoop_Gravity = d.gravity;
}

// The state stays READY through both waits, and bonus items are started only once it is START.
Sequence GameManagerCtrl::ShowReadyText() {
    co_await Wait(3.0);
    FireOn(go_Ready, "tri_Start");
    co_await Wait(3.0);
    m_GameState = GAMESTATE::START;
    if (the_BounsItem_Generator) the_BounsItem_Generator->StartGenerateItems();
}

void GameManagerCtrl::SaveGameItemState() {
    KeyValueStore& p = Prefs();
    const GameSettingClass& tables = GameSettingClass::Instance();
    // Grouped so the rank and the values derived from it, needle power and scoring rate, are
    // written together and cannot disagree in the store.
    p.Batch([&] {
        p.SetInt(keys::POOPOO_GAMELEVEL, n_Game_Level);
        p.SetFloat(keys::PLAYER_UPGRADE_PERCENT, f_Player_Upgrade_Percent);
        p.SetInt(keys::PARTS_COUNT, n_Parts_Count);
        p.SetInt(keys::VACCINE_COUNT, n_Vaccine_Count);
        p.SetInt(keys::PLAYER_LEVEL, n_Player_Level);
        p.SetFloat(keys::POOP_NEDDLE_POWER, tables.GetPowerOfPoopNeddle(n_Player_Level));
        p.SetFloat(keys::SCORING_RATE, tables.GetScoringRate(n_Player_Level));
        // The position in ITEM_COUNT_KEYS doubles as the slot number asked of the item source, so
        // the two orders must match.
        if (ItemCountSource* items = ctrl_ItemButtonManager.get())
            for (std::size_t slot = 0; slot < keys::ITEM_COUNT_KEYS.size(); ++slot)
                p.SetInt(keys::ITEM_COUNT_KEYS[slot], items->GetCurrentHaveItesm(static_cast<int>(slot)));
    });
    Log::Write("GAMESECME SAVE f_Player_Upgrade_Percent=" + FormatFloat(f_Player_Upgrade_Percent));
}

void GameManagerCtrl::ShowPoopLevelText(int _level) {
    Text* t = txt_Poop_Attack_Message.get();
    if (!t || str_Poop_Message.empty()) return;
    const std::size_t last = str_Poop_Message.size() - 1;
    // Negatives are caught before the cast, which would turn them into huge numbers and pick the
    // last message. With seven messages, -1 shows the first and 9 the last.
    const std::size_t i = _level < 0 ? 0 : std::min(static_cast<std::size_t>(_level), last);
    t->gameObject().SetActive(true);
    t->SetText(str_Poop_Message[i]);
}

void GameManagerCtrl::HidePoopLevelText() {
    if (Text* t = txt_Poop_Attack_Message.get()) t->gameObject().SetActive(false);
}

// `_total_coin` replaces the stored count, so it must already include the coins held before the
// game. A score equal to the best writes nothing.
void GameManagerCtrl::SaveGameResult(int _total_score, int _total_coin) {
    KeyValueStore& p = Prefs();
    p.Batch([&] {
        const int best = p.HasKey(keys::BEST_SCORE) ? p.GetInt(keys::BEST_SCORE) : 0;
        if (_total_score > best) p.SetInt(keys::BEST_SCORE, _total_score);
        p.SetInt(keys::COIN_COUNT, _total_coin);
        SaveGameItemState();
    });
}

// Field and text change together because the reward is later worked out from the text; score added
// to the field alone would not be paid.
void GameManagerCtrl::UpdateScore(int _scorevalue) {
    pt_Score_Count = SaturatingAdd(pt_Score_Count, _scorevalue);
    ShowNumber(txt_Score_Count, pt_Score_Count);
}

void GameManagerCtrl::UpdateCoins(int _countcount) {
    pt_Coin_Count = SaturatingAdd(pt_Coin_Count, _countcount);
    ShowNumber(txt_Coin_Count, pt_Coin_Count);
}

// The clamp gives an exact 0 for the end test to compare with: a life of 3 hit for 20 ends at 0,
// not -17. There is no upper limit.
void GameManagerCtrl::SetButtockLifeManage(float _value) {
    f_ButtockLife += _value;
    if (f_ButtockLife <= 0.0f) f_ButtockLife = 0.0f;
}

// The end test looks for exactly 0, so changes must be whole lives that land on it, as three steps
// of -1 from 3 do.
void GameManagerCtrl::SetPlayerLifeManage(float _count) { f_PlayerLifeCount += _count; }

void GameManagerCtrl::SetPlayer_Umberlla_Item(bool flag) {
    // Plays both when the umbrella is given and when it is taken away.
    SoundEffectManagerCtrl::Instance().Play_Effect_Sound("OTHER_SOUND");
    b_Have_Umberlla_Item = flag;
    if (PlayerCtrl* player = go_PlyaerCtrl.get())
        if (GameObject* umbrella = player->go_Player_Umberlla.get()) umbrella->SetActive(flag);
}

void GameManagerCtrl::CheckGameEndState() {
    // A game is decided once: a later call (a contact still under way, a control of the
    // scene) must not count the win again.
    if (m_GameState == GAMESTATE::END) return;
    // An exact float comparison works here because SetButtockLifeManage stores 0 for anything at
    // or below it.
    if (f_ButtockLife == 0.0f) {
        m_GameState = GAMESTATE::END;
        m_GameResult = GAMERESULT::PLAYERWIN;
        n_Game_Level = SaturatingAdd(n_Game_Level, 1);
        n_Parts_Count = SaturatingAdd(n_Parts_Count, 1);
        // May go past 100 and is saved that way; the next game's entry turns it into a rank. 95
        // becomes 105 here, then 109 on entry, which leaves 9 and one rank more.
        f_Player_Upgrade_Percent += 10.0f;
    }
    // Tested second, so the result is a loss when both lives are at 0 in the same call.
    if (f_PlayerLifeCount == 0.0f) {
        m_GameState = GAMESTATE::END;
        m_GameResult = GAMERESULT::ENEMYWIN;
    }
    // The outcome is on disk the moment it is decided, not when the player leaves.
    if (m_GameState == GAMESTATE::END) SaveGameItemState();
}

// Nothing here remembers an earlier call: each one made in END triggers the banner again.
void GameManagerCtrl::CheckGameResultState() {
    if (m_GameState != GAMESTATE::END) return;
    HidePoopLevelText();  // the end's banner takes the stage; a pattern's announcement would sit on it
    ButtocksManager* chief = go_ButtocksCtrl.get();
    PlayerCtrl* player = go_PlyaerCtrl.get();
    switch (m_GameResult) {
        case GAMERESULT::ENEMYWIN:
            if (chief) chief->SetTheKingWinState();
            if (player) player->SetPlayerDieState();
            FireOn(go_Lose, "tri_Lose");
            break;
        case GAMERESULT::PLAYERWIN:
            if (chief) chief->SetTheKingDieState();
            if (player) player->SetPlayerWinState();
            FireOn(go_Win, "tri_Win");
            break;
        case GAMERESULT::UNKNOWN: break;
    }
}

// Coins and score follow the same steps. Example: 100 coins at the start, 140 shown and a rate of
// 1.5 give 40 gained, 60 after the rate and a total of 160; the panel receives 100, 40, 20 and
// 160.
void GameManagerCtrl::ShowGameResultOverPanel() {
    if (GameObject* g = go_Lose.get()) g->SetActive(false);
    if (GameObject* g = go_Win.get()) g->SetActive(false);
    const GameSettingClass& tables = GameSettingClass::Instance();

    const int originCoin = origin_pt_Coin_Count;
    const int gainedCoin = SaturatingSub(ReadCounter(txt_Coin_Count, pt_Coin_Count), originCoin);
    // The rate is looked up by the drop level the game reached, while SaveGameItemState stores the
    // one for the player's rank.
    const int boostedCoin = Boosted(tables.GetScoringRate(LevelNumber(f_MakingPoop_Level)), gainedCoin);
    const int totalCoin = SaturatingAdd(originCoin, boostedCoin);

    const int originScore = origin_pt_Score_Count;
    const int gainedScore = SaturatingSub(ReadCounter(txt_Score_Count, pt_Score_Count), originScore);
    const int boostedScore = Boosted(tables.GetScoringRate(LevelNumber(f_MakingPoop_Level)), gainedScore);
    const int totalScore = SaturatingAdd(originScore, boostedScore);

    // Without a panel the reward is still worked out, stored and reported.
    GameResultOver_Ctrl* panel = ctrl_GameResult.get();
    if (panel) panel->SetCoinResult(originCoin, gainedCoin, SaturatingSub(boostedCoin, gainedCoin), totalCoin);
    if (panel) panel->SetScoreResult(originScore, gainedScore, SaturatingSub(boostedScore, gainedScore), totalScore);
    // The fields take the totals before the frame ends, so a recording's last digest includes
    // them. The counter texts keep the amounts before the rate.
    pt_Score_Count = totalScore;
    pt_Coin_Count = totalCoin;
    // What the panel is about to count up is stored now; Home and Rank write it again.
    SaveGameResult(totalScore, totalCoin);
    // A recording or a replay of this game ends here, on what the panel shows.
    Engine::Current().System<GameInputs>().GameFinished(GameOutcome{.result = static_cast<int>(m_GameResult),
                                                                    .score = totalScore,
                                                                    .coins = totalCoin,
                                                                    .lives = f_PlayerLifeCount,
                                                                    .parts = n_Parts_Count,
                                                                    .stage = n_Game_Level});
    // Opened last, once the reward has been stored and the outcome handed over.
    if (panel) panel->ShowGameResultOver();
}

}  // namespace pi
