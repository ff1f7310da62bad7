/*
 * Runs the network manager through whole matches and checks what each device ends up holding. The
 * first tests join a real host and client and follow values, scene changes and lost peers. The
 * later ones put a RawPeer in place of one side, finish the handshake where the case needs it,
 * send bytes that must be refused, and read the reason back from the Refuse message. Results take
 * a few frames to cross, so each step is followed by a count of frames, and a RawPeer must be
 * pumped before it is asked what it received.
 */
#include "platform/net/network_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/net_pair.h"

namespace calcora::net_test {
namespace {

TEST(NetworkManager, AHostAndAClientEachHoldTheirOwnObjectAndACopyOfTheOther) {
    NetPair pair;
    pair.Connect();
    NetworkManager& host = pair.host->network();
    NetworkManager& client = pair.client->network();
    EXPECT_TRUE(host.isServer());
    EXPECT_TRUE(host.isClientActive());
    EXPECT_FALSE(client.isServer());
    EXPECT_TRUE(client.isClientActive());
    EXPECT_TRUE(host.isConnected());
    EXPECT_TRUE(client.isConnected());
    // The host counts its own player as a connection, hence 2 with one client joined and 1 once
    // that client is gone. A client counts none.
    EXPECT_EQ(host.connectionCount(), 2);
    EXPECT_EQ(client.connectionCount(), 0);
    EXPECT_EQ(host.peerName(), "Ben");
    EXPECT_EQ(client.peerName(), "Ada");
    for (World* world : {pair.host.get(), pair.client.get()}) {
        ASSERT_EQ(world->FindObjectsOfType<Probe>().size(), 2u);
        ASSERT_TRUE(NetPair::Own(*world));
        ASSERT_TRUE(NetPair::Other(*world));
    }
    // The same object has the same id on both devices.
    EXPECT_EQ(NetPair::Own(*pair.host)->netId(), NetPair::Other(*pair.client)->netId());
    EXPECT_EQ(NetPair::Own(*pair.client)->netId(), NetPair::Other(*pair.host)->netId());
}

// Sends one value in each direction. The host's 7 takes the direct path in CmdSet and reaches the
// client as an update; the client's -10 has to travel to the server first.
TEST(NetworkManager, ValuesFlowFromTheServerAndAClientChangesItsOwnByCommand) {
    NetPair pair;
    pair.Connect();
    NetPair::Own(*pair.host)->CmdSet(7);  // the host sets its own directly
    NetPair::Own(*pair.client)->CmdSet(-10);
    pair.Frames(3);
    EXPECT_EQ(NetPair::Other(*pair.client)->value, 7);
    EXPECT_EQ(NetPair::Other(*pair.host)->value, -10);
    // The server publishes the client's object back to it.
    EXPECT_EQ(NetPair::Own(*pair.client)->value, -10);
}

TEST(NetworkManager, ACommandWithNoActiveClientIsLoggedAndGoesNowhere) {
    std::unique_ptr<World> world = MakeNetWorld(3, "Solo");
    Probe* probe = world->CreateObject("Loose")->AddComponent<Probe>();
    // This World was started neither as host nor as client, so CommandAllowed turns the call down
    // before the value is set or anything is sent.
    probe->CmdSet(4);
    EXPECT_TRUE(world->log().Contains("Command function CmdSet called on server."));
    EXPECT_EQ(probe->value, 0);
}

TEST(NetworkManager, TheServerMovesEveryPlayerToAScene) {
    NetPair pair;
    pair.Connect();
    pair.host->network().ServerChangeScene("Arena");
    pair.Frames(3);
    EXPECT_EQ(pair.host->scenes().GetActiveScene().name, "Arena");
    EXPECT_EQ(pair.client->scenes().GetActiveScene().name, "Arena");
    // Networked objects outlive the load.
    EXPECT_EQ(pair.client->FindObjectsOfType<Probe>().size(), 2u);
}

TEST(NetworkManager, ChangesMadeAsTheSceneChangesWaitForTheClientToRunTheNewScene) {
    NetPair pair;
    pair.Connect();
    pair.host->network().ServerChangeScene("Arena");
    NetPair::Own(*pair.host)->CmdSet(9);  // made in the same frame as the switch
    pair.Frames(1);
    // The reference is still used after the scene load, which works because the player objects are
    // kept across loads.
    Probe& copy = *NetPair::Other(*pair.client);
    // One frame is enough for the host to switch but not for the client to report the new scene,
    // so the 9 must still be held back. If it came early, the message names the scene that
    // OnDeserialize recorded.
    EXPECT_EQ(copy.value, 0) << "arrived while the client still showed " << copy.sceneAtLastUpdate;
    pair.Frames(3);
    EXPECT_EQ(copy.value, 9);
    // The value alone would not show when it arrived; the scene noted at the last update proves
    // that it came after the switch.
    EXPECT_EQ(copy.sceneAtLastUpdate, "Arena");
}

TEST(NetworkManager, AVanishedClientIsNoticedAndItsObjectGoes) {
    NetPair pair;
    pair.Connect();
    // Destroys the World without any call to leave the match. The memory network lives on in the
    // pair, so the host can still learn that its peer is gone.
    pair.client.reset();  // the game closed, the cable pulled
    pair.Frames(2);
    NetworkManager& host = pair.host->network();
    EXPECT_TRUE(host.peerLost());
    EXPECT_EQ(host.notice(), "The other player has left the match.");
    EXPECT_EQ(host.connectionCount(), 1);
    // The client's object is removed from the host, leaving the host's own.
    EXPECT_EQ(pair.host->FindObjectsOfType<Probe>().size(), 1u);
}

TEST(NetworkManager, AVanishedHostIsNoticedByTheClient) {
    NetPair pair;
    pair.Connect();
    pair.host.reset();
    pair.Frames(2);
    NetworkManager& client = pair.client->network();
    EXPECT_TRUE(client.peerLost());
    // Without its host the client has no match to continue, so it stops being active. The host in
    // the test before keeps its own connection.
    EXPECT_FALSE(client.isClientActive());
    EXPECT_EQ(client.notice(), "The other player has left the match.");
}

TEST(NetworkManager, AThirdDeviceIsRefusedAndTheMatchGoesOn) {
    NetPair pair;
    pair.Connect();
    // The third World is not part of the pair, so it has to be ticked by hand after each frame of
    // the other two.
    std::unique_ptr<World> third = MakeNetWorld(3, "Cy");
    third->network().StartClient(pair.network.Connect(kPort));
    for (int i = 0; i < 4; ++i) {
        pair.Frames(1);
        third->Tick(0.02f);
    }
    EXPECT_FALSE(third->network().isClientActive());
    EXPECT_EQ(third->network().notice(),
              "The host refused this device: the match is full: two devices already play.");
    EXPECT_EQ(pair.host->network().connectionCount(), 2);
    EXPECT_TRUE(pair.host->log().CountContaining("refused peer") == 1);
    // Turning away a third device must not look like losing the second one, so the match keeps
    // both connections and shows no lost peer.
    EXPECT_FALSE(pair.host->network().peerLost());
}

TEST(NetworkManager, ADeviceOfAnotherVersionIsRefusedWithAClearMessageOnBothSides) {
    NetPair pair;
    pair.host->network().StartHost(pair.network.Listen(kPort));
    RawPeer raw{pair.network.Connect(kPort)};
    pair.Frames(1);
    // One above the host's version is enough to be refused. The expected texts below spell out 2
    // and 1, so they have to change together with kProtocolVersion.
    raw.Send(Hello(kProtocolVersion + 1));
    pair.Frames(2);
    raw.Pump();
    EXPECT_EQ(raw.RefusedFor(),
              "this device speaks version 2, the host version 1; update the game on both devices");
    EXPECT_TRUE(raw.Disconnected());
    EXPECT_EQ(pair.host->network().notice(),
              "A device of another version (2) was refused: this game speaks version 1.");
}

TEST(NetworkManager, AClientShowsWhyTheHostRefusedIt) {
    NetPair pair;
    // The roles are swapped here: the raw peer listens as the host, and the World under test
    // connects to it.
    RawPeer host{pair.network.Listen(kPort)};
    pair.client->network().StartClient(pair.network.Connect(kPort));
    pair.Frames(1);
    host.Pump();
    NetWriter refuse;
    refuse.WriteByte(static_cast<uint8_t>(MessageKind::Refuse));
    refuse.WriteString("this device speaks version 1, the host version 2");
    host.Send(refuse.Take());
    pair.Frames(1);
    // The client wraps the reason it was sent in its own sentence and adds the full stop.
    EXPECT_EQ(pair.client->network().notice(),
              "The host refused this device: this device speaks version 1, the host version 2.");
    EXPECT_FALSE(pair.client->network().isClientActive());
}

TEST(NetworkManager, ASilentDeviceIsDroppedAfterFiveSeconds) {
    NetPair pair;
    pair.host->network().StartHost(pair.network.Listen(kPort));
    RawPeer raw{pair.network.Connect(kPort)};
    // 240 frames of 0.02 s make 4.8 s, just under the limit; the 20 frames below bring it to 5.2
    // s, just over. The limit is measured in ticked time, so the test does not have to wait.
    pair.Frames(240);  // 4.8 s
    raw.Pump();
    EXPECT_FALSE(raw.Disconnected());
    pair.Frames(20);
    raw.Pump();
    EXPECT_EQ(raw.RefusedFor(), "no handshake within 5 seconds");
}

// Builds a command message as kind, command id, object id and argument. The argument is passed as
// raw bytes so that a case can make it too short or too long.
std::vector<uint8_t> Command(uint32_t commandId, uint32_t netId, std::vector<uint8_t> argument) {
    NetWriter writer;
    writer.WriteByte(static_cast<uint8_t>(MessageKind::Command));
    writer.WritePackedUInt32(commandId);
    writer.WritePackedUInt32(netId);
    writer.WriteBytes(argument);
    return writer.Take();
}

// What a client may send that the host refuses: the peer is dropped with the reason and the
// host plays on.
TEST(NetworkManager, TheHostRefusesBadMessagesDropsTheSenderAndGoesOn) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The host's own object is 1; the raw client's is 2.
    const std::vector<Case> cases = {
        {"a command for an object it does not own", Command(kCmdSet, 1, {0x05}),
         "for object 1, which it does not own"},
        {"a command for no object", Command(kCmdSet, 99, {0x05}), "which does not exist"},
        {"an unknown command", Command(0xdeadbeef, 2, {0x05}), "unknown command"},
        {"a command cut after its kind",
         {static_cast<uint8_t>(MessageKind::Command)},
         "past the end"},
        {"a command with an argument that runs out", Command(kCmdSet, 2, {0x80}), "past the end"},
        {"a command with bytes left over", Command(kCmdSet, 2, {0x05, 0x06}), "follow the end"},
        {"an empty message", {}, "empty or oversized"},
        {"a message over 16 KiB", std::vector<uint8_t>(Transport::kMaxMessage + 1, 0x06),
         "empty or oversized"},
        {"a message kind no client sends", {42}, "which a client never sends"},
        {"a second handshake", Hello(kProtocolVersion), "a second handshake"},
    };
    // Each case gets a fresh pair, since a refusal ends the raw peer's connection and leaves a log
    // line that is counted.
    for (const Case& c : cases) {
        NetPair pair;
        pair.host->network().StartHost(pair.network.Listen(kPort));
        RawPeer raw{pair.network.Connect(kPort)};
        pair.Frames(1);
        raw.Send(Hello(kProtocolVersion));
        pair.Frames(1);
        // Proves that the handshake went through, so the refusal that follows is caused by the
        // case's own bytes.
        ASSERT_EQ(pair.host->network().connectionCount(), 2) << c.what;
        raw.Send(c.bytes);
        pair.Frames(2);
        raw.Pump();
        EXPECT_NE(raw.RefusedFor().find(c.reason), std::string::npos)
            << c.what << ": " << raw.RefusedFor();
        EXPECT_TRUE(raw.Disconnected()) << c.what;
        EXPECT_EQ(pair.host->log().CountContaining("Network: refused peer"), 1) << c.what;
        EXPECT_EQ(pair.host->network().connectionCount(), 1) << c.what;
        // The first case aims at the host's own object, so a value other than 0 would mean that a
        // refused command was still carried out.
        EXPECT_EQ(NetPair::Own(*pair.host)->value, 0) << c.what;
        // The game goes on, and hosts the next device.
        std::unique_ptr<World> next = MakeNetWorld(4, "Next");
        // A new device can join only if the dropped peer's place was given up; otherwise it would
        // be refused because the match is full.
        next->network().StartClient(pair.network.Connect(kPort));
        for (int i = 0; i < 3; ++i) {
            pair.Frames(1);
            next->Tick(0.02f);
        }
        EXPECT_TRUE(next->network().isConnected()) << c.what;
    }
}

// What a host may send that a client refuses: it leaves the match and says why.
TEST(NetworkManager, AClientLeavesAHostThatSendsBadMessages) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // An update for object 77, which was never spawned on the client. The id must be rejected
    // before the missing value matters.
    NetWriter update;
    update.WriteByte(static_cast<uint8_t>(MessageKind::Update));
    update.WritePackedUInt32(77);
    update.WritePackedUInt32(1);
    // Names a type that MakeNetWorld does not register; it registers "Player" alone.
    NetWriter spawn;
    spawn.WriteByte(static_cast<uint8_t>(MessageKind::Spawn));
    spawn.WritePackedUInt32(5);
    spawn.WriteString("Dragon");
    spawn.WriteBool(false);
    // MakeNetWorld registers "Lobby" and "Arena", so this scene cannot be found.
    NetWriter scene;
    scene.WriteByte(static_cast<uint8_t>(MessageKind::Scene));
    scene.WriteString("Nowhere");
    const std::vector<Case> cases = {
        {"an update for no object", update.Take(), "an update for object 77"},
        {"an object of a type never registered", spawn.Take(), "unknown type Dragon"},
        {"an unknown scene", scene.Take(), "an unknown scene \"Nowhere\""},
        {"a command sent to a client", Command(kCmdSet, 1, {0x01}), "which a host never sends"},
    };
    for (const Case& c : cases) {
        NetPair pair;
        RawPeer host{pair.network.Listen(kPort)};
        pair.client->network().StartClient(pair.network.Connect(kPort));
        pair.Frames(1);
        // Answers the client's handshake by hand. Without a welcome the client would not count as
        // connected, and the case would test the handshake instead.
        NetWriter welcome;
        welcome.WriteByte(static_cast<uint8_t>(MessageKind::Welcome));
        welcome.WritePackedUInt32(1);
        welcome.WriteString("Raw");
        host.Send(welcome.Take());
        pair.Frames(1);
        ASSERT_TRUE(pair.client->network().isConnected()) << c.what;
        host.Send(c.bytes);
        pair.Frames(1);
        // Refusals go both ways: the client sends its reason to the host before it leaves, and the
        // raw host reads it here.
        host.Pump();
        EXPECT_NE(host.RefusedFor().find(c.reason), std::string::npos)
            << c.what << ": " << host.RefusedFor();
        EXPECT_FALSE(pair.client->network().isClientActive()) << c.what;
        EXPECT_EQ(pair.client->log().CountContaining("refused the host's message"), 1) << c.what;
        pair.Frames(1);  // the client's World goes on
    }
}

}  // namespace
}  // namespace calcora::net_test
