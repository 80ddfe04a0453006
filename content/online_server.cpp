#include "content/online_server.h"

namespace pi::content {

std::string DefaultOnlineServer() { return PI_ONLINE_SERVER; }

}  // namespace pi::content
