// The story: how the player was wrecked on Poop Island and how to leave it, told in
// four illustrated cards under the title, with the story music and its speaker
// button. The ad banner takes the bottom 150 pixels.
#include "scenes/story_scene.h"

#include <array>
#include <memory>
#include <string>

#include "ads/admob_banner_ctrl.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"
#include "presentation/story_scene_manager_ctrl.h"
#include "presentation/ui_kit.h"
#include "screens/meta_layout.h"

namespace pi {
namespace {

// Builds the story screen: a title bar with home and speaker buttons, then one card for each entry
// of a constant table, with two pictures and the text in Korean and English. The entry's index
// sets the card's height on the screen and, by being even or odd, its panel and ink. One looping
// animation, made once, is given to the main picture of each card. The scene's controller receives
// the taps and holds the speaker button, the music player and the ad link.
struct Chapter {
    const char* picture;
    const char* second;  // a smaller picture beside it
    const char* korean;
    const char* english;
};
constexpr std::array<Chapter, 4> kChapters = {{
    {"island", "emoji:⛈️", "항해 중 폭풍을 만나 배가 산산조각 났다. 눈을 떠 보니 낯선 섬이었다.",
     "A storm smashed our ship to pieces. I woke up on a strange island."},
    {"chief", "poop", "이곳은 똥추장이 다스리는 똥섬! 추장은 하늘에서 똥을 퍼붓는다.",
     "This is Poop Island, ruled by the poop chief, who rains poop from the sky."},
    {"vaccine", "emoji:🛡️", "똥독을 막아 주는 백신이 있어야 똥마을에 들어갈 수 있다.",
     "Only a vaccine against poop poison gets you into the poop village."},
    {"ship_icon", "needle", "똥침으로 추장을 이길 때마다 배 부품을 하나 되찾는다. 아홉 개를 모아 탈출하자!",
     "Each win with the poop needle brings back a ship part. Collect all nine and escape!"},
}};

// Makes a controller with a single looping state that lifts and rocks a picture. `seconds` is the
// length of one full cycle and `pixels` the height of the lift.
std::shared_ptr<AnimatorController> Bob(float seconds, float pixels) {
    auto c = std::make_shared<AnimatorController>();
    AnimState s;
    s.name = "Bob";
    s.length = seconds;
    s.loop = true;
    // Keys are time and value. Bob(2.4f, 10) goes from 0 to -10 at 1.2 s, which is upwards, and
    // back to 0 at 2.4 s. First and last values are equal, so the loop has no jump.
    s.offsetY = {{{0, 0}, {seconds * 0.5f, -pixels}, {seconds, 0}}};
    // Rocks from -4 to 4 and back in step with the lift, again ending where it began.
    s.rotation = {{{0, -4}, {seconds * 0.5f, 4}, {seconds, -4}}};
    c->states = {s};
    // The entry is looked up by name, so it has to match s.name above.
    c->entry = "Bob";
    return c;
}

}  // namespace

void BuildStoryScene(World& w) {
    meta::Backdrop(w, "bg:2");
    kit::Image(w, "shade", "", {540, 960}, {1080, 1920}).color = {0.04f, 0.06f, 0.1f, 0.4f};

    GameObject& root = w.CreateObject("StoryScene_ManagerCtrl");
    StoryScene_ManagerCtrl& story = root.AddComponent<StoryScene_ManagerCtrl>();
    // The button handlers capture this Ref and check it, so a tap after the controller is gone has
    // no effect.
    Ref<StoryScene_ManagerCtrl> s(story);

    // ---- home, title, speaker (y 0..230) ----
    Button& home = kit::ButtonWith(w, "GoStartScene", "ui:round_orange", {95, 110}, {124, 134}, "", [s] {
        if (s) s->GoStartScene();
    });
    kit::Image(w, "GoStartScene/icon", "home", {0, -6}, {72, 72}, &home.gameObject()).sortingOrder = 1;
    kit::TitleOn(w, "img_Title", "ui:banner_blue", {540, 118}, {700, 200}, "txt_Title", "이야기  Story",
                 kit::TitleStyle(62));
    Button& speaker = meta::SoundToggle(w, "the_Speak_Button", {985, 110}, {82, 82}, {124, 134}, [s] {
        if (s) s->SetBackgroundMusic();
    });
    story.the_Speak_Button = speaker;
    story.the_Speak_Images = {"sound_on", "sound_off"};

    // ---- four chapters (y 250..1750) ----
    const auto bob = Bob(2.4f, 10);
    for (std::size_t i = 0; i < kChapters.size(); ++i) {
        const Chapter& ch = kChapters[i];
        // Cards stand 360 px apart and are 350 high, so 10 px separates them. The last, i = 3, is
        // centred at 1510 and ends at 1685, above the banner. A fifth would run into it.
        const float y = 430.0f + 360.0f * static_cast<float>(i);
        const std::string name = "pn_Chapter[" + std::to_string(i) + "]";
        // The group carries the card's position, so the parts below use offsets from its centre
        // and move with it.
        GameObject& card = kit::Group(w, name, {540, y});
        kit::Image(w, name + "/panel", i % 2 == 0 ? "ui:panel" : "ui:panel_wood", {0, 0}, {1030, 350}, &card)
            .preserveAspect = false;
        kit::Image(w, name + "/glow", "ui:glow", {-370, -10}, {250, 250}, &card).sortingOrder = 1;
        UiImage& pic = kit::Image(w, name + "/picture", ch.picture, {-370, -10}, {180, 180}, &card);
        pic.sortingOrder = 2;
        // The pictures share the one controller and so get the same motion. Only the picture has
        // an Animator; the panel, glow, second picture and text stay still.
        pic.gameObject().AddComponent<Animator>(bob);
        kit::Image(w, name + "/second", ch.second, {-290, 90}, {86, 86}, &card).sortingOrder = 3;
        // Must follow the same even-odd test as the panel: dark ink on the plain panel, cream on
        // the wooden one. The English text repeats the test with softer shades.
        const Color ink = i % 2 == 0 ? Hex(0x3b2314) : Hex(0xfff6d8);
        TextStyle kor = kit::BodyStyle(38, ink);
        kor.face = FontFace::BodyBold;
        kor.align = TextAlign::Left;
        kor.shadowOffset = {0, 0};
        // Text starts at x -240, just right of the second picture, which ends at -247. The Korean
        // box ends at y -5 and the English one starts at 10, so they don't overlap even when full.
        kit::Label(w, name + "/korean", ch.korean, {105, -70}, {690, 130}, kor, &card).sortingOrder = 2;
        TextStyle eng = kit::BodyStyle(36, i % 2 == 0 ? Hex(0x6b4a2b) : Hex(0xffe8a3));
        eng.align = TextAlign::Left;
        eng.shadowOffset = {0, 0};
        kit::Label(w, name + "/english", ch.english, {105, 75}, {690, 130}, eng, &card).sortingOrder = 2;
    }

    // ---- music and the ad placement ----
    story.the_BG_Player =
        w.CreateObject("the_BG_Player")
            .AddComponent<SoundPlayer>(SoundPlayer::Def{.clip = Clip("bgm_story"), .loop = true, .volume = 0.8f});
    // Only the position is set. This scene has no rewarded-ad button, so unlike the store it names
    // no receiver for a reward.
    AdmobBanner_Ctrl& admob = w.CreateObject("ctrl_AdmobBanner").AddComponent<AdmobBanner_Ctrl>();
    admob.ad_position = AdPosition::Bottom;
    // The controller gets the ad component wrapped in an ExitAdLink, not as a plain Ref.
    story.ctrl_AdmobBanner = ExitAdLink(admob);
}

// Stores the builder under the name "StoryScene"; the scene's objects are made only when the
// builder runs.
void RegisterStoryScene(SceneManager& scenes) { scenes.Register("StoryScene", BuildStoryScene); }

}  // namespace pi
