/*
 * Gives the networking tests two Worlds joined in memory, and a bare peer for traffic that a World
 * would not produce. MakeNetWorld registers the scenes and the player type on a World; NetPair
 * starts one World as host and one as client and ticks them in turn, so a test steps through
 * handshake, spawning and replication by counting frames. Probe makes the result visible: a
 * command carries a number to the server, and a dirty bit carries it out again to the copies.
 * RawPeer collects what arrives and sends hand-built bytes such as those from Hello.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/memory_transport.h"
#include "platform/net/net_message.h"
#include "platform/net/network_behaviour.h"
#include "platform/world.h"

namespace calcora::net_test {

inline constexpr uint16_t kPort = 7777;
inline constexpr uint32_t kCmdSet = 0x1234abcd;

// The smallest networked object: one synchronized number (change bit 1) and a command that
// sets it.
class Probe : public NetworkBehaviour {
  public:
    int32_t value = 0;
    int updates = 0;
    std::string sceneAtLastUpdate;

    void SetValue(int32_t v) {
        // Setting an equal value leaves the dirty bit alone, so setting 7 twice marks one change.
        if (v == value) return;
        value = v;
        SetDirtyBit(1);
    }
    // Ends in one of three ways: refused with nothing changed, applied at once on the server, or
    // sent as a command. On a client the local value stays as it was until the server's update
    // arrives.
    void CmdSet(int32_t v) {
        if (!CommandAllowed("CmdSet")) return;
        if (isServer()) return SetValue(v);
        NetWriter argument;
        argument.WritePackedInt32(v);
        SendCommand(kCmdSet, argument);
    }
    // The initial state is the bare value; a later one is the mask, then the value if bit 1 is
    // set. OnDeserialize must read this same layout.
    bool OnSerialize(NetWriter& writer, bool initialState) override {
        if (initialState) {
            writer.WritePackedInt32(value);
            return true;
        }
        writer.WritePackedUInt32(syncDirtyBits());
        if (syncDirtyBits() & 1) writer.WritePackedInt32(value);
        return syncDirtyBits() != 0;
    }
    bool OnDeserialize(NetReader& reader, bool initialState) override {
        // The initial state carries no mask, so bit 1 is assumed in order to read the value.
        const uint32_t mask = initialState ? 1 : reader.ReadPackedUInt32();
        if (mask & 1) value = reader.ReadPackedInt32();
        ++updates;
        sceneAtLastUpdate = world().scenes().GetActiveScene().name;
        return reader.ok();
    }
    bool OnCommand(uint32_t commandId, NetReader& reader) override {
        if (commandId != kCmdSet) {
            reader.Fail("unknown command");
            return false;
        }
        const int32_t v = reader.ReadPackedInt32();
        // Checked before the value is used, so a command with leftover bytes changes nothing.
        if (!reader.Finish()) return false;
        SetValue(v);
        return true;
    }
};

inline std::unique_ptr<World> MakeNetWorld(uint64_t seed, const std::string& name) {
    auto world = std::make_unique<World>(QuietWorldOptions(seed));
    for (const char* scene : {"Lobby", "Arena"}) {
        world->scenes().Register(scene, world->scenes().sceneCountInBuildSettings(), [](World&) {});
    }
    world->scenes().LoadScene("Lobby");
    world->Tick(0.02f);
    world->network().playerName = name;
    world->network().RegisterType("Player", [](World& w) {
        GameObject* object = w.CreateObject("Player");
        // Lets the player outlive a scene change, which the scene tests rely on.
        w.DontDestroyOnLoad(object);
        return object->AddComponent<Probe>();
    });
    return world;
}

// A host and a client World over one memory network.
struct NetPair {
    explicit NetPair(LinkTrouble trouble = {}) : network(trouble) {
        host = MakeNetWorld(1, "Ada");
        client = MakeNetWorld(2, "Ben");
    }
    void Connect() {
        host->network().StartHost(network.Listen(kPort));
        client->network().StartClient(network.Connect(kPort));
        Frames(4);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The host ticks before the client, and a World that a test has reset is skipped.
            if (host) host->Tick(0.02f);
            if (client) client->Tick(0.02f);
        }
    }
    static Probe* Own(World& world) {
        for (Probe* p : world.FindObjectsOfType<Probe>()) {
            if (p->hasAuthority()) return p;
        }
        return nullptr;
    }
    static Probe* Other(World& world) {
        for (Probe* p : world.FindObjectsOfType<Probe>()) {
            if (!p->hasAuthority()) return p;
        }
        return nullptr;
    }

    // Declared before the Worlds so that it is destroyed after them.
    MemoryNetwork network;
    std::unique_ptr<World> host;
    std::unique_ptr<World> client;
};

// A peer that speaks raw bytes, for messages no well-behaved device would send.
struct RawPeer {
    explicit RawPeer(std::unique_ptr<Transport> end) : transport(std::move(end)) {}
    std::unique_ptr<Transport> transport;
    std::vector<TransportEvent> got;

    void Pump() {
        TransportEvent event;
        while (transport->Poll(event)) got.push_back(event);
    }
    void Send(std::vector<uint8_t> bytes, PeerId peer = 1) {
        transport->Send(peer, kCommandChannel, Delivery::Reliable, bytes);
    }
    bool Disconnected() const {
        for (const TransportEvent& e : got) {
            if (e.kind == TransportEvent::Kind::Disconnected) return true;
        }
        return false;
    }
    // The reason of the refusal it was sent, empty when none came.
    std::string RefusedFor() const {
        for (const TransportEvent& e : got) {
            if (e.kind != TransportEvent::Kind::Message || e.data.empty() ||
                e.data[0] != static_cast<uint8_t>(MessageKind::Refuse))
                continue;
            // Steps over the kind byte to reach the reason.
            NetReader reader(std::span<const uint8_t>(e.data).subspan(1));
            return reader.ReadString();
        }
        return {};
    }
};

inline std::vector<uint8_t> Hello(uint32_t version, const std::string& name = "Raw") {
    NetWriter writer;
    writer.WriteByte(static_cast<uint8_t>(MessageKind::Hello));
    writer.WritePackedUInt32(version);
    writer.WriteString(name);
    return writer.Take();
}

}  // namespace calcora::net_test
