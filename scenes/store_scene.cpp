// The store, top to bottom: home, title and coins; the rewarded-ad vaccine button;
// the six goods as cards (icon, name, price, count held); the alert line; the
// selected good's title, price and explanation; the buy button (hidden until a good
// is chosen); story, reload and start. The ad banner takes the bottom 150 pixels.
#include "scenes/store_scene.h"

#include <array>
#include <string>

#include "ads/admob_banner_ctrl.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"
#include "presentation/save_warning_ctrl.h"
#include "presentation/ui_kit.h"
#include "screens/meta_layout.h"
#include "screens/store_manager_ctrl.h"

namespace pi {
namespace {

// Builds the store in code around one StoreManager_Ctrl: each helper adds a band of the screen,
// puts its labels and buttons into the controller's fields and sends taps back to it through a
// checked Ref. The slot number ties the goods together: it picks the card's text and price, goes
// to the controller on a tap, and is the position of the count label. The detail panel starts with
// a prompt and the buy button starts hidden, both held by the controller so that it can change
// them once a good is chosen.
constexpr int kBodyText = 36;  // px: the smallest text, legible on a 540 x 960 window

// Holds pointers to string literals, which live as long as the program, so nothing is copied or
// freed. An entry's place in kGoods is its slot, and it must agree with the order of
// Item_Price_Array, or a card shows another good's price.
struct Good {
    const char* icon;
    const char* name;  // short name on the card, Korean over English; the full title shows when selected
};
// By store slot: vaccine, big hand needle, umbrella, wind, toilet, music.
constexpr std::array<Good, StoreManager_Ctrl::SLOT_COUNT> kGoods = {{
    // clang-format off
    {"vaccine", "백신\r\nVaccine"}, {"item_big_hand", "큰 똥침\r\nBig needle"}, {"umbrella", "똥우산\r\nUmbrella"},
    {"hurricane", "똥바람\r\nWind"}, {"toilet", "변기\r\nToilet"}, {"music", "똥음악\r\nLullaby"},
    // clang-format on
}};

// A flat version of the counter style for light panels: dark ink by default, with outline and
// shadow both removed.
TextStyle Ink(int size, Color c = Hex(0x5a3310)) {
    TextStyle s = kit::CounterStyle(size);
    s.color = c;
    s.outline = 0;
    s.shadowOffset = {0, 0};
    return s;
}

// Home, title, coins (y 0..170)
void AddTitleBar(World& w, StoreManager_Ctrl& store) {
    Ref<StoreManager_Ctrl> s(store);
    Button& home = kit::ButtonWith(w, "ClickHomeIcon", "ui:round_orange", {90, 88}, {130, 130}, "", [s] {
        if (s) s->ClickHomeIcon();
    });
    kit::Image(w, "ClickHomeIcon/icon", "home", {0, -6}, {70, 70}, &home.gameObject()).sortingOrder = 1;
    kit::Image(w, "img_Cart", "cart", {245, 88}, {84, 84});
    TextStyle title = kit::TitleStyle(64);
    title.align = TextAlign::Left;
    kit::Label(w, "txt_Title", "상점 Store", {460, 88}, {340, 90}, title);
    kit::Image(w, "pn_Coins", "ui:slot", {850, 88}, {340, 110}).preserveAspect = false;
    kit::Image(w, "img_Coin", "coin", {730, 88}, {76, 76}).sortingOrder = 1;
    TextStyle coins = kit::CounterStyle(54);
    coins.color = Hex(0xffe066);
    store.txt_My_Coin_Count = kit::Label(w, "txt_My_Coin_Count", "", {880, 88}, {230, 80}, coins);
}

// The rewarded-ad vaccine (y 180..270)
void AddFreeVaccineButton(World& w, StoreManager_Ctrl& store) {
    GameObject& adObject = w.CreateObject("ctrl_AdmobBanner");
    AdmobBanner_Ctrl& admob = adObject.AddComponent<AdmobBanner_Ctrl>();
    // The store is passed as a StoreVaccineReceiver, so the ad component sees only that interface.
    // The store in turn keeps the component in ctrl_AdmobBanner.
    admob.ctrl_StoreGameManager = InterfaceRef<StoreVaccineReceiver>(store);
    admob.ad_position = AdPosition::Bottom;
    store.ctrl_AdmobBanner = admob;
    Ref<AdmobBanner_Ctrl> ad(admob);
    Ref<StoreManager_Ctrl> s(store);
    Button& free = kit::ButtonWith(w, "ShowRewardedAd", "ui:button_purple", {540, 232}, {980, 124}, "", [ad, s] {
        if (!ad) return;
        // A missing ad brings up the notice but doesn't stop the handler; the call below still
        // runs and asks for one. With the store gone only the notice is left out.
        if (!ad->IsRewardedAdReady() && s) s->ShowNotice(NO_REWARDED_AD_MESSAGE);
        ad->ShowRewardedAd();  // plays the ad, or asks for a new one
    });
    kit::Image(w, "ShowRewardedAd/icon", "emoji:📺", {-400, -6}, {62, 62}, &free.gameObject()).sortingOrder = 1;
    kit::Image(w, "ShowRewardedAd/vaccine", "vaccine", {400, -6}, {62, 62}, &free.gameObject()).sortingOrder = 1;
    kit::Label(w, "ShowRewardedAd/caption", "광고 보고 백신 받기  Free vaccine", {0, -8}, {700, 70},
               kit::TitleStyle(40), &free.gameObject())
        .sortingOrder = 2;
}

// The six goods (y 285..855)
void AddGoods(World& w, StoreManager_Ctrl& store) {
    Ref<StoreManager_Ctrl> s(store);
    // Slots run upwards from 0 and each is visited once; the count labels appended at the end of
    // the body depend on that order.
    for (int slot = 0; slot < StoreManager_Ctrl::SLOT_COUNT; ++slot) {
        const Good& good = kGoods[static_cast<std::size_t>(slot)];
        // Fills three columns row by row: slot 4 gives column 1 and row 1, the middle card of the
        // second row.
        const int column = slot % 3, row = slot / 3;
        // Slot 4 lands at x 190 + 350 = 540 and y 438 + 290 = 728. Cards of 330 x 280 on this 350
        // x 290 grid leave gaps of 20 px across and 10 px down.
        const Vec2 centre{190.0f + 350.0f * static_cast<float>(column), 438.0f + 290.0f * static_cast<float>(row)};
        const std::string name = "ClickItemButton(" + std::to_string(slot) + ")";
        // The slot is captured by value, so each card keeps its own number; a reference to the
        // loop variable would be dead by the time of a tap.
        Button& card = kit::ButtonWith(w, name, "ui:panel", centre, {330, 280}, "", [s, slot] {
            if (s) s->ClickItemButton(slot);
        });
        GameObject& c = card.gameObject();
        kit::Image(w, name + "/icon", good.icon, {0, -62}, {84, 84}, &c).sortingOrder = 1;
        TextStyle nameStyle = Ink(36);
        nameStyle.lineSpacing = 0.9f;
        Text& goodName = kit::Label(w, name + "/name", good.name, {0, 16}, {260, 80}, nameStyle, &c);
        goodName.sortingOrder = 1;
        goodName.wrap = false;
        kit::Image(w, name + "/coin", "coin", {-62, 80}, {44, 44}, &c).sortingOrder = 1;
        // The price is turned into text once, while the scene is built, and the label isn't linked
        // to the controller. A price changed after that would not show on the card.
        kit::Label(w, name + "/price", std::to_string(store.Item_Price_Array[static_cast<std::size_t>(slot)]), {28, 80},
                   {150, 46}, Ink(40, Hex(0xc27c00)), &c)
            .sortingOrder = 1;
        kit::Image(w, name + "/badge", "ui:circle", {118, -98}, {78, 78}, &c).color = Hex(0xf03e3e);
        // Finds the badge as the last image under the card, so this line must directly follow the
        // badge's creation. An image added in between would get the order instead. Order 2 puts
        // the badge over the icon, and the count goes on top with 3.
        c.GetComponentsInChildren<UiImage>().back()->sortingOrder = 2;
        Text& count = kit::Label(w, "txt_Item_Count_Array[" + std::to_string(slot) + "]", "0", {118, -100}, {74, 60},
                                 kit::CounterStyle(38), &c);
        count.sortingOrder = 3;
        count.wrap = false;
        // Appended in slot order, so index 3 is the count of slot 3. Skipping a slot would shift
        // every later label.
        store.txt_Item_Count_Array.emplace_back(count);
    }
    // Gives the counts one zero for each slot, to match the labels just added and the "0" they
    // show.
    store.n_Item_Has_Count.assign(StoreManager_Ctrl::SLOT_COUNT, 0);
}

// The alert line (y 900)
void AddAlertLine(World& w, StoreManager_Ctrl& store) {
    TextStyle alert = kit::CounterStyle(38);
    alert.color = Hex(0xffe066);
    // The line spans y 864 to 960 and so reaches 25 px into the detail panel, which starts at 935.
    // Its order of 5 keeps the text in front there.
    store.txt_Alert = kit::Label(w, "txt_Alert", "", {540, 912}, {1040, 96}, alert);
    store.txt_Alert->sortingOrder = 5;
}

// The selected good (y 940..1470)
void AddSelectedGood(World& w, StoreManager_Ctrl& store) {
    kit::Image(w, "pn_Detail", "ui:panel", {540, 1205}, {1020, 540}).preserveAspect = false;
    TextStyle itemTitle = Ink(44);
    itemTitle.align = TextAlign::Left;
    // Opens with a prompt in place of a title; the link lets the controller replace it when a good
    // is picked.
    store.txt_Item_Title =
        kit::Label(w, "txt_Item_Title", "아이템을 골라 보세요  Choose an item", {455, 1010}, {710, 64}, itemTitle);
    store.txt_Item_Title->sortingOrder = 1;
    kit::Image(w, "img_Price_Coin", "coin", {850, 1010}, {54, 54}).sortingOrder = 1;
    TextStyle price = Ink(46, Hex(0xc27c00));
    price.align = TextAlign::Left;
    // Empty until there is a selection, although the coin beside it is drawn from the start.
    store.txt_Item_Price = kit::Label(w, "txt_Item_Price", "", {960, 1010}, {170, 64}, price);
    store.txt_Item_Price->sortingOrder = 1;
    TextStyle explain = kit::BodyStyle(kBodyText, Hex(0x3b2314));
    explain.shadowOffset = {0, 0};
    explain.align = TextAlign::Left;
    explain.lineSpacing = 0.95f;
    Text& explainText = kit::Label(w, "txt_Item_Explain",
                                   "위에서 아이템을 누르면 설명이 나와요.\r\nTap an item above to see what it does.",
                                   {540, 1255}, {930, 400}, explain);
    // Explanations differ in length; aligned to the top, even a one-line text starts right under
    // the title, not in the middle of the 400 px box.
    explainText.valign = TextVAlign::Top;
    explainText.sortingOrder = 1;
    store.txt_Item_Explain = explainText;
}

// Buy (y 1480..1610), hidden until a good is chosen
void AddBuyButton(World& w, StoreManager_Ctrl& store) {
    Ref<StoreManager_Ctrl> s(store);
    // The two arguments after the handler are the parent, none here, so the centre is a screen
    // position, and the caption's size.
    Button& buy = kit::ButtonWith(
        w, "btn_buy_Item", "ui:button_green", {540, 1545}, {560, 130}, "구입  Buy",
        [s] {
            if (s) s->ClickBuyButton();
        },
        nullptr, 56);
    // Hidden at the start because there is nothing to buy yet. The Ref stored below is what lets
    // the controller bring the button back.
    buy.gameObject().SetActive(false);
    store.btn_buy_Item = buy;
}

// Story, reload, start (y 1640..1750)
void AddOtherScreens(World& w, StoreManager_Ctrl& store) {
    Ref<StoreManager_Ctrl> s(store);
    kit::ButtonWith(
        w, "ClickGameStory", "ui:button_blue", {175, 1695}, {310, 124}, "스토리 Story",
        [s] {
            if (s) s->ClickGameStory();
        },
        nullptr, 40);
    // The object and the method are called ClickGameRank, but the caption offers a reload; search
    // for that name when changing this button.
    kit::ButtonWith(
        w, "ClickGameRank", "ui:button_grey", {500, 1695}, {310, 124}, "새로고침 Reload",
        [s] {
            if (s) s->ClickGameRank();
        },
        nullptr, 38);
    kit::ButtonWith(
        w, "ClickStartGame", "ui:button_red", {850, 1695}, {370, 124}, "게임 시작 Start",
        [s] {
            if (s) s->ClickStartGame();
        },
        nullptr, 42);
}

// Sounds and the quit dialog
void AddSoundsAndQuitDialog(World& w, StoreManager_Ctrl& store) {
    Ref<StoreManager_Ctrl> s(store);
    // Success and failure have separate players, each with its own clip, so the controller picks a
    // player and never has to swap clips.
    store.as_Get_S_Player =
        w.CreateObject("as_Get_S_Player").AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = Clip("sfx_purchase_ok")});
    store.as_Get_F_Player = w.CreateObject("as_Get_F_Player")
                                .AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = Clip("sfx_purchase_fail")});
    // Yes and no come back to the store through their own checked handlers; the dialog itself is
    // kept in ctrl_Dialog.
    store.ctrl_Dialog = meta::QuitDialog(
        w,
        [s] {
            if (s) s->ClickYesOnDialog();
        },
        [s] {
            if (s) s->ClickNoOnDialog();
        });
}

}  // namespace

// The backdrop and its shade come first, then the controller, since each helper after it writes
// into the controller's fields or captures a Ref to it.
void BuildStoreScene(World& w) {
    meta::Backdrop(w, "bg:3");
    // Covers the whole 1080 x 1920 screen at 45 percent opacity, darkening the backdrop so that
    // cards and text stand out.
    kit::Image(w, "shade", "", {540, 960}, {1080, 1920}).color = {0.05f, 0.08f, 0.12f, 0.45f};

    StoreManager_Ctrl& store = w.CreateObject("StoreManager_Ctrl").AddComponent<StoreManager_Ctrl>();
    AddTitleBar(w, store);
    AddFreeVaccineButton(w, store);
    AddGoods(w, store);
    AddAlertLine(w, store);
    AddSelectedGood(w, store);
    AddBuyButton(w, store);
    AddOtherScreens(w, store);
    AddSoundsAndQuitDialog(w, store);
    // Centred on y 1610, the lower edge of the buy button and just above the bottom row, which
    // starts at 1633.
    AddSaveWarning(w, {540, 1610});
}

void RegisterStoreScene(SceneManager& scenes) { scenes.Register("StoreScene", BuildStoreScene); }

}  // namespace pi
