#pragma once
// One line per request on stderr: time, method, path, status, milliseconds. Never a body,
// and never a recovery code (the code in a path is shown as CODE).
#include <httplib.h>

#include <string>

namespace pi::server {

void LogRequests(httplib::Server& server);
/// The path as logged.
std::string LoggedPath(const std::string& path);

}  // namespace pi::server
