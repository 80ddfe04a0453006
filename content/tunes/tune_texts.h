#pragma once
// The texts of the composed tunes, one file each in this folder.
namespace pi::tunes {
extern const char kBgmGame0[];
extern const char kBgmGame1[];
extern const char kPattern2[];
extern const char kPattern3[];
extern const char kPattern4[];
extern const char kPattern5[];
extern const char kPattern6[];
extern const char kPattern7[];
extern const char kLullaby[];
extern const char kBgmMenu[];
extern const char kBgmStory[];
}  // namespace pi::tunes
