/*
 * Carries messages over UDP by wrapping one ENet host in the Transport interface, with the same
 * class serving the listening and the connecting side. ListenEnet and ConnectEnet take a hold on
 * the ENet library, create the host and hand both to an EnetEnd, whose destructor gives them back.
 * Incoming data and connection changes surface through Poll, which turns ENet events into
 * TransportEvents under ids of its own. Send and Disconnect work on those ids, so a connection can
 * be used only once Poll has reported it.
 */
#include "platform/net/enet_transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <map>
#include <mutex>

namespace calcora {

namespace {

// ENet's start-up is process-wide; every transport holds it while it lives.
class EnetLibrary {
  public:
    // Counts the holders; the first one starts ENet. A failed start leaves the count at zero, so
    // it needs no Release and the next call tries again.
    static bool Acquire() {
        std::lock_guard lock(mutex());
        if (users() == 0 && enet_initialize() != 0) return false;
        ++users();
        return true;
    }
    // Pairs with one successful Acquire. The caller's host must be destroyed first, as the last
    // release shuts ENet down.
    static void Release() {
        std::lock_guard lock(mutex());
        if (--users() == 0) enet_deinitialize();
    }

  private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static int& users() {
        static int n = 0;
        return n;
    }
};

std::string AddressText(const ENetAddress& address) {
    char host[64] = {};
    enet_address_get_host_ip(&address, host, sizeof host);
    return std::string(host) + ":" + std::to_string(address.port);
}

class EnetEnd final : public Transport {
  public:
    explicit EnetEnd(ENetHost* host) : host_(host) {}
    // Peers get an immediate notice that waits for no acknowledgement. The library hold goes last,
    // because ENet must still be running while the host is destroyed.
    ~EnetEnd() override {
        for (auto& [id, peer] : peers_) enet_peer_disconnect_now(peer, 0);
        enet_host_flush(host_);
        enet_host_destroy(host_);
        EnetLibrary::Release();
    }

    // Gives at most one event a call and does not wait for one (the timeout is 0), so callers
    // repeat it until it returns false. Servicing the host here also sends queued packets and
    // notices timeouts.
    bool Poll(TransportEvent& out) override {
        ENetEvent event;
        while (enet_host_service(host_, &event, 0) > 0) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    const PeerId id = nextPeer_++;
                    // The pointer field holds the id itself, not an address; IdOf reads it back
                    // when later events name only the ENet peer.
                    event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                    // ENet may drop the peer after 1500 ms without an acknowledgement once its
                    // retries run out, and does so at 3000 ms regardless. The 0 keeps ENet's
                    // default retry limit.
                    enet_peer_timeout(event.peer, 0, kPeerTimeoutMs / 2, kPeerTimeoutMs);
                    peers_[id] = event.peer;
                    out = {TransportEvent::Kind::Connected, id, 0, {}};
                    return true;
                }
                case ENET_EVENT_TYPE_DISCONNECT: {
                    const PeerId id = IdOf(event.peer);
                    peers_.erase(id);
                    event.peer->data = nullptr;
                    // Disconnect leaves a zero id behind: the caller ended that link itself, so no
                    // event is due.
                    if (id == 0) continue;
                    out = {TransportEvent::Kind::Disconnected, id, 0, {}};
                    return true;
                }
                case ENET_EVENT_TYPE_RECEIVE: {
                    const PeerId id = IdOf(event.peer);
                    ENetPacket* packet = event.packet;
                    // An oversized message is dropped unread and told to the layer as empty,
                    // which it refuses.
                    std::vector<uint8_t> data;
                    if (packet->dataLength <= kMaxMessage) {
                        data.assign(packet->data, packet->data + packet->dataLength);
                    }
                    enet_packet_destroy(packet);
                    // Late data from a peer already let go is dropped, but only after the packet
                    // is destroyed, since a received packet belongs to the receiver.
                    if (id == 0) continue;
                    out = {TransportEvent::Kind::Message, id, event.channelID, std::move(data)};
                    return true;
                }
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
        return false;
    }

    void Send(PeerId peer, uint8_t channel, Delivery delivery,
              std::span<const uint8_t> data) override {
        auto it = peers_.find(peer);
        if (it == peers_.end() || channel >= kChannels) return;
        // Without the fragment flag, ENet would send an unreliable message too big for one
        // datagram as reliable fragments.
        const enet_uint32 flags = delivery == Delivery::Reliable
                                      ? ENET_PACKET_FLAG_RELIABLE
                                      : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
        ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
        // ENet takes the packet over only when the send succeeds; otherwise it must be freed here.
        if (enet_peer_send(it->second, channel, packet) != 0) enet_packet_destroy(packet);
    }

    void Flush() override { enet_host_flush(host_); }

    void Disconnect(PeerId peer) override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        // What was queued for it (a refusal's reason) still goes out first.
        enet_peer_disconnect_later(it->second, 0);
        // Clearing the id makes Poll swallow the disconnect event that ENet raises later for this
        // peer.
        it->second->data = nullptr;
        peers_.erase(it);
        enet_host_flush(host_);
    }

    std::string Describe() const override { return AddressText(host_->address); }
    // ENet's own count leaves out the IPv4 and UDP headers of each datagram.
    uint64_t BytesOnWire() const override {
        // An IPv4 header of 20 bytes and a UDP header of 8: 10 datagrams holding 500 bytes in
        // total count as 780.
        constexpr uint64_t kIpAndUdpHeaders = 28;
        return host_->totalSentData + kIpAndUdpHeaders * host_->totalSentPackets;
    }

  private:
    static PeerId IdOf(ENetPeer* peer) {
        return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data));
    }

    ENetHost* host_;
    std::map<PeerId, ENetPeer*> peers_;
    // Counts up from 1, since 0 means no peer, and does not follow ENet's reusable slots, so an
    // old id does not name the next device in the same slot.
    PeerId nextPeer_ = 1;
};

}  // namespace

std::unique_ptr<Transport> ListenEnet(const std::string& bindAddress, uint16_t port,
                                      std::string& error) {
    if (!EnetLibrary::Acquire()) {
        error = "the network could not be started";
        return nullptr;
    }
    ENetAddress address{};
    address.port = port;
    // From here on each failure must give back the hold taken above, until EnetEnd owns it.
    if (enet_address_set_host_ip(&address, bindAddress.c_str()) != 0) {
        EnetLibrary::Release();
        error = "\"" + bindAddress + "\" is not an address";
        return nullptr;
    }
    // Room for one more than a match holds, so that a third device is told it is refused
    // instead of timing out.
    ENetHost* host = enet_host_create(&address, 3, Transport::kChannels, 0, 0);
    if (!host) {
        EnetLibrary::Release();
        error = "port " + std::to_string(port) + " is in use or cannot be opened";
        return nullptr;
    }
    return std::make_unique<EnetEnd>(host);
}

std::unique_ptr<Transport> ConnectEnet(const std::string& address, uint16_t port,
                                       std::string& error) {
    if (!EnetLibrary::Acquire()) {
        error = "the network could not be started";
        return nullptr;
    }
    ENetAddress target{};
    target.port = port;
    // Names are not looked up: a player types the address the host's screen shows.
    if (enet_address_set_host_ip(&target, address.c_str()) != 0) {
        EnetLibrary::Release();
        error = "\"" + address + "\" is not an address";
        return nullptr;
    }
    // With no bind address the system picks the local port; the one slot is for the host being
    // joined.
    ENetHost* host = enet_host_create(nullptr, 1, Transport::kChannels, 0, 0);
    if (!host) {
        EnetLibrary::Release();
        error = "the network could not be started";
        return nullptr;
    }
    ENetPeer* peer = enet_host_connect(host, &target, Transport::kChannels, 0);
    if (!peer) {
        enet_host_destroy(host);
        EnetLibrary::Release();
        error = "could not reach " + address;
        return nullptr;
    }
    // Set before any answer comes, so the attempt itself is held to the same limits as a live
    // link.
    enet_peer_timeout(peer, 0, kPeerTimeoutMs / 2, kPeerTimeoutMs);
    return std::make_unique<EnetEnd>(host);
}

std::string LocalNetworkAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "127.0.0.1";
    std::string found = "127.0.0.1";
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        // The first IPv4 address outside 127.x wins, so with several networks the system's listing
        // order decides.
        if (std::string(text).starts_with("127.")) continue;
        found = text;
        break;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace calcora
