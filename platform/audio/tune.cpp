/*
 * Finds when a tune ends by taking its longest track and converting those ticks to seconds.
 */
#include "platform/audio/tune.h"

#include <algorithm>

namespace pi {

int Tune::LengthTicks() const {
    int end = 0;
    for (const TuneTrack& t : tracks) end = std::max(end, t.lengthTicks);
    return end;
}

double Tune::LengthSeconds() const { return TicksToSeconds(LengthTicks()); }

}  // namespace pi
