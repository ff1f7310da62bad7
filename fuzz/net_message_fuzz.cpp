// What another device sends is read by the networking layer's message reader, the networked
// player's state record and its command decoder. The first byte picks which one gets the rest.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/net/memory_transport.h"
#include "platform/net/net_message.h"
#include "platform/net/net_reader.h"
#include "platform/net/net_writer.h"
#include "platform/world.h"
#include "player/versus/player.h"
#include "scenes/player_content.h"
#include "scenes/versus_player_content.h"

namespace {

using namespace calcora;

World& TheWorld() {
    static std::unique_ptr<World> world = [] {
        auto w = std::make_unique<World>(QuietWorldOptions());
        w->log().SetCapture(false);
        RegisterPlayerContent(*w);
        RegisterVersusPlayer(*w);
        w->scenes().Register("Lobby", 0, [](World&) {});
        w->scenes().LoadScene("Lobby");
        w->Tick(0.02f);
        return w;
    }();
    return *world;
}

// The bytes as a message from a welcomed client to the host: whatever it is, the host goes on.
void AsClientMessage(std::span<const uint8_t> bytes) {
    World& world = TheWorld();
    MemoryNetwork network;
    world.network().StartHost(network.Listen(1));
    std::unique_ptr<Transport> raw = network.Connect(1);
    world.Tick(0.02f);
    NetWriter hello;
    hello.WriteByte(static_cast<uint8_t>(MessageKind::Hello));
    hello.WritePackedUInt32(kProtocolVersion);
    hello.WriteString("fuzz");
    raw->Send(1, kCommandChannel, Delivery::Reliable, hello.bytes());
    world.Tick(0.02f);
    raw->Send(1, kCommandChannel, Delivery::Reliable, bytes);
    world.Tick(0.02f);
    if (!world.network().isServer()) __builtin_trap();
    world.network().Stop();
    world.Tick(0.02f);
}

// The bytes as a change update, then as a command argument, on a player of no link: a record
// or argument that is refused changes nothing.
void AsRecordAndCommand(std::span<const uint8_t> bytes) {
    static Player* player = [] {
        return TheWorld().resources().Instantiate(kNetworkPlayerTemplate)->GetComponent<Player>();
    }();
    const std::string board = player->Board;
    const int32_t score = player->Score;
    NetReader record(bytes);
    if (!player->OnDeserialize(record, false) && (player->Board != board || player->Score != score))
        __builtin_trap();
    if (bytes.size() < 4) return;
    const uint32_t command = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
    const std::string before = player->Answer;
    NetReader argument(bytes.subspan(4));
    if (!player->OnCommand(command, argument) && player->Answer != before) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] & 1) {
        AsClientMessage(rest);
    } else {
        AsRecordAndCommand(rest);
    }
    return 0;
}
