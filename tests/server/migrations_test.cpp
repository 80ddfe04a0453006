// The migrations built into the server: numbered upward from 1, no number twice (the server
// records each by its number, so a repeated one would never be applied).
#include <gtest/gtest.h>

#include <cstdlib>

#include "server/migrations.h"

namespace pi::server {
namespace {

TEST(Migrations, AreNumberedUpwardWithoutRepeats) {
    const auto& all = Migrations();
    ASSERT_GE(all.size(), 2u);
    int last = 0;
    for (const Migration& m : all) {
        EXPECT_GT(std::atoi(m.name), last) << m.name;
        last = std::atoi(m.name);
    }
}

}  // namespace
}  // namespace pi::server
