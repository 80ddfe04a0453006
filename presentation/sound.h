#pragma once
// Sound: one named effect sound of the game scene (a plain record).
#include <string>

#include "platform/audio/audio_clip.h"

namespace pi {

struct Sound {
    std::string mSound_Name;  // the name callers ask for ("SCORE_SOUND", ...)
    ClipPtr mSound_Clip;
};

}  // namespace pi
