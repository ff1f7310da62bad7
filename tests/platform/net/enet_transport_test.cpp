/*
 * Runs two worlds against each other over real UDP sockets on loopback, and checks the errors for
 * addresses that cannot be used. The listener asks for port 0, so the system picks a free one, and
 * the tests read it back from Describe() before connecting. Traffic advances as RunUntil ticks the
 * worlds, so each network result is awaited, not expected at once.
 */
#include "platform/net/enet_transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/net/net_pair.h"

namespace calcora::net_test {
namespace {

uint16_t PortOf(const std::string& described) {
    return static_cast<uint16_t>(std::stoi(described.substr(described.rfind(':') + 1)));
}

// Frames at real time until the condition holds or two seconds pass.
bool RunUntil(World& a, World& b, const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        a.Tick(0.005f);
        b.Tick(0.005f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more so that the effect of the last tick still counts.
    return done();
}

TEST(EnetTransport, TwoWorldsPlayOverUdpOnLoopback) {
    std::unique_ptr<World> host = MakeNetWorld(1, "Ada");
    std::unique_ptr<World> client = MakeNetWorld(2, "Ben");
    std::string error;
    auto listening = ListenEnet("127.0.0.1", 0, error);
    ASSERT_TRUE(listening) << error;
    const uint16_t port = PortOf(listening->Describe());
    ASSERT_NE(port, 0);
    host->network().StartHost(std::move(listening));
    client->network().StartClient(ConnectEnet("127.0.0.1", port, error));
    ASSERT_TRUE(RunUntil(*host, *client, [&] { return client->network().isConnected(); }));
    // Being connected does not yet mean the client has its own object, so that is awaited
    // separately before the command is sent.
    ASSERT_TRUE(RunUntil(*host, *client, [&] { return NetPair::Own(*client) != nullptr; }));
    NetPair::Own(*client)->CmdSet(42);
    EXPECT_TRUE(RunUntil(*host, *client, [&] {
        Probe* copy = NetPair::Other(*host);
        return copy && copy->value == 42;
    }));
    // With a single remote client the count is 2, not 1.
    EXPECT_EQ(host->network().connectionCount(), 2);

    client.reset();  // a clean close is seen at once, a crash within the peer timeout
    // The client is gone, so the host fills both places and ticks twice a turn.
    EXPECT_TRUE(RunUntil(*host, *host, [&] { return host->network().peerLost(); }));
}

TEST(EnetTransport, ABusyPortOrABadAddressIsReported) {
    std::string error;
    auto first = ListenEnet("127.0.0.1", 0, error);
    ASSERT_TRUE(first);
    const uint16_t port = PortOf(first->Describe());
    // The first listener is still alive and holds the port, which makes the second attempt fail.
    EXPECT_FALSE(ListenEnet("127.0.0.1", port, error));
    EXPECT_EQ(error, "port " + std::to_string(port) + " is in use or cannot be opened");
    EXPECT_FALSE(ConnectEnet("not an address", port, error));
    EXPECT_EQ(error, "\"not an address\" is not an address");
}

}  // namespace
}  // namespace calcora::net_test
