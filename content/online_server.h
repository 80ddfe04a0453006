#pragma once
// Where the game's world score table lives unless the command line or the page says otherwise.
#include <string>

namespace pi::content {

/// The build's server address (the CMake setting PI_ONLINE_SERVER).
std::string DefaultOnlineServer();

}  // namespace pi::content
