#pragma once
// What a cloud copy holds, as a player weighs it before restoring: stage, coins, ship parts, when.
#include <string>

#include "core/record_copy.h"

namespace pi::cloud {

struct CopySummary {
    int stage = 1;  // the stage reached, as the stage map reads it
    int coins = 0;
    int parts = 0;
    std::string when;  // "2027-01-02 12:00 UTC", "" when the server did not say
};

CopySummary SummaryOf(const RecordCopy& copy);

/// "2027-01-02T12:00:05.123Z" as "2027-01-02 12:00 UTC"; text that is no such time as it is.
std::string ShownTime(const std::string& iso);

}  // namespace pi::cloud
