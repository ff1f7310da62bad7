/*
 * Checks the in-process transport, whose simulated link can drop and delay messages by a seeded
 * pattern. A network hands out a listening end and connecting ends for a port number, and
 * everything that happens to an end, including loss of the connection, is learned by polling it.
 */
#include "platform/net/memory_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace calcora {
namespace {

// Polls an end to empty, as the layer does once a frame, and returns the messages' first bytes.
std::vector<int> Drain(Transport& end) {
    std::vector<int> got;
    TransportEvent event;
    while (end.Poll(event)) {
        // Other kinds of event are consumed silently; an empty message would make at(0) throw.
        if (event.kind == TransportEvent::Kind::Message) got.push_back(event.data.at(0));
    }
    return got;
}

TEST(MemoryTransport, ReliableTrafficArrivesWholeAndInOrderThroughTrouble) {
    MemoryNetwork network(LinkTrouble{.seed = 3, .dropChance = 0.5f, .maxDelay = 4});
    auto host = network.Listen(9);
    auto client = network.Connect(9);
    Drain(*host);
    Drain(*client);
    for (uint8_t i = 0; i < 100; ++i) {
        const uint8_t byte[] = {i};
        client->Send(1, 0, Delivery::Reliable, byte);
    }
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[i] = i;
    // One Drain must yield all 100, so neither the drop chance nor the delay may hold back or
    // reorder reliable messages.
    EXPECT_EQ(Drain(*host), expected);
}

TEST(MemoryTransport, UnreliableTrafficIsLostDelayedAndOvertakenFromItsSeed) {
    auto run = [](uint64_t seed) {
        MemoryNetwork network(LinkTrouble{.seed = seed, .dropChance = 0.3f, .maxDelay = 4});
        auto host = network.Listen(9);
        auto client = network.Connect(9);
        Drain(*host);
        std::vector<int> got;
        for (uint8_t i = 0; i < 100; ++i) {
            const uint8_t byte[] = {i};
            client->Send(1, 0, Delivery::Unreliable, byte);
            for (int m : Drain(*host)) got.push_back(m);  // one poll round a frame
        }
        // Eight further rounds exceed the maximum delay of 4, so messages still waiting after the
        // last send come out.
        for (int frame = 0; frame < 8; ++frame) {
            for (int m : Drain(*host)) got.push_back(m);
        }
        return got;
    };
    const std::vector<int> got = run(3);
    // A drop chance of 0.3 leaves about 70 of 100; the bounds allow for the spread around that.
    EXPECT_LT(got.size(), 90u);
    EXPECT_GT(got.size(), 50u);
    EXPECT_FALSE(std::is_sorted(got.begin(), got.end())) << "nothing was overtaken";
    // The same seed mistreats the traffic the same way.
    EXPECT_EQ(run(3), got);
}

TEST(MemoryTransport, AClientOfNoHostAndAClosedEndAreToldDisconnected) {
    MemoryNetwork network;
    auto lonely = network.Connect(1);
    TransportEvent event;
    // Connecting where nobody listens still returns an end, and the failure arrives as its first
    // event.
    ASSERT_TRUE(lonely->Poll(event));
    EXPECT_EQ(event.kind, TransportEvent::Kind::Disconnected);

    auto host = network.Listen(2);
    auto client = network.Connect(2);
    // Clears the events of the connection so that the next poll meets the disconnect.
    Drain(*host);
    client.reset();
    ASSERT_TRUE(host->Poll(event));
    EXPECT_EQ(event.kind, TransportEvent::Kind::Disconnected);
}

}  // namespace
}  // namespace calcora
