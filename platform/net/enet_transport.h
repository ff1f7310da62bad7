#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/transport.h"

namespace calcora {

// How long a peer may stay silent before it counts as gone: a closed game, a crash or a pulled
// cable is noticed within this, well inside the five seconds a player would wait.
inline constexpr uint32_t kPeerTimeoutMs = 3000;

// UDP through ENet. A host binds the address and port given ("0.0.0.0" for every interface of
// a player's machine; tests use "127.0.0.1"); a client connects to one host. Null, with the
// reason in `error`, when the port cannot be bound or the address does not resolve.
std::unique_ptr<Transport> ListenEnet(const std::string& bindAddress, uint16_t port,
                                      std::string& error);
std::unique_ptr<Transport> ConnectEnet(const std::string& address, uint16_t port,
                                       std::string& error);

// The address by which other machines on the local network reach this one, for the host's
// screen; "127.0.0.1" when it has none.
std::string LocalNetworkAddress();

}  // namespace calcora
