#pragma once
// The game's name, the names its folders and its page go by, and what its rewarded ads
// grant: given to the engine at start, which names no game of its own.
#include "platform/ads/ad_settings.h"
#include "platform/engine/app_identity.h"

namespace pi::content {

/// "Poop Island": its record in ~/.local/share/poopisland, its data folder in
/// $POOPISLAND_DATA_DIR, its page object window.poopisland.
AppIdentity GameIdentity();
/// A rewarded ad grants vaccines, the tickets into a game.
AdReward GameAdReward();

/// Gives the engine both. Call first at start, before the command line is read;
/// RegisterContent calls it too.
void UseGameIdentity();

}  // namespace pi::content
