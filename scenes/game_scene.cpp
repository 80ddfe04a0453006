// The game scene: which objects a game has, their templates and every scene setting.
// Layout for a phone held in one hand each side: the counters in a bar at the top,
// the chief below it, the playfield, the ground, and under it the thumb panel with
// the joystick on the left and the shoot button on the right (its gauge above it,
// where the thumb does not cover it).
#include "scenes/game_scene.h"

#include <string>
#include <vector>

#include "ads/admob_full_screen_ctrl.h"
#include "game/btn_shoot_ctrl.h"
#include "game/game_bot.h"
#include "game/game_inputs.h"
#include "game/game_manager_ctrl.h"
#include "game/game_pause_ctrl.h"
#include "items/item_button_manager_ctrl.h"
#include "game/game_result_event_handler.h"
#include "game/game_result_over_ctrl.h"
#include "game/first_game_hints_ctrl.h"
#include "game/level_caption_ctrl.h"
#include "game/player_ctrl.h"
#include "game/player_hit_feedback.h"
#include "game/player_life_view.h"
#include "game/shot_feedback.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_catalogue.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/widgets.h"
#include "items/item_intro_ctrl.h"
#include "presentation/background_ctrl.h"
#include "presentation/left_hand_layout_ctrl.h"
#include "presentation/sound_effect_manager_ctrl.h"
#include "presentation/sound_manager_ctrl.h"
#include "presentation/save_warning_ctrl.h"
#include "presentation/ui_kit.h"
#include "scenes/game_scene_animations.h"
#include "scenes/game_scene_hints.h"
#include "scenes/game_scene_hud.h"
#include "scenes/game_scene_items.h"
#include "scenes/game_scene_pause.h"
#include "scenes/game_scene_pieces.h"
#include "scenes/game_scene_tuning.h"

namespace pi {
namespace {

using namespace game_scene;

// Background picture of the stage, chosen by the game controller.
BackgroundCtrl& AddBackground(World& w) {
    GameObject& background = w.CreateObject("Background");
    background.AddComponent<SpriteRenderer>().renderLayer = RenderLayer::Background;
    BackgroundCtrl& bg = background.AddComponent<BackgroundCtrl>();
    // Only the stage being played is ever drawn, so the pictures bake when first shown.
    for (int stage = 1; stage <= 9; ++stage)
        bg.sp_Bg_Images.push_back(SpriteCatalogue::Instance().Lazy("bg:" + std::to_string(stage)));
    return bg;
}

// Music and named effect sounds.
SoundManagerCtrl& AddSounds(World& w) {
    GameObject& music = w.CreateObject("SoundManager");
    SoundManagerCtrl& musicCtrl = music.AddComponent<SoundManagerCtrl>();
    // The background loops; so does a pattern's tune while its pattern lasts.
    musicCtrl.as_AudioPlayer =
        music.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = nullptr, .loop = true, .volume = 0.8f});
    musicCtrl.bg_AudioClips = {Clip("bgm_game_0"), Clip("bgm_game_1")};
    musicCtrl.ef_AudioClips = {Clip("tune_pattern_2"), Clip("tune_pattern_3"), Clip("tune_pattern_4"),
                               Clip("tune_pattern_5"), Clip("tune_pattern_6"), Clip("tune_pattern_7"),
                               Clip("tune_lullaby")};
    GameObject& effects = w.CreateObject("SoundEffectManager");
    SoundEffectManagerCtrl& effectsCtrl = effects.AddComponent<SoundEffectManagerCtrl>();
    effectsCtrl.as_EffectSound_Array = {{"SCORE_SOUND", Clip("sfx_score")},
                                        {"COIN_SOUND", Clip("sfx_coin")},
                                        {"MAGIC_ITEM_SOUND", Clip("sfx_magic_item")},
                                        {"OTHER_SOUND", Clip("sfx_other")}};
    for (int i = 0; i < 6; ++i) effectsCtrl.as_Effect_Player.push_back(effects.AddComponent<SoundPlayer>());
    return musicCtrl;
}

// The ground under the playfield: poops explode on it.
void AddGround(World& w) {
    GameObject& ground = w.CreateObject("Ground");
    ground.tag = "Ground";
    ground.transform().SetPosition({0, kGroundY, 0});
    ground.AddComponent<Collider2D>(Collider2D::Box({8.0f, 0.3f}));
}

// The pattern announcement over the playfield, hidden until a pattern starts.
Text& AddAnnouncement(World& w) {
    Text& announcement = kit::Label(w, "txt_Poop_Attack_Message", "", {540, 720}, {1020, 190}, kit::TitleStyle(62));
    announcement.sortingOrder = 10;
    announcement.gameObject().SetActive(false);
    return announcement;
}

// Thumb panel: joystick bottom-left, the shoot button bottom-right (the other way
// round for a left hand, see AddLeftHandLayout).
struct ThumbPanel {
    Ref<Joystick> stick;
};

ThumbPanel AddThumbPanel(World& w) {
    UiImage& panel = kit::Image(w, "ThumbPanel", "ui:panel_dark", {540, (kThumbPanelTop + 1920) * 0.5f},
                                {1080, 1920 - kThumbPanelTop});
    panel.preserveAspect = false;
    // Under the item buttons' names, which take the panel's top strip.
    Joystick& stick = kit::Group(w, "btn_Joystick", {kJoystickX, kThumbRowY}).AddComponent<Joystick>();
    stick.size = {290, 250};
    stick.sortingOrder = 2;
    return {stick};
}

// The player, its needle spawn point and its umbrella, and the shoot button under
// the gauge with the hand of the next needle.
struct PlayerParts {
    PlayerCtrl* player;
    BtnShootCtrl* shootButton;
    ShotFeedback* shotFeedback;
};

PlayerParts AddPlayer(World& w, const ThumbPanel& thumbs) {
    SpriteCatalogue& pictures = SpriteCatalogue::Instance();
    GameObject& player = w.CreateObject("Player");
    player.tag = "Player";
    player.transform().SetPosition({0, kPlayerY, 0});
    player.transform().SetLocalScale({kPlayerScale, kPlayerScale, 1});
    SpriteRenderer& playerSprite = player.AddComponent<SpriteRenderer>(pictures.Get("player_stand"));
    playerSprite.sortingOrder = 3;
    const Vec2 playerSize = playerSprite.sprite.WorldSize();
    auto& playerBody = player.AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1, .gravityScale = 0});
    // The feet are the pivot; the hit box is the body above them, a little narrower than the picture.
    player.AddComponent<Collider2D>(
        Collider2D::Box({playerSize.x * 0.55f, playerSize.y * 0.8f}, {0, playerSize.y * 0.42f}));
    auto& playerAnim = player.AddComponent<Animator>(PlayerAnimation());
    AddSound(player, "sfx_win");
    GameObject& spawn = w.CreateObject("go_HandCopSpawn", &player);
    spawn.transform().SetLocalPosition({0, playerSize.y * 0.95f, 0});
    GameObject& umbrella = w.CreateObject("go_Player_Umberlla", &player);
    umbrella.transform().SetLocalPosition({0, playerSize.y * 1.05f, 0});
    umbrella.AddComponent<SpriteRenderer>(pictures.Get("umbrella")).sortingOrder = 4;
    umbrella.SetActive(false);
    PlayerCtrl& playerCtrl = player.AddComponent<PlayerCtrl>();
    const auto needleAnimation = NeedleAnimation();

    // The gauge is the shoot button itself: it fills from the bottom like a cup, and a
    // ring lights round it when it is full, so the shot and its gauge are one thing.
    Button& shoot = kit::ButtonWith(w, "ShootHandCop", "ui:round_red", {kShootButtonX, kThumbRowY}, {232, 232}, "",
                                    [] { Engine::Current().System<GameInputs>().Request(GameInputs::Action::Shot); });
    GameObject& button = shoot.gameObject();
    UiImage& empty = kit::Image(w, "ShootGaugeEmpty", "ui:circle", {0, 0}, {190, 190}, &button);
    empty.color = {0.08f, 0.05f, 0.04f, 0.55f};
    empty.sortingOrder = 1;
    UiImage& loading = kit::Image(w, "tr_LoadingBar", "ui:circle", {0, 0}, {190, 190}, &button);
    loading.color = Hex(0xFFC53D, 0.95f);
    loading.fillMethod = FillMethod::Vertical;
    loading.fillAmount = 0;
    loading.sortingOrder = 2;
    UiImage& hand = kit::Image(w, "go_Shoot_Hand", "emoji:👆", {0, -6}, {140, 140}, &button);
    hand.sortingOrder = 3;
    UiImage& ring = kit::Image(w, "img_ShotReadyRing", "ui:ring", {0, 0}, {260, 260}, &button);
    ring.color = Hex(0xFFE066);
    ring.sortingOrder = 4;
    ring.gameObject().SetActive(false);
    DrawAbove(button, 2);
    BtnShootCtrl& shootCtrl = button.AddComponent<BtnShootCtrl>();
    shootCtrl.tr_LoadingBar = loading.gameObject();
    shootCtrl.spr_Images_Array = {"emoji:👆", "emoji:✊"};
    shootCtrl.go_Shoot_Hand = hand.gameObject();
    ShotFeedback& shotFeedback = button.AddComponent<ShotFeedback>();
    shotFeedback.as_ShotSound = AddSound(button, "sfx_shot", false, 0.7f);
    shotFeedback.as_NotReadySound = AddSound(button, "sfx_not_ready", false, 0.8f);
    shotFeedback.go_Hand = hand.gameObject();
    shotFeedback.img_ReadyRing = ring;
    playerCtrl.ctrl_ShotFeedback = shotFeedback;

    playerCtrl.rb_MyRigidBody = playerBody;
    playerCtrl.at_MyAnimator = playerAnim;
    playerCtrl.f_PlayerSpeed = kPlayerSpeed;
    playerCtrl.sr_MySpriteRenter = playerSprite;
    playerCtrl.go_HandCopArray = {NeedleTemplate(false, needleAnimation), NeedleTemplate(true, needleAnimation)};
    playerCtrl.go_HandCopSpawn = spawn;
    playerCtrl.btn_Joystick = thumbs.stick;
    playerCtrl.go_Player_Umberlla = umbrella;
    playerCtrl.ctrl_BtnShoot = shootCtrl;

    PlayerHitFeedback& feedback = player.AddComponent<PlayerHitFeedback>();
    feedback.sr_Player = playerSprite;
    feedback.as_HitSound = AddSound(player, "sfx_player_hit", false, 0.9f);
    return {&playerCtrl, &shootCtrl, &shotFeedback};
}

// Banners and result panels (hidden until the game needs them).
struct EndOfGame {
    GameObject* ready;
    GameObject* win;
    GameObject* lose;
    ResultPanel result;
    GameObject* pnWin;
    GameObject* pnLose;
};

EndOfGame AddBannersAndResult(World& w) {
    EndOfGame e{};
    e.ready = &Banner(w, "go_Ready", "ui:banner", "준비!\r\nREADY!", BannerAnimation("tri_Start", false));
    e.win = &Banner(w, "go_Win", "ui:banner_gold", "승리!\r\nYOU WIN!", BannerAnimation("tri_Win", true));
    e.lose = &Banner(w, "go_Lose", "ui:banner_blue", "패배...\r\nYOU LOSE", BannerAnimation("tri_Lose", true));
    AddSound(*e.lose, "sfx_lose");  // the win has the player's fanfare
    e.result = BuildResultPanel(w);
    e.pnWin = &kit::Group(w, "go_Pn_Win", {540, 300});
    e.pnLose = &kit::Group(w, "go_Pn_Lose", {540, 300});
    return e;
}

// The game controller, with the chief it creates during its set-up.
GameManagerCtrl& AddGameManager(World& w) {
    GameObject& manager = w.CreateObject("GameManager");
    GameManagerCtrl& gm = manager.AddComponent<GameManagerCtrl>();
    gm.f_PoopMakingTime = kOutOfTablePoopMakingTime;
    gm.f_MakingPoop_Limit_Time = kOutOfTableLimitTime;
    gm.f_MakingPoop_Timing_Continue_Count = kOutOfTableContinueCount;
    gm.f_MakingPoop_Mass = kOutOfTableMass;
    gm.f_MakingPoop_Gravity = kOutOfTableGravity;
    gm.f_PlayerLifeCount = kPlayerLives;
    gm.f_Buttock_OriginYPosition = kChiefStartY;
    gm.f_MinButtockMoveRange = -kChiefMoveRange;
    gm.f_MaxButtockMoveRange = kChiefMoveRange;
    gm.f_ButtockLife = kChiefFullLife;
    gm.pt_Hit_OtherPart = kScoreHitOther;
    gm.pt_Hit_CenterPart = kScoreHitCenter;
    gm.f_MakingPoop_Level = 0;
    gm.f_MakingPoop_Prev_Level = 0;
    gm.f_MakingPoop_Level_Plus_Value = 0;
    gm.f_MadePoop_Count = 0;
    gm.b_Have_Umberlla_Item = false;
    gm.b_IsShoot_HandCop = false;
    gm.f_shootSpeed = kShootSpeed;
    gm.f_LoadingBar_CurrentAmount = 0;
    gm.f_Speed_Fill_LoadingBar = kGaugeFillPerSecond;
    gm.n_HandCopIndex = 0;
    return gm;
}

// Hands the player's controls, taken by GameInputs at one point of the frame, to the
// parts that carry them out, for as long as the scene lives.
class GameControlsLink : public Behaviour {
public:
    Ref<PlayerCtrl> player;
    Ref<ItemButtonManagerCtrl> items;
    Ref<GamePauseCtrl> pause;

    void Awake() override {
        GameInputs& inputs = Engine::Current().System<GameInputs>();
        inputs.perform = [player = player, items = items, pause = pause](GameInputs::Action action, int value) {
            switch (action) {
                case GameInputs::Action::Shot:
                    if (player) player->ShootHandCop();
                    break;
                case GameInputs::Action::Item:
                    if (items) items->Use(value);
                    break;
                case GameInputs::Action::Pause:
                    if (pause) pause->ClickPause();
                    break;
                case GameInputs::Action::Resume:
                    if (pause) pause->ClickResume();
                    break;
            }
        };
        inputs.pauseKeyMeans = [pause = pause](GameInputs::Action& out) { return pause && pause->PauseKeyMeans(out); };
    }
    void OnDestroy() override {
        if (!Engine::HasCurrent()) return;
        GameInputs& inputs = Engine::Current().System<GameInputs>();
        inputs.perform = nullptr;
        inputs.pauseKeyMeans = nullptr;
    }
};

}  // namespace

void BuildGameScene(World& w) {
    BackgroundCtrl& background = AddBackground(w);
    SoundManagerCtrl& music = AddSounds(w);
    AddGround(w);
    TopBar top = BuildTopBar(w);
    Text& announcement = AddAnnouncement(w);
    const ThumbPanel thumbs = AddThumbPanel(w);
    const PlayerParts player = AddPlayer(w, thumbs);
    const EndOfGame end = AddBannersAndResult(w);

    // Hearts for the lives left.
    PlayerLifeView& lives = w.CreateObject("PlayerLives").AddComponent<PlayerLifeView>();
    lives.img_Hearts = top.hearts;

    const auto poopAnimation = PoopAnimation();
    const std::vector<ObjectTemplate> poops = {PoopTemplate("Poop", "poop", poopAnimation),
                                               PoopTemplate("GoldenPoop", "poop_golden", poopAnimation),
                                               PoopTemplate("EmojiPoop", "poop_emoji", poopAnimation)};
    GameManagerCtrl& gm = AddGameManager(w);
    gm.txt_Poop_Attack_Message = announcement;
    announcement.laterTexts = gm.str_Poop_Message;
    gm.pf_Buttock = ChiefTemplate({top.chiefLife, top.chiefBar}, poops);
    gm.go_PlyaerCtrl = *player.player;
    gm.go_Ready = *end.ready;
    gm.go_Win = *end.win;
    gm.go_Lose = *end.lose;
    gm.txt_Coin_Count = top.coins;
    gm.txt_Score_Count = top.score;
    gm.bt_ManageCtrl = background;
    gm.ctrl_GameResult = end.result.ctrl;
    gm.go_Pn_Lose = *end.pnLose;
    gm.go_Pn_Win = *end.pnWin;
    gm.go_Pn_Result = end.result.object;
    gm.sd_Upgrade_Rate = top.upgrade;
    gm.txt_Upgrade_Rate = top.upgradeText;
    gm.txt_GameLevel = top.level;
    gm.gameObject().AddComponent<LevelCaptionCtrl>().txt_Caption = top.levelKorean;
    gm.ctrl_SoundManager = music;

    // Item buttons, bonus items and the full-screen ad plug in through the controller's seams.
    GameSceneItemLinks itemLinks;
    itemLinks.gameManager = &gm;
    itemLinks.shootButton = player.shootButton;
    AddItemObjects(w, itemLinks);
    AdmobFullScreen_Ctrl& exitAd = w.CreateObject("ctrl_AdmobFullScreen").AddComponent<AdmobFullScreen_Ctrl>();
    gm.ctrl_AdmobFullScreen = InterfaceRef<FullScreenAdSource>(exitAd);

    for (GameObject* banner : {end.win, end.lose}) banner->AddComponent<GameResultEventHandler>().ctrl_GameManager = gm;

    // Leaving from the pause saves as the result panel's home button does, less the
    // result's coins and score: only a game's result keeps those.
    GamePauseCtrl& pause = AddPause(w, [] {
        GameManagerCtrl::Instance().SaveGameItemState();
        Engine::Current().scenes().LoadScene("StartGame");
    });
    GameControlsLink& controls = w.CreateObject("GameControls").AddComponent<GameControlsLink>();
    controls.player = *player.player;
    controls.items = itemLinks.itemButtons;
    controls.pause = pause;

    // Whatever falls or flies stays between the top bar and the thumb panel.
    // (Both panels' pictures leave a 24 px clear margin round their frames.)
    constexpr float kFrameMargin = 24;
    w.CreateObject("PlayField").AddComponent<WorldClipArea>().rect = {
        0, kTopBarHeight - kFrameMargin, 1080, kThumbPanelTop - kTopBarHeight + 2 * kFrameMargin};
    std::vector<Ref<GameObject>> handed = {thumbs.stick->gameObject(), player.shootButton->gameObject()};
    FirstGameHintsCtrl& hints = AddFirstGameHints(w, handed);
    hints.btn_Joystick = thumbs.stick;
    hints.ctrl_Shots = *player.shotFeedback;
    if (ItemIntroCtrl* intro = itemLinks.itemIntro.get()) intro->ctrl_Hints = hints;
    // A left hand: the joystick on the right, the shoot button on the left, their hints with them.
    w.CreateObject("LeftHandLayout").AddComponent<LeftHandLayoutCtrl>().go_Mirrored = std::move(handed);
    AddSaveWarning(w, {540, 290}, 900);  // under the chief's life, clear of every control
    if (GameBot::enabled) w.CreateObject("GameBot").AddComponent<GameBot>();
}

void RegisterGameScene(SceneManager& scenes) { scenes.Register("GameScene", BuildGameScene); }

}  // namespace pi
