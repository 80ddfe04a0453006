/*
 * Checks a URL for unwanted bytes, then cuts it at the first slash, question mark or hash after
 * the scheme into an origin and a request target.
 */
#include "platform/net/url_parts.h"

#include <algorithm>

namespace pi {

std::optional<UrlParts> SplitUrl(std::string_view url) {
    const bool unsafe = std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative and be refused as control bytes.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (unsafe) return std::nullopt;
    std::size_t after = 0;
    if (url.starts_with("http://")) after = 7;
    else if (url.starts_with("https://")) after = 8;
    else return std::nullopt;
    const std::size_t slash = url.find_first_of("/?#", after);
    const std::string_view authority = url.substr(after, slash == std::string_view::npos ? url.npos : slash - after);
    // A user in the authority (user@host) is not something the game ever sends.
    if (authority.empty() || authority.front() == ':' || authority.find('@') != authority.npos) return std::nullopt;
    UrlParts parts;
    parts.origin = std::string(url.substr(0, after)) + std::string(authority);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    rest = rest.substr(0, rest.find('#'));  // the fragment stays with the client
    parts.target = rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);
    return parts;
}

}  // namespace pi
