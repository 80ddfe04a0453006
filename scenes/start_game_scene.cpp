// The main menu, top to bottom: the player's card with coins, music and close; the
// title; best score; rank progress with needle power and scoring rate; the player's
// ship beside the showcase ship; vaccines with the rewarded-ad button; the start
// button; the other screens; the tips. The ad banner takes the bottom 150 pixels.
#include "scenes/start_game_scene.h"

#include <string>

#include "ads/admob_banner_start.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"
#include "core/cloud_copy_service.h"
#include "presentation/cloud_copy_rows.h"
#include "presentation/save_warning_ctrl.h"
#include "presentation/settings_panel.h"
#include "presentation/settings_panel_ctrl.h"
#include "presentation/ui_kit.h"
#include "screens/meta_layout.h"
#include "screens/nick_name_edit_ctrl.h"
#include "screens/ship_model_ctrl.h"
#include "screens/start_game_manage_ctrl.h"

namespace pi {
namespace {

// Builds the main menu in code: each helper adds one band of the screen, at fixed positions on a
// 1080 x 1920 canvas, and stores the labels, buttons and models it makes in the fields of one
// StartGame_Manage_Ctrl. BuildStartGameScene creates that controller before it calls the helpers
// that need it. Taps travel the other way: a button's handler holds a Ref to a controller, checks
// it and calls one method. Labels created with empty text are there for the controller to fill.
// Registration only ties the builder to the scene's name.
constexpr float kBodyText = 36;      // px: the smallest text, legible on a 540 x 960 window
constexpr int kAlertOrder = 150;     // Overlay layer, below the quit dialog
constexpr int kSettingsOrder = 160;  // Overlay layer, above the alert, below the quit dialog

// Takes the kit's body style and changes nothing but the alignment, so the kit's shadow stays;
// callers that write dark ink on a light panel clear the shadow themselves.
TextStyle Body(int size = kBodyText, Color c = Color::White(), TextAlign align = TextAlign::Centre) {
    TextStyle s = kit::BodyStyle(size, c);
    s.align = align;
    return s;
}

// Overrides colour and alignment of the kit's counter style and leaves its outline as it comes.
// Captions drawn in brown or green ink set outline to 0 on their own copy.
TextStyle Strong(int size, Color c = Hex(0xfff6d8), TextAlign align = TextAlign::Centre) {
    TextStyle s = kit::CounterStyle(size);
    s.color = c;
    s.align = align;
    return s;
}

// Clears preserveAspect so that the sprite stretches to exactly the given size; with it set, a
// wide panel could come out smaller than the layout reckons with.
UiImage& Panel(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size) {
    UiImage& p = kit::Image(w, name, sprite, centre, size);
    p.preserveAspect = false;
    return p;
}

// A menu button with an icon over its caption.
Button& IconButton(World& w, const std::string& name, const std::string& sprite, Vec2 centre, Vec2 size,
                   const std::string& icon, const std::string& caption, std::function<void()> onClick) {
    // The button's own caption is left empty, because the icon and the text are separate children
    // placed above and below its centre.
    Button& b = kit::ButtonWith(w, name, sprite, centre, size, "", std::move(onClick));
    // Child positions count from the button's centre, with y growing downwards: on a button at y
    // 1430 the icon's -26 lands at 1404 and the caption's 34 at 1464.
    kit::Image(w, name + "/icon", icon, {0, -26}, {66, 66}, &b.gameObject()).sortingOrder = 1;
    TextStyle cap = Strong(36);
    cap.outline = 3;
    // The caption is 16 px narrower than the button, 8 px a side: a 240 px button leaves 224 px
    // for the text. Order 2 keeps it in front of the icon's 1.
    kit::Label(w, name + "/caption", caption, {0, 34}, {size.x - 16, 48}, cap, &b.gameObject()).sortingOrder = 2;
    return b;
}

// The player's card, coins, music and close (y 20..210)
void AddProfileCard(World& w, StartGame_Manage_Ctrl& menu) {
    // Handlers capture this Ref by value, not the menu parameter, and test it before use, so a tap
    // does nothing when the controller is no longer there.
    Ref<StartGame_Manage_Ctrl> m(menu);
    Panel(w, "pn_Profile", "ui:panel_dark", {300, 110}, {600, 200});
    kit::Image(w, "img_Avatar_Back", "ui:circle", {95, 110}, {130, 130}).color = Hex(0x74c0fc);
    kit::Image(w, "img_Avatar", "player_stand", {95, 107}, {100, 110}).sortingOrder = 1;
    Text& nick = kit::Label(w, "txt_NickName", "", {365, 78}, {420, 56}, Strong(38, Hex(0xfff6d8), TextAlign::Left));
    nick.wrap = false;
    menu.txt_NickName = nick;
    // A tap on the name edits it.
    UiImage& nickTap = kit::Image(w, "ClickEditNickName", "", {365, 86}, {440, 124});
    // Zero alpha makes the tap area invisible. It spans x 145 to 585 and y 24 to 148, which takes
    // in the whole name line and much of the level line, an easier target than the text alone.
    nickTap.color = {0, 0, 0, 0};
    nickTap.sortingOrder = 2;
    // The edit controller and the Button sit on the same object. The controller needs both links,
    // the label it edits and the menu, before the first tap can reach it.
    NickNameEditCtrl& edit = nickTap.gameObject().AddComponent<NickNameEditCtrl>();
    edit.txt_NickName = nick;
    edit.ctrl_Menu = m;
    Button& editButton = nickTap.gameObject().AddComponent<Button>();
    // The Button has a size of its own, so it is copied from the image to keep the tap target and
    // the picture equal.
    editButton.size = nickTap.size;
    editButton.onClick = [e = Ref<NickNameEditCtrl>(edit)] {
        if (e) e->ClickEditNickName();
    };
    menu.txt_PlayerLevel =
        kit::Label(w, "txt_PlayerLevel", "", {365, 142}, {420, 50}, Body(kBodyText, Hex(0xffd43b), TextAlign::Left));

    Panel(w, "pn_Coins", "ui:slot", {712, 80}, {236, 100});
    kit::Image(w, "img_Coin", "coin", {636, 80}, {62, 62}).sortingOrder = 1;
    menu.txt_MyCoinCount = kit::Label(w, "txt_MyCoinCount", "", {740, 80}, {140, 70}, Strong(48, Hex(0xffe066)));

    // The corner's buttons are a thumb wide each way: music and close on the first row, the gear under close.
    Button& music = meta::SoundToggle(w, "btn_Bg_Player", {892, 80}, {80, 80}, {124, 124}, [m] {
        if (m) m->SetSoundSetting();
    });
    menu.btn_Bg_Player = music;
    menu.as_Bg_Player_Icons = {"sound_on", "sound_off"};

    Button& close = kit::ButtonWith(w, "ClickCloseButton", "ui:round_red", {1016, 80}, {124, 124}, "", [m] {
        if (m) m->ClickCloseButton();
    });
    kit::Image(w, "ClickCloseButton/icon", "emoji:✖️", {0, -4}, {56, 56}, &close.gameObject()).sortingOrder = 1;
}

// Title (y 220..380)
void AddTitle(World& w) {
    // The two pictures mirror each other about the screen's centre: 150 and 930 are both 390 px
    // from 540. Nothing in the title changes later, so no field of the controller is linked.
    kit::Image(w, "img_Title_Poop", "poop", {150, 318}, {110, 110});
    kit::Image(w, "img_Title_Peach", "peach", {930, 318}, {110, 110});
    kit::Label(w, "txt_Title", "똥침 아일랜드", {540, 278}, {700, 110}, kit::TitleStyle(92));
    kit::Label(w, "txt_Title_Eng", "POOP ISLAND", {540, 358}, {700, 60}, Strong(48, Hex(0xffd43b)));
}

// Best score (y 395..495)
void AddBestScore(World& w, StartGame_Manage_Ctrl& menu) {
    Panel(w, "pn_BestScore", "ui:panel", {540, 445}, {940, 130});
    kit::Image(w, "img_Trophy", "trophy", {150, 445}, {70, 70}).sortingOrder = 1;
    // The outline is cleared on the finished label through the reference that Label returns, so no
    // named style is needed for this one use.
    kit::Label(w, "txt_BestScore_Label", "최고 점수 Best", {330, 445}, {300, 56},
               Strong(40, Hex(0x5a3310), TextAlign::Left))
        .style.outline = 0;
    menu.txt_MyBestScore = kit::Label(w, "txt_MyBestScore", "", {790, 445}, {380, 60}, Strong(64, Hex(0xfff3bf)));
}

// Rank progress (y 510..750)
void AddRankProgress(World& w, StartGame_Manage_Ctrl& menu) {
    Panel(w, "pn_Rank", "ui:panel_dark", {540, 638}, {1010, 264});
    kit::Label(w, "txt_Upgrade_Label", "진급까지 Rank up", {345, 560}, {510, 50},
               Body(kBodyText, Color::White(), TextAlign::Left));
    menu.txt_PlayerUpgradePercent = kit::Label(w, "txt_PlayerUpgradePercent", "", {870, 560}, {220, 50},
                                               Strong(42, Hex(0x8ce99a), TextAlign::Right));
    // The slider goes on an empty group, which supplies only its position; size, range and colour
    // are set on the component.
    Slider& upgrade = kit::Group(w, "sd_Upgrade", {540, 613}).AddComponent<Slider>();
    upgrade.size = {880, 46};
    // With a range of 0 to 100 the controller can assign a percentage as it is: 25 stands a
    // quarter of the way along the bar. Another range would need scaling wherever the value is
    // set.
    upgrade.minValue = 0;
    upgrade.maxValue = 100;  // percent
    upgrade.fillColour = "green";
    upgrade.sortingOrder = 1;
    menu.sd_Upgrade = upgrade;
    menu.txt_PoopNeddlePower = kit::Label(w, "txt_PoopNeddlePower", "", {540, 670}, {900, 48},
                                          Body(kBodyText, Hex(0xffc078), TextAlign::Left));
    menu.txt_ScoreRate =
        kit::Label(w, "txt_ScoreRate", "", {540, 716}, {900, 48}, Body(kBodyText, Hex(0x74c0fc), TextAlign::Left));
}

// The two ships (y 765..1095)
void AddShips(World& w, StartGame_Manage_Ctrl& menu) {
    Panel(w, "pn_MyShip", "ui:panel", {275, 930}, {530, 350});
    // One flat style serves both ship titles: no outline and no shadow, since the ink is dark and
    // the panel light.
    TextStyle shipTitle = Strong(36, Hex(0x5a3310));
    shipTitle.outline = 0;
    shipTitle.shadowOffset = {0, 0};
    kit::Label(w, "txt_MyShip_Label", "나의 배 My ship", {275, 812}, {440, 48}, shipTitle);
    // The centre is 12 px above the panel's own, 918 against 930, which leaves the space under the
    // ship to the two-line parts label at 1028.
    menu.ctrl_Ship_Model = meta::ShipModel(w, {.name = "ctrl_Ship_Model", .centre = {275, 918}, .width = 250});
    TextStyle parts = Strong(36, Hex(0x1b7a2c));
    parts.outline = 0;
    parts.shadowOffset = {0, 0};
    // Tight spacing lets two lines fit: 36 px x 0.9 is about 32 px a line, some 65 px in a box 84
    // px high.
    parts.lineSpacing = 0.9f;
    menu.txt_ShipPartsCount = kit::Label(w, "txt_ShipPartsCount", "", {275, 1028}, {460, 84}, parts);
    // The field can be dereferenced only because the line before has just assigned it; keep the
    // two in this order.
    menu.txt_ShipPartsCount->minShrink = 0.95f;

    Panel(w, "pn_ShowShip", "ui:panel", {805, 930}, {530, 350});
    kit::Label(w, "txt_ShowShip_Label", "배 부품 Ship parts", {805, 812}, {440, 48}, shipTitle);
    // Same width and height on screen as the player's ship, so that the two can be compared;
    // silhouette is the one option that differs.
    menu.ctrl_ShowShip_Model =
        meta::ShipModel(w, {.name = "ctrl_ShowShip_Model", .centre = {805, 918}, .width = 250, .silhouette = true});
    TextStyle hint = Body(kBodyText, Hex(0x5a3310));
    hint.shadowOffset = {0, 0};
    hint.lineSpacing = 0.9f;
    kit::Label(w, "txt_ShowShip_Hint", "모아서 탈출!\r\nCollect all 9", {805, 1028}, {460, 84}, hint).minShrink = 0.95f;
}

// Vaccines (y 1105..1205)
void AddVaccines(World& w, StartGame_Manage_Ctrl& menu) {
    Panel(w, "pn_Vaccine", "ui:panel_dark", {540, 1155}, {1010, 130});
    kit::Image(w, "img_Vaccine", "vaccine", {115, 1155}, {80, 80}).sortingOrder = 1;
    kit::Label(w, "txt_Vaccine_Label", "백신 Vaccine", {270, 1155}, {220, 50},
               Body(kBodyText, Color::White(), TextAlign::Left));
    menu.txt_VaccineCount = kit::Label(w, "txt_VaccineCount", "", {440, 1155}, {120, 72}, Strong(60, Hex(0xd0bfff)));

    // The ad component lives on an object of its own with no picture. The tap handler and the menu
    // reach it through Refs.
    GameObject& adObject = w.CreateObject("ctrl_Admob");
    AdmobBanner_Start& admob = adObject.AddComponent<AdmobBanner_Start>();
    Ref<AdmobBanner_Start> ad(admob);
    Ref<StartGame_Manage_Ctrl> m(menu);
    Button& getVaccine = kit::ButtonWith(w, "btnGetVaccine", "ui:button_purple", {780, 1155}, {440, 124}, "", [ad, m] {
        // Without the ad component there is nothing to show or request, so the tap ends here,
        // before any message.
        if (!ad) return;
        // The message does not end the handler: when no ad is ready the player is told so and the
        // call below still runs to ask for one. If only the menu is gone, the message is skipped
        // and the request is still made.
        if (!ad->IsRewardedAdReady() && m) m->ShowAlertMessage(NO_REWARDED_AD_MESSAGE);
        ad->ShowRewardedAd();  // plays the ad, or asks for a new one
    });
    // Until the first ad has loaded the button is not interactable; a tap says why.
    getVaccine.onRefused = [m] {
        if (m) m->ShowAlertMessage(NO_REWARDED_AD_MESSAGE);
    };
    kit::Image(w, "btnGetVaccine/icon", "emoji:📺", {-170, -4}, {58, 58}, &getVaccine.gameObject()).sortingOrder = 1;
    kit::Label(w, "btnGetVaccine/caption", "백신 얻기 Get", {30, -6}, {330, 60}, Strong(38), &getVaccine.gameObject())
        .sortingOrder = 2;
    // The links run both ways: the ad component gets the button and the receiver of the reward,
    // and the menu gets the ad component. Leave one out and that side can't reach the other.
    admob.btnGetVaccine = getVaccine;
    // The menu is handed over as a VaccineRewardReceiver, so the ad component depends on that
    // interface and not on the menu's class.
    admob.ctrl_StartGameManager = InterfaceRef<VaccineRewardReceiver>(menu);
    admob.ad_position = AdPosition::Bottom;
    menu.ctrl_Admob = admob;
}

// Start (y 1220..1350)
void AddStartButton(World& w, StartGame_Manage_Ctrl& menu) {
    Ref<StartGame_Manage_Ctrl> m(menu);
    Button& start = kit::ButtonWith(w, "ClickStartGame", "ui:button_green", {540, 1285}, {660, 138}, "", [m] {
        if (m) m->ClickStartGame();
    });
    kit::Image(w, "ClickStartGame/icon", "island", {-230, -6}, {84, 84}, &start.gameObject()).sortingOrder = 1;
    // The caption is centred 40 px right of the button's middle to make room for the island icon
    // on the left.
    kit::Label(w, "ClickStartGame/caption", "게임 시작  START", {40, -8}, {500, 90}, kit::TitleStyle(58),
               &start.gameObject())
        .sortingOrder = 2;
}

// The other screens (y 1365..1495)
void AddOtherScreens(World& w, StartGame_Manage_Ctrl& menu) {
    Ref<StartGame_Manage_Ctrl> m(menu);
    // The four buttons are 240 px wide and 260 px apart, which leaves 20 px gaps and 30 px at the
    // screen's edges. A fifth would not fit without changing both numbers.
    IconButton(w, "ClickGameStore", "ui:button_orange", {150, 1430}, {240, 136}, "cart", "상점 Store", [m] {
        if (m) m->ClickGameStore();
    });
    IconButton(w, "ClickGameRank", "ui:button_yellow", {410, 1430}, {240, 136}, "trophy", "랭킹 Rank", [m] {
        if (m) m->ClickGameRank();
    });
    IconButton(w, "ClickGameStory", "ui:button_blue", {670, 1430}, {240, 136}, "book", "스토리 Story", [m] {
        if (m) m->ClickGameStory();
    });
    IconButton(w, "ClickGameGuide", "ui:button_purple", {930, 1430}, {240, 136}, "question", "도움말 Help", [m] {
        if (m) m->ClickGameGuide();
    });
}

// Tips (y 1510..1760)
void AddTips(World& w, StartGame_Manage_Ctrl& menu) {
    // Centre 1638 and height 256 end the panel at 1766, just above 1770, where the banner's 150 px
    // begin.
    Panel(w, "pn_Tips", "ui:panel_wood", {540, 1638}, {1060, 256});
    kit::Image(w, "img_Tips", "emoji:💡", {95, 1585}, {60, 60}).sortingOrder = 1;
    TextStyle kor = Body(kBodyText, Hex(0xfff6d8));
    kor.lineSpacing = 0.95f;
    // Narrower than the English label and shifted right: it starts at x 165, clear of the bulb
    // that ends at 125. The English text lies below the bulb and can use the full 900 px.
    menu.txt_KorTips = kit::Label(w, "txt_KorTips", "", {575, 1590}, {820, 92}, kor);
    TextStyle eng = Body(kBodyText, Hex(0xffe8a3));
    eng.lineSpacing = 0.95f;
    menu.txt_EngTips = kit::Label(w, "txt_EngTips", "", {540, 1688}, {900, 92}, eng);
}

// The alert, over the menu
void AddAlert(World& w, StartGame_Manage_Ctrl& menu) {
    // Everything in the alert is a child of this group, so positions below count from {540, 930}.
    // The dim's offset of 30 brings it to y 960, the middle of the screen.
    GameObject& alert = kit::Group(w, "go_Alert_Message", {540, 930});
    // A dim behind the panel keeps the message readable; it takes no taps, the menu stays usable.
    kit::Image(w, "go_Alert_Message/dim", "", {0, 30}, {1080, 1920}, &alert).color = {0, 0, 0, 0.5f};
    UiImage& alertPanel = kit::Image(w, "go_Alert_Message/panel", "ui:panel_dark", {0, 0}, {980, 380}, &alert);
    alertPanel.sortingOrder = 1;
    alertPanel.preserveAspect = false;
    kit::Image(w, "go_Alert_Message/icon", "vaccine", {0, -150}, {90, 90}, &alert).sortingOrder = 2;
    TextStyle alertStyle = Strong(40);
    alertStyle.outline = 3;
    menu.txt_Alert_Message = kit::Label(w, "txt_Alert_Message", "", {0, 40}, {900, 280}, alertStyle, &alert);
    // Orders inside the alert run dim, panel 1, icon 2, text 3, so the message stays in front of
    // the icon and the panel.
    menu.txt_Alert_Message->sortingOrder = 3;
    meta::MoveToOverlay(alert, kAlertOrder);
    // The alert starts hidden. As its parts are children of this one object, the controller can
    // show or hide them together through go_Alert_Message.
    alert.SetActive(false);
    menu.go_Alert_Message = alert;
}

// The menu music and the quit dialog
// The sound and vibration settings: a gear under the close button opens the panel.
void AddSettings(World& w) {
    // The panel has to be built first, because AddCloudCopyRows works on the controller it
    // returns. Both calls get the same overlay order, so the rows belong to the panel's layer.
    SettingsPanelCtrl& built = BuildSettingsPanel(w, kSettingsOrder, kCloudCopyRows);
    AddCloudCopyRows(w, built, 0, kSettingsOrder);
    Ref<SettingsPanelCtrl> panel(built);
    // Spans y 150 to 274, 8 px below the close button's lower edge at 142. The handler needs only
    // the panel, which is why the menu controller isn't passed in.
    Button& gear = kit::ButtonWith(w, "btn_Settings", "ui:round_blue", {1016, 212}, {124, 124}, "", [panel] {
        if (panel) panel->Open();
    });
    kit::Image(w, "btn_Settings/icon", "emoji:⚙️", {0, -4}, {64, 64}, &gear.gameObject()).sortingOrder = 1;
}

void AddMusicAndQuitDialog(World& w, StartGame_Manage_Ctrl& menu) {
    Ref<StartGame_Manage_Ctrl> m(menu);
    GameObject& musicObject = w.CreateObject("as_Bg_Player");
    menu.as_Bg_Player =
        musicObject.AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = Clip("bgm_menu"), .loop = true, .volume = 0.8f});
    // The dialog only reports the choice: its two handlers pass yes and no to the menu, and the
    // menu keeps the returned dialog in ctrl_Dialog.
    menu.ctrl_Dialog = meta::QuitDialog(
        w,
        [m] {
            if (m) m->ClickYesOnDialog();
        },
        [m] {
            if (m) m->ClickNoOnDialog();
        });
}

}  // namespace

// Order matters here: the restore comes before anything that may read the record, then the
// backdrop and shades, then the controller, then the helpers that fill its fields.
void BuildStartGameScene(World& w) {
    // A restore the player confirmed goes in now: the menu it replaces has made its last writes,
    // and the menu built below reads the restored record.
    if (cloud::CloudCopyService* cloudCopy = cloud::CloudCopyService::Current()) cloudCopy->ApplyPendingRestore();
    meta::Backdrop(w, kStartGameBackdrop);
    // The shades cover y 0 to 400 and y 1320 to 1920 and are stretched to the full width, hence no
    // preserved aspect.
    kit::Image(w, "top_shade", "ui:fade_top", {540, 200}, {1080, 400}).preserveAspect = false;
    kit::Image(w, "bottom_shade", "ui:fade_bottom", {540, 1620}, {1080, 600}).preserveAspect = false;

    // The helpers below write into this object's fields, so it must exist first. Dropping a helper
    // from the list leaves the fields it fills unset.
    StartGame_Manage_Ctrl& menu = w.CreateObject("StartGame_Manage_Ctrl").AddComponent<StartGame_Manage_Ctrl>();
    AddProfileCard(w, menu);
    AddTitle(w);
    AddBestScore(w, menu);
    AddRankProgress(w, menu);
    AddShips(w, menu);
    AddVaccines(w, menu);
    AddStartButton(w, menu);
    AddOtherScreens(w, menu);
    AddTips(w, menu);
    AddAlert(w, menu);
    AddSettings(w);
    AddMusicAndQuitDialog(w, menu);
    AddSaveWarning(w, {540, 1746});
}

// Only stores the builder under "StartGame"; nothing is built at this point. The name is the key
// for the scene, so code that loads it must use the same spelling.
void RegisterStartGameScene(SceneManager& scenes) { scenes.Register("StartGame", BuildStartGameScene); }

}  // namespace pi
