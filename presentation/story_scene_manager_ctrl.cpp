/*
 * Drives the story music and the speaker picture: the toggle asks the sound player whether it is
 * playing, then hands over to the pause or play method, which also sets the picture.
 */
#include "presentation/story_scene_manager_ctrl.h"

#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"

namespace pi {

void StoryScene_ManagerCtrl::Start() {
    if (the_BG_Player) the_BG_Player->Play();
}

void StoryScene_ManagerCtrl::Update() {
    if (CurrentInput().IsBackKeyDown()) ctrl_AdmobBanner.ShowFullAdmobScreen();
}

void StoryScene_ManagerCtrl::GoStartScene() { Engine::Current().scenes().LoadScene("StartGame"); }

void StoryScene_ManagerCtrl::SetBackgroundMusic() {
    // With no player linked this takes the play branch, so just image 0 is set.
    if (the_BG_Player && the_BG_Player->isPlaying()) PauseBackGroundMusic();
    else PlayBackGroundMusic();
}

void StoryScene_ManagerCtrl::PauseBackGroundMusic() {
    if (the_BG_Player) the_BG_Player->Pause();
    ShowSpeakImage(1);
}

void StoryScene_ManagerCtrl::PlayBackGroundMusic() {
    if (the_BG_Player) the_BG_Player->Play();
    ShowSpeakImage(0);
}

void StoryScene_ManagerCtrl::ShowSpeakImage(std::size_t index) {
    // A missing button or too short a picture list leaves the picture unchanged.
    if (!the_Speak_Button || index >= the_Speak_Images.size()) return;
    if (auto* image = the_Speak_Button->gameObject().GetComponent<UiImage>()) image->sprite = the_Speak_Images[index];
}

}  // namespace pi
