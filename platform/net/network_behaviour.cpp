/*
 * Forwards role questions and commands from a networked object to its world's network manager.
 */
#include "platform/net/network_behaviour.h"

#include <string>

#include "platform/world.h"

namespace calcora {

bool NetworkBehaviour::isServer() const {
    return world().network().isServer();
}

bool NetworkBehaviour::isClientActive() const {
    return world().network().isClientActive();
}

// Passes on a host too, if its client is active. SendCommand does not repeat this test, so callers
// must make it first.
bool NetworkBehaviour::CommandAllowed(const char* name) const {
    if (isClientActive()) return true;
    world().log().Error(std::string("Command function ") + name + " called on server.");
    return false;
}

void NetworkBehaviour::SendCommand(uint32_t commandId, const NetWriter& argument,
                                   Delivery delivery) {
    world().network().SendCommand(*this, commandId, argument, delivery);
}

}  // namespace calcora
