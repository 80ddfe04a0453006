// The verifier pool: a child that crashes or hangs costs one replay and is replaced; the
// queue is bounded; and the real verifier child plays replays as the game does.
#include <gtest/gtest.h>

#include <chrono>

#include "server/verifier_pool.h"

namespace pi::server {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

Verification Verify(VerifierPool& pool, const std::string& what) {
    auto v = pool.Submit(Bytes(what));
    if (!v) return {Verdict::Failed, "queue full"};
    return v->get();
}

TEST(VerifierPool, ACrashOrAHangCostsOneReplayAndANewChildTakesTheNext) {
    // The hang's deadline leaves room for a child started under a sanitizer on a busy two-core machine.
    VerifierPool pool({.program = PI_FAKE_VERIFIER, .workers = 1, .queueCapacity = 4, .timeoutMs = 2000});
    EXPECT_EQ(Verify(pool, "fine").verdict, Verdict::Match);
    EXPECT_EQ(pool.childrenStarted(), 1);
    const Verification crashed = Verify(pool, "Crash");
    EXPECT_EQ(crashed.verdict, Verdict::Failed);
    EXPECT_NE(crashed.reason.find("stopped"), std::string::npos) << crashed.reason;
    EXPECT_EQ(Verify(pool, "fine again").verdict, Verdict::Match);
    EXPECT_EQ(pool.childrenStarted(), 2);
    const auto start = std::chrono::steady_clock::now();
    const Verification hung = Verify(pool, "Hang");
    EXPECT_EQ(hung.verdict, Verdict::Failed);
    EXPECT_NE(hung.reason.find("longer"), std::string::npos) << hung.reason;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(Verify(pool, "X nonsense answer").verdict, Verdict::Failed);
    EXPECT_EQ(Verify(pool, "fine at last").verdict, Verdict::Match);
    EXPECT_EQ(pool.childrenStarted(), 4);
}

TEST(VerifierPool, RefusesReplaysPastTheQueuesCapacity) {
    VerifierPool pool({.program = PI_FAKE_VERIFIER, .workers = 1, .queueCapacity = 2, .timeoutMs = 500});
    auto busy = pool.Submit(Bytes("Hang"));  // holds the only worker
    ASSERT_TRUE(busy);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // until the worker took it
    auto a = pool.Submit(Bytes("a")), b = pool.Submit(Bytes("b"));
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(pool.Submit(Bytes("c"))) << "a third waiting replay fits no queue of two";
    EXPECT_EQ(busy->get().verdict, Verdict::Failed);
    EXPECT_EQ(a->get().verdict, Verdict::Match);
    EXPECT_EQ(b->get().verdict, Verdict::Match);
}

TEST(VerifierPool, AMissingVerifierProgramFailsEachReplayWithItsReason) {
    VerifierPool pool({.program = "/nonexistent/verifier", .workers = 1, .queueCapacity = 2, .timeoutMs = 500});
    const Verification v = Verify(pool, "fine");
    EXPECT_EQ(v.verdict, Verdict::Failed);
    EXPECT_FALSE(v.reason.empty());
}

TEST(VerifierPool, TheServersOwnChildRefusesWhatIsNoReplay) {
    VerifierPool pool({.program = PI_SERVER_BIN, .workers = 1, .queueCapacity = 2, .timeoutMs = 20000});
    const Verification v = Verify(pool, "not a replay at all");
    EXPECT_EQ(v.verdict, Verdict::Bad);
    EXPECT_FALSE(v.reason.empty());
}

}  // namespace
}  // namespace pi::server
