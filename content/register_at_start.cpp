// Linked into programs that run the game's parts without the application's start-up
// (tests, benchmarks, the picture demo): the content is registered before main.
#include "content/content.h"

namespace {
const bool kContentRegistered = (pi::content::RegisterContent(), true);
}  // namespace
