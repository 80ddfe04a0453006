#pragma once
// An absolute http(s) URL split into what an HTTP connection needs: where to connect and
// the path (with its query) to ask for.
#include <optional>
#include <string>
#include <string_view>

namespace pi {

struct UrlParts {
    std::string origin;  // scheme://host[:port], what a connection is opened to
    std::string target;  // /path?query ("/" when the URL has none)
};

/// The parts of `url`; nullopt when it is not an absolute http:// or https:// URL with a host,
/// or when it holds a space or a control byte (nothing that could split a request line).
std::optional<UrlParts> SplitUrl(std::string_view url);

}  // namespace pi
