#pragma once
// Another game on the same engine, for the platform's own tests: what the engine shows and
// files must come from the identity it is given, never from a game it knows.
#include <utility>

#include "platform/engine/app_identity.h"

namespace pi::test {

inline AppIdentity TidePool() {
    return AppIdentity{
        .name = "Tide Pool 2",
        .organisation = "ShoreWorks",
        .folder = "tidepool",
        .dataDirVariable = "TIDEPOOL_DATA_DIR",
        .pageObject = "tidepool",
    };
}

/// Gives the engine `identity` while it lives, then the one it had.
class ScopedAppIdentity {
public:
    explicit ScopedAppIdentity(AppIdentity identity) : old_(CurrentAppIdentity()) {
        SetAppIdentity(std::move(identity));
    }
    ~ScopedAppIdentity() { SetAppIdentity(old_); }
    ScopedAppIdentity(const ScopedAppIdentity&) = delete;
    ScopedAppIdentity& operator=(const ScopedAppIdentity&) = delete;

private:
    AppIdentity old_;
};

}  // namespace pi::test
