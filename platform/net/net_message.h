#pragma once

#include <cstdint>

namespace calcora {

// Raised whenever a message changes its form: a device of another version is refused at the
// handshake instead of misreading what it is sent.
inline constexpr uint32_t kProtocolVersion = 1;

// The first byte of every message of the networking layer.
enum class MessageKind : uint8_t {
    Hello = 1,    // client: protocol version, player name
    Welcome = 2,  // server: the client's connection id, the host's player name
    Refuse = 3,   // server or client: why the connection ends
    Spawn = 4,    // server: network id, type name, whether the receiver owns it, full state
    Update = 5,   // server: network id, change update
    Command = 6,  // client: command id, the sender's own object's network id, argument
    Scene = 7,    // server: the scene every player loads
    Destroy = 8,  // server: network id
    Ready = 9,    // client: the scene it was told to load has run its first frame
};

// Everything, commands included, goes on channel 0: reliable messages in order, and among them
// the unreliable ones whose next message replaces them (a character's movement).
inline constexpr uint8_t kCommandChannel = 0;

}  // namespace calcora
