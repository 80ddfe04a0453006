/*
 * Runs a table of URLs through SplitUrl, which yields an origin to connect to and a target to ask
 * for, or nothing when it refuses the URL.
 */
#include "platform/net/url_parts.h"

#include <gtest/gtest.h>

namespace pi {
namespace {

struct UrlCase {
    const char* url;
    const char* origin;  // nullptr: refused
    const char* target;
};

TEST(SplitUrl, SplitsWhatAConnectionNeedsAndRefusesTheRest) {
    const UrlCase cases[] = {
        {"http://127.0.0.1:8787/v1/scores?stage=3&limit=5", "http://127.0.0.1:8787", "/v1/scores?stage=3&limit=5"},
        {"https://scores.example.org", "https://scores.example.org", "/"},
        {"http://host:80?x=1", "http://host:80", "/?x=1"},
        {"http://host/a#frag", "http://host", "/a"},
        {"http://[::1]:9000/v1", "http://[::1]:9000", "/v1"},
        {"ftp://host/file", nullptr, nullptr},
        {"http://", nullptr, nullptr},
        {"http://:80/x", nullptr, nullptr},
        {"host:80/x", nullptr, nullptr},
        {"http://user@host/x", nullptr, nullptr},
        {"http://host/a b", nullptr, nullptr},
        {"http://host/a\r\nX-Injected: 1", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        const auto parts = SplitUrl(c.url);
        if (!c.origin) {
            EXPECT_FALSE(parts.has_value());
            continue;
        }
        // ASSERT rather than EXPECT: the lines below dereference the optional.
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(parts->origin, c.origin);
        EXPECT_EQ(parts->target, c.target);
    }
}

}  // namespace
}  // namespace pi
