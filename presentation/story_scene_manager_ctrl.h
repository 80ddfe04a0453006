#pragma once
// StoryScene_ManagerCtrl: the story screen ("StoryScene"). It plays the story's music
// from the first frame; the speaker button pauses and resumes it, its picture always
// showing the state it has just set.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "presentation/exit_ad_link.h"

namespace pi {

class Button;
class SoundPlayer;

class StoryScene_ManagerCtrl : public Behaviour {
public:
    // ---- fields; scene settings ----
    Ref<SoundPlayer> the_BG_Player;             // the story's music
    Ref<Button> the_Speak_Button;               // the speaker button; its image shows the state
    std::vector<std::string> the_Speak_Images;  // sprite names: 0 sound on, 1 sound off
    ExitAdLink ctrl_AdmobBanner;                // the screen's ad placement

    /// Starts the music.
    void Start() override;
    /// On Android, every frame the back key is held: the exit advertisement, if one is loaded.
    void Update() override;

    /// Opens the main menu ("StartGame").
    void GoStartScene();
    /// Pauses the music while it plays, plays it otherwise.
    void SetBackgroundMusic();
    /// Pauses the music and shows image 1.
    void PauseBackGroundMusic();
    /// Plays the music and shows image 0.
    void PlayBackGroundMusic();

private:
    void ShowSpeakImage(std::size_t index);
};

}  // namespace pi
