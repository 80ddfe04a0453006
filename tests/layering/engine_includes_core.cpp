// Compiled as an engine file: a game header must not be in reach.
#include "core/prefs.h"
