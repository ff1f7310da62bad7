#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace calcora {

// A peer of a transport, as the transport numbers it; 0 is never used.
using PeerId = uint32_t;

// Reliable traffic arrives once and in order on its channel; unreliable traffic may be lost,
// late or overtaken, and is for values the next one replaces.
enum class Delivery { Reliable, Unreliable };

struct TransportEvent {
    enum class Kind { Connected, Disconnected, Message };
    Kind kind = Kind::Message;
    PeerId peer = 0;
    uint8_t channel = 0;
    std::vector<uint8_t> data;
};

// The seam between the networking layer and what carries its bytes: UDP on the local network
// on the desktop, a pair of queues in tests, and on a phone the Bluetooth link. One transport
// is one end: a host that listens or a client with its one connection to the host. It is
// polled on the main thread between frames; nothing in it calls back.
class Transport {
  public:
    static constexpr uint8_t kChannels = 1;
    // No message a match needs comes near this; a bigger one is refused unread.
    static constexpr size_t kMaxMessage = 16 * 1024;

    virtual ~Transport() = default;
    // The next event, false when there is none now. Also does the transport's own sending.
    virtual bool Poll(TransportEvent& event) = 0;
    virtual void Send(PeerId peer, uint8_t channel, Delivery delivery,
                      std::span<const uint8_t> data) = 0;
    // Sends what is queued at once (before a disconnect or at the end of a frame).
    virtual void Flush() = 0;
    // Ends the connection; the reason goes with it where the transport can carry one.
    virtual void Disconnect(PeerId peer) = 0;
    // Where this end can be reached, for the host's screen ("192.168.1.20:7777").
    virtual std::string Describe() const = 0;
    // Bytes this end has put on its medium, headers and acknowledgements included, so far as
    // the transport knows them (the memory link: the messages alone).
    virtual uint64_t BytesOnWire() const = 0;
};

}  // namespace calcora
