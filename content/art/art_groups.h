#pragma once
// Internal to the content library: each group of the game's picture recipes.
#include "platform/render/art.h"
#include "platform/render/sprite_catalogue.h"

namespace pi::art {

/// Registers one group of recipes with the catalogue.
void AddUiSprites(SpriteCatalogue& catalogue);
void AddCharacterSprites(SpriteCatalogue& catalogue);
void AddBackgroundSprites(SpriteCatalogue& catalogue);
void AddMapSprites(SpriteCatalogue& catalogue);
void AddShipSprites(SpriteCatalogue& catalogue);

}  // namespace pi::art
