// Compiled as an engine file: the engine's own headers are in reach.
#include "platform/engine/log.h"
