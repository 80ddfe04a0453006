/*
 * Holds one identity in a function-local static, so references handed out earlier see a later
 * SetAppIdentity.
 */
#include "platform/engine/app_identity.h"

#include <utility>

namespace pi {
namespace {

AppIdentity& Identity() {
    static AppIdentity identity;
    return identity;
}

}  // namespace

void SetAppIdentity(AppIdentity identity) { Identity() = std::move(identity); }

const AppIdentity& CurrentAppIdentity() { return Identity(); }

}  // namespace pi
