// Compiled as a game part: the engine and the other parts are in reach.
#include "core/prefs.h"
#include "platform/engine/log.h"
