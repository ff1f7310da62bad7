#pragma once

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/net/net_reader.h"
#include "platform/net/net_writer.h"
#include "platform/net/transport.h"

namespace calcora {

class NetworkManager;

// A networked object: made on the server and copied to every client by type name, with one
// device holding authority over it. Its synchronized values flow from the server to the
// clients as a state record: the full state when a copy is made, then change updates that
// carry a change mask. A client changes a value of its own object on the server by a command.
class NetworkBehaviour : public Behaviour {
  public:
    uint32_t netId() const { return netId_; }
    // This device owns the object: the host its own, a client the one made for it.
    bool hasAuthority() const { return hasAuthority_; }
    bool isServer() const;
    bool isClientActive() const;

    // Writes the full state (initial) or a change update; false when the update has nothing
    // to send.
    virtual bool OnSerialize(NetWriter& writer, bool initialState) = 0;
    // Reads a state record from the server. False refuses it (the reader says why).
    virtual bool OnDeserialize(NetReader& reader, bool initialState) = 0;
    // A client's command on the server. False refuses it: an unknown identifier or an argument
    // that does not read (the reader says why).
    virtual bool OnCommand(uint32_t commandId, NetReader& reader) = 0;
    // The copy was made on a client from its full state.
    virtual void OnStartClient() {}

    uint32_t syncDirtyBits() const { return dirtyBits_; }
    void SetDirtyBit(uint32_t bits) { dirtyBits_ |= bits; }
    void ClearDirtyBits() { dirtyBits_ = 0; }

  protected:
    // What a client's command needs before it is sent: false, after writing "Command function
    // NAME called on server." to the error log, on a device whose client is not active.
    bool CommandAllowed(const char* name) const;
    // Sends a command of this object to the server, on channel 0.
    void SendCommand(uint32_t commandId, const NetWriter& argument,
                     Delivery delivery = Delivery::Reliable);

  private:
    friend class NetworkManager;
    uint32_t netId_ = 0;
    // On the server the connection that owns it, 0 for the host's own; on a client non-zero
    // for its own.
    uint32_t owner_ = 0;
    bool hasAuthority_ = false;
    uint32_t dirtyBits_ = 0;
};

}  // namespace calcora
