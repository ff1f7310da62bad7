#pragma once

#include <cstdint>
#include <memory>

#include "platform/net/transport.h"

namespace calcora {

// How a memory link mistreats unreliable traffic, from its seed: each message is lost with the
// drop chance, else held back for up to maxDelay polls of the receiver, so that a later one
// may overtake it. Reliable traffic arrives at the receiver's next poll, in order.
struct LinkTrouble {
    uint64_t seed = 1;
    float dropChance = 0.0f;
    int maxDelay = 0;
};

// Transports that carry bytes between Worlds in one process, as the tests' stand-in for the
// local network: hosts listen on a port number, clients connect to one. Ends made by one
// network share it; it lives while any of them does.
class MemoryNetwork {
  public:
    explicit MemoryNetwork(LinkTrouble trouble = {});
    ~MemoryNetwork();

    std::unique_ptr<Transport> Listen(uint16_t port);
    // The connection shows on both ends at their next polls; with no host on the port the
    // client learns it is disconnected.
    std::unique_ptr<Transport> Connect(uint16_t port);

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace calcora
