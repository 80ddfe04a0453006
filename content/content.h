#pragma once
// The game's own pictures, stage pictures, map and ship, tunes, effect sounds and
// advertisers. The engine knows none of them until they are registered.
namespace pi::content {

/// Registers every picture recipe, clip source and advertiser with the engine's
/// catalogues. Call once at start, on the main thread; later calls do nothing.
void RegisterContent();

}  // namespace pi::content
