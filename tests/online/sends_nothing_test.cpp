// With "Online scores" off the game sends nothing: the real binary plays a whole game with the
// autoplayer and opens the world table, pointed at a listening socket of the test's own, and
// nothing connects to it. With the setting on, the same runs do connect: the socket sees them.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/online/online_test_util.h"

namespace pi::test {
namespace {

// A socket that listens and never answers: every connection made to it waits in its backlog.
class ListeningSocket {
public:
    ListeningSocket() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 64) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
            std::abort();
        port_ = ntohs(addr.sin_port);
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~ListeningSocket() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// Connections made so far (taken from the backlog).
    int Connections() {
        while (true) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return taken_;
            close(client);
            ++taken_;
        }
    }

private:
    int fd_ = -1;
    int port_ = 0;
    int taken_ = 0;
};

struct SettingCase {
    const char* name;
    const char* set;  // the prefs command that sets it up ("" for none)
    bool connects;
};

class SendsNothing : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SendsNothing, AWholeGameAndTheWorldTableConnectOnlyWithTheSettingOn) {
    const SettingCase& c = GetParam();
    ScratchDir dir;
    ListeningSocket socket;
    const std::string store = dir / "record.db";
    const std::string bin = PI_BINARY;
    if (*c.set) {
        ASSERT_EQ(RunCommand(bin + " prefs set ONLINE_SCORES int " + c.set + " --store " + Quoted(store)).exit, 0);
    }
    const Ran game = RunCommand(bin + " --headless --mute --scene GameScene --bot --seconds 240 --seed 3 --store " +
                                Quoted(store) + " --online-server " + socket.url());
    ASSERT_EQ(game.exit, 0) << game.out;
    ASSERT_TRUE(std::filesystem::exists(dir / "replays/best.pireplay")) << "the game did not finish: " << game.out;
    {
        std::ofstream script(dir / "rank.txt");
        script << "tap btn_TabWorld\nwait 5\nprint txt_WorldStatus\nquit\n";
    }
    const Ran rank = RunCommand(bin + " --headless --mute --scene GameRank --store " + Quoted(store) + " --script " +
                                Quoted(dir / "rank.txt") + " --online-server " + socket.url());
    ASSERT_EQ(rank.exit, 0) << rank.out;
    // The world tab was open: it says the setting is off, or waits for the server's answer.
    EXPECT_NE(rank.out.find(c.connects ? "(Loading" : "(Online scores are off"), std::string::npos) << rank.out;
    // A connection the game opened has reached the backlog by the time the process is gone.
    if (c.connects) EXPECT_GE(socket.Connections(), 1);
    else EXPECT_EQ(socket.Connections(), 0);
    // Nothing is queued either while the setting is off.
    EXPECT_EQ(std::filesystem::exists(dir / "online"), c.connects);
}

INSTANTIATE_TEST_SUITE_P(Setting, SendsNothing,
                         ::testing::Values(SettingCase{"Absent", "", false}, SettingCase{"Off", "0", false},
                                           SettingCase{"On", "1", true}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace pi::test
