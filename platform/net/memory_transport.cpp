/*
 * Passes messages between transports in one process by putting them straight into the receiver's
 * inbox. Listen and Connect create MemoryEnds that share one State, and Join ties two of them
 * together. Time is counted in each receiver's own poll rounds, which decide when a delayed
 * message is due. Ends call into each other directly and nothing locks, so all ends of a network
 * must be used from one thread.
 */
#include "platform/net/memory_transport.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <string>

namespace calcora {

namespace {

struct Pending {
    long due;  // the receiver's poll round from which it may arrive
    uint64_t order;
    TransportEvent event;
};

class MemoryEnd;

}  // namespace

struct MemoryNetwork::State {
    LinkTrouble trouble;
    std::mt19937_64 random;
    // One count for the whole network, raised by each delivery, which settles the order of
    // messages due in the same round.
    uint64_t nextOrder = 1;
    // Not owned: an end takes its own entries out when it is destroyed.
    std::map<uint16_t, MemoryEnd*> listeners;
};

namespace {

class MemoryEnd final : public Transport {
  public:
    MemoryEnd(std::shared_ptr<MemoryNetwork::State> state, std::string name)
        : state_(std::move(state)), name_(std::move(name)) {}

    ~MemoryEnd() override {
        // Lost makes the far end forget its pointer to this one, which would otherwise dangle, and
        // queues a Disconnected event there.
        for (auto& [peer, link] : links_) {
            if (link.other) link.other->Lost(link.otherPeer);
        }
        // Searched by pointer, as an end does not know its port; a port taken over by a newer
        // listener is left alone.
        for (auto it = state_->listeners.begin(); it != state_->listeners.end();) {
            it = it->second == this ? state_->listeners.erase(it) : std::next(it);
        }
    }

    // A round ends when nothing more is due and Poll returns false. With an otherwise empty inbox,
    // a message sent in round 0 with delay 2 is passed over by two polls and returned by the
    // third.
    bool Poll(TransportEvent& event) override {
        auto ready = std::find_if(inbox_.begin(), inbox_.end(),
                                  [&](const Pending& p) { return p.due <= round_; });
        if (ready == inbox_.end()) {
            ++round_;
            return false;
        }
        event = std::move(ready->event);
        inbox_.erase(ready);
        return true;
    }

    void Send(PeerId peer, uint8_t channel, Delivery delivery,
              std::span<const uint8_t> data) override {
        auto it = links_.find(peer);
        if (it == links_.end() || !it->second.other) return;
        long delay = 0;
        // All ends draw from one generator, so a seed repeats a run only if the sends come in the
        // same order. A dropped message draws no delay and is not counted in sent_.
        if (delivery == Delivery::Unreliable) {
            std::uniform_real_distribution<float> chance(0.0f, 1.0f);
            if (chance(state_->random) < state_->trouble.dropChance) return;
            std::uniform_int_distribution<int> late(0, std::max(0, state_->trouble.maxDelay));
            delay = late(state_->random);
        }
        sent_ += data.size();
        TransportEvent event{TransportEvent::Kind::Message, it->second.otherPeer, channel,
                             std::vector<uint8_t>(data.begin(), data.end())};
        it->second.other->Deliver(std::move(event), delay);
    }

    void Flush() override {}

    void Disconnect(PeerId peer) override {
        auto it = links_.find(peer);
        if (it == links_.end()) return;
        if (it->second.other) it->second.other->Lost(it->second.otherPeer);
        links_.erase(it);
    }

    std::string Describe() const override { return name_; }
    uint64_t BytesOnWire() const override { return sent_; }

    // The link's two ends, each knowing the other.
    static void Join(MemoryEnd& host, MemoryEnd& client) {
        // Each end numbers its links itself: a host's second client is 2 there, while that client
        // knows the host as 1.
        const PeerId onHost = host.nextPeer_++;
        const PeerId onClient = client.nextPeer_++;
        host.links_[onHost] = {&client, onClient};
        client.links_[onClient] = {&host, onHost};
        host.Deliver({TransportEvent::Kind::Connected, onHost, 0, {}}, 0);
        client.Deliver({TransportEvent::Kind::Connected, onClient, 0, {}}, 0);
    }

    // No link exists, so 1 is merely the id the first one would have had.
    void Refused() { Deliver({TransportEvent::Kind::Disconnected, 1, 0, {}}, 0); }

  private:
    struct Link {
        MemoryEnd* other = nullptr;
        PeerId otherPeer = 0;
    };

    // In round 4 a message with delay 3 is due in round 7; one sent after it with delay 0 is due
    // at once and overtakes it.
    void Deliver(TransportEvent event, long delay) {
        // Messages the same round keep their sending order unless a delay moves them.
        inbox_.push_back({round_ + delay, state_->nextOrder++, std::move(event)});
        std::stable_sort(inbox_.begin(), inbox_.end(), [](const Pending& a, const Pending& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
    }

    // An unknown id is ignored, so a link that has already ended raises no second event.
    void Lost(PeerId peer) {
        auto it = links_.find(peer);
        if (it == links_.end()) return;
        links_.erase(it);
        Deliver({TransportEvent::Kind::Disconnected, peer, 0, {}}, 0);
    }

    std::shared_ptr<MemoryNetwork::State> state_;
    std::string name_;
    std::map<PeerId, Link> links_;
    PeerId nextPeer_ = 1;
    std::deque<Pending> inbox_;
    long round_ = 0;
    uint64_t sent_ = 0;
};

}  // namespace

MemoryNetwork::MemoryNetwork(LinkTrouble trouble) : state_(std::make_shared<State>()) {
    state_->trouble = trouble;
    state_->random.seed(trouble.seed);
}

MemoryNetwork::~MemoryNetwork() = default;

std::unique_ptr<Transport> MemoryNetwork::Listen(uint16_t port) {
    auto end = std::make_unique<MemoryEnd>(state_, "memory:" + std::to_string(port));
    // A second Listen on a port replaces the first for new clients; links already made stay.
    state_->listeners[port] = end.get();
    return end;
}

std::unique_ptr<Transport> MemoryNetwork::Connect(uint16_t port) {
    auto end = std::make_unique<MemoryEnd>(state_, "memory client");
    auto host = state_->listeners.find(port);
    if (host == state_->listeners.end()) {
        end->Refused();
    } else {
        MemoryEnd::Join(*host->second, *end);
    }
    return end;
}

}  // namespace calcora
