#pragma once
// The game's own pictures, stage pictures, map and ship, tunes, effect sounds and
// advertisers, and its name (game_identity.h). The engine knows none of them until they
// are registered.
namespace pi::content {

/// Gives the engine the game's identity and registers every picture recipe, clip source
/// and advertiser with the engine's catalogues. Call once at start, on the main thread;
/// later calls do nothing.
void RegisterContent();

}  // namespace pi::content
