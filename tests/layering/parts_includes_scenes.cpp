// Compiled as a game part: the scenes, which wire the parts together, are above it.
#include "scenes/game_scene.h"
