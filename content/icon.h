#pragma once
// The game's icon (menu entry, window, browser home screen), drawn from the game's own
// pictures: the poop chief over the sea sky, a golden poop and a rising needle.
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace pi::content {

/// The sizes an icon set holds, in pixels (square).
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};

/// The window's icon as a named picture, so that the picture cache keeps it: drawing the
/// icon is a sixth of a windowed start.
inline constexpr const char* kWindowIconSprite = "icon:window";
inline constexpr int kWindowIconSize = 64;

/// The icon, `size` x `size` pixels. Registers the content first if needed.
Image GameIcon(int size);
/// Writes "poopisland-N.png" for every size of kIconSizes into `folder` (created if
/// missing); the paths written, or an empty list and `error` on failure.
std::vector<std::string> WriteIcons(const std::string& folder, std::string& error);

}  // namespace pi::content
