/*
 * Hands the engine the game's identity, picture recipes, sounds and advertisers in a single pass
 * that a flag keeps from running twice.
 */
#include "content/content.h"

#include "content/ads/ad_creatives.h"
#include "content/art/art_groups.h"
#include "content/game_identity.h"
#include "content/icon.h"
#include "content/sound/sound_effects.h"
#include "content/tunes/tunes.h"
#include "platform/audio/audio_library.h"

namespace pi::content {

void RegisterContent() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a nested call, such as the one GameIcon makes, returns at
    // once. The flag is a plain bool without a lock, hence the rule to stay on the main thread.
    registered = true;

    UseGameIdentity();
    SpriteCatalogue& sprites = SpriteCatalogue::Instance();
    art::AddUiSprites(sprites);
    art::AddCharacterSprites(sprites);
    art::AddBackgroundSprites(sprites);
    art::AddMapSprites(sprites);
    art::AddShipSprites(sprites);
    sprites.Add(kWindowIconSprite, [] { return Sprite::FromImage(GameIcon(kWindowIconSize), kWindowIconSprite); });

    for (const TuneSource& tune : ComposedTunes()) AudioLibrary::AddMusic(std::string(tune.name), tune.text);
    for (const EffectSource& effect : EffectSounds()) AudioLibrary::AddEffect(std::string(effect.name), effect.recipe);

    for (const AdCreative& creative : GameAdCreatives()) AddAdCreative(creative);
}

}  // namespace pi::content
