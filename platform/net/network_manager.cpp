/*
 * Runs a match between a host, which holds the state, and a client that mirrors it. Receive drains
 * the transport and passes each event to the server or client half; a Hello is answered by a
 * Welcome and Spawn messages, after which commands flow up and updates flow down. SendUpdates
 * serializes changed objects and flushes the link. Both halves share objects_, keyed by net id,
 * and transport_, which Stop resets, so code that may have ended the match must test it again.
 * Handlers return straight after a refusal, since it removes the connection or the whole session.
 */
#include "platform/net/network_manager.h"

#include <algorithm>
#include <cstdio>

#include "platform/net/net_message.h"
#include "platform/net/net_reader.h"
#include "platform/net/net_writer.h"
#include "platform/net/network_behaviour.h"
#include "platform/world.h"

namespace calcora {

namespace {

// A refusal's reason is told to the peer; a few lines are enough for any screen.
constexpr size_t kMaxReason = 200;

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", value);
    return text;
}

}  // namespace

NetworkManager::NetworkManager(World& world) : world_(world) {}

// The World is going: only the link is closed, its objects go with the World.
NetworkManager::~NetworkManager() = default;

void NetworkManager::RegisterType(std::string name, Factory make) {
    factories_[std::move(name)] = std::move(make);
}

bool NetworkManager::StartHost(std::unique_ptr<Transport> transport) {
    if (!transport) return false;
    Stop();
    transport_ = std::move(transport);
    role_ = Role::Host;
    notice_.clear();
    peerLost_ = false;
    peerName_.clear();
    startedAt_ = Now();
    world_.log().Info("Network: hosting at " + transport_->Describe());
    // Owner 0 marks the host's own objects; remote connection ids start at 1. No message goes out
    // for this spawn, as Stop has emptied connections_; a client joining later gets the object
    // from Welcome.
    if (NetworkBehaviour* own = Spawn(playerType, 0, nextNetId_++)) own->OnStartClient();
    return true;
}

bool NetworkManager::StartClient(std::unique_ptr<Transport> transport) {
    if (!transport) return false;
    Stop();
    transport_ = std::move(transport);
    role_ = Role::Client;
    notice_.clear();
    peerLost_ = false;
    peerName_.clear();
    welcomed_ = false;
    server_ = 0;
    startedAt_ = Now();
    return true;
}

// With no transport and empty maps this has nothing to close or destroy, so it may be called in
// any state. notice_, peerLost_ and peerName_ survive, so a screen can still tell why the match
// ended; the id counters and byte totals run on into the next match.
void NetworkManager::Stop() {
    if (transport_) {
        if (role_ == Role::Host) {
            for (auto& [peer, connection] : connections_) transport_->Disconnect(peer);
        } else if (server_ != 0) {
            transport_->Disconnect(server_);
        }
        transport_->Flush();
        transport_.reset();
    }
    for (auto& [id, entry] : objects_) {
        if (NetworkBehaviour* object = entry.get()) world_.Destroy(&object->gameObject());
    }
    objects_.clear();
    connections_.clear();
    role_ = Role::Off;
    server_ = 0;
    welcomed_ = false;
    awaitedScene_.clear();
}

bool NetworkManager::isConnected() const {
    if (role_ == Role::Client) return welcomed_;
    for (const auto& [peer, connection] : connections_) {
        if (connection.welcomed) return true;
    }
    return false;
}

int NetworkManager::connectionCount() const {
    if (role_ != Role::Host) return 0;
    // Starts at 1 for the host itself: with one welcomed client the result is 2, and a link still
    // in its handshake adds nothing.
    int count = 1;
    for (const auto& [peer, connection] : connections_) count += connection.welcomed ? 1 : 0;
    return count;
}

void NetworkManager::ServerChangeScene(std::string_view scene) {
    if (role_ != Role::Host) {
        world_.log().Error("Network: only the server changes the scene for every player");
        return;
    }
    NetWriter message;
    message.WriteByte(static_cast<uint8_t>(MessageKind::Scene));
    message.WriteString(scene);
    SendToClients(message);
    // Holds back SendUpdates until the client answers Ready. Changes made meanwhile stay marked
    // dirty and go out afterwards.
    for (auto& [peer, connection] : connections_) connection.ready = false;
    world_.scenes().LoadScene(scene);
}

std::string NetworkManager::address() const {
    return transport_ ? transport_->Describe() : std::string();
}

NetworkBehaviour* NetworkManager::Find(uint32_t netId) const {
    auto it = objects_.find(netId);
    return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<NetworkBehaviour*> NetworkManager::Objects() const {
    std::vector<NetworkBehaviour*> out;
    for (const auto& [id, entry] : objects_) {
        if (NetworkBehaviour* object = entry.get()) out.push_back(object);
    }
    return out;
}

// Layout on the wire: kind, command id, net id, then the argument's raw bytes to the end.
// OnServerMessage reads in the same order and leaves the argument to the object's OnCommand. On a
// host, or before the welcome, the call sends nothing.
void NetworkManager::SendCommand(NetworkBehaviour& object, uint32_t commandId,
                                 const NetWriter& argument, Delivery delivery) {
    if (role_ != Role::Client || !welcomed_) return;
    NetWriter message;
    message.WriteByte(static_cast<uint8_t>(MessageKind::Command));
    message.WritePackedUInt32(commandId);
    message.WritePackedUInt32(object.netId());
    message.WriteBytes(argument.bytes());
    Send(server_, message, delivery);
}

void NetworkManager::Receive() {
    TransportEvent event;
    // transport_ is tested on each turn because handling an event can end the client's match, and
    // Stop then resets it.
    while (transport_ && transport_->Poll(event)) {
        if (role_ == Role::Host) {
            OnServerEvent(event);
        } else {
            OnClientEvent(event);
        }
    }
    if (!transport_) return;
    const double now = Now();
    if (role_ == Role::Host) {
        // Gathered first, because Refuse erases from connections_ and would invalidate this loop's
        // iterator.
        std::vector<PeerId> silent;
        for (const auto& [peer, connection] : connections_) {
            // The limit is exclusive: a link opened at 10.0 is still kept at 15.0 and refused at
            // the first check after that.
            if (!connection.welcomed && now - connection.openedAt > kHandshakeSeconds)
                silent.push_back(peer);
        }
        for (PeerId peer : silent) Refuse(peer, "no handshake within 5 seconds");
    } else if (!welcomed_ && now - startedAt_ > kHandshakeSeconds) {
        world_.log().Error("Network: no answer from the host at " + transport_->Describe());
        EndClient("No answer from the host.", false);
    }
}

void NetworkManager::SendUpdates() {
    if (!transport_) return;
    // The Scene message sets the counter to 0 during Receive. SendUpdates makes it 1 at the end of
    // that frame and 2 at the end of the next, so Ready leaves after one more whole frame has run
    // since LoadScene. A second Scene before then restarts the count, and one Ready answers both.
    if (role_ == Role::Client && !awaitedScene_.empty() && ++framesSinceSceneChange_ >= 2) {
        awaitedScene_.clear();
        NetWriter ready;
        ready.WriteByte(static_cast<uint8_t>(MessageKind::Ready));
        Send(server_, ready);
    }
    // True with no connections, so a host alone still serializes and clears its dirty bits; a
    // client joining later gets the full state through SendSpawn.
    const bool allReady = std::all_of(connections_.begin(), connections_.end(),
                                      [](const auto& c) { return c.second.ready; });
    if (role_ == Role::Host && allReady) {
        for (auto& [id, entry] : objects_) {
            NetworkBehaviour* object = entry.get();
            if (!object || object->syncDirtyBits() == 0) continue;
            NetWriter message;
            message.WriteByte(static_cast<uint8_t>(MessageKind::Update));
            message.WritePackedUInt32(id);
            // Kind and id are already written, so the return value decides whether the message is
            // sent. The bits are cleared either way, or the object would be serialized again next
            // frame.
            const bool changed = object->OnSerialize(message, false);
            object->ClearDirtyBits();
            if (changed) SendToClients(message);
        }
        std::erase_if(objects_, [](const auto& entry) { return !entry.second.get(); });
    }
    transport_->Flush();
}

// ---- server ----------------------------------------------------------------------------------

void NetworkManager::OnServerEvent(TransportEvent& event) {
    switch (event.kind) {
        case TransportEvent::Kind::Connected:
            connections_[event.peer] = {nextConnection_++, false, Now()};
            return;
        case TransportEvent::Kind::Disconnected:
            DropConnection(event.peer, true);
            return;
        case TransportEvent::Kind::Message:
            break;
    }
    // A refused peer is already out of the map, so messages still arriving from it are ignored
    // here.
    auto it = connections_.find(event.peer);
    if (it == connections_.end()) return;
    bytesReceived_ += event.data.size();
    if (event.data.empty() || event.data.size() > Transport::kMaxMessage) {
        Refuse(event.peer, "an empty or oversized message");
        return;
    }
    NetReader reader(event.data);
    OnServerMessage(event.peer, it->second, reader);
}

// Handles one client message. Each failure goes through Refuse, which erases the entry that
// connection refers to, so nothing may touch it afterwards. Hello is the only kind accepted before
// the welcome.
void NetworkManager::OnServerMessage(PeerId peer, Connection& connection, NetReader& reader) {
    const auto kind = static_cast<MessageKind>(reader.ReadByte());
    if (kind == MessageKind::Hello) {
        const uint32_t version = reader.ReadPackedUInt32();
        const std::string name = reader.ReadString();
        if (!reader.Finish())
            return Refuse(peer, "a handshake that does not read: " + reader.error());
        if (connection.welcomed) return Refuse(peer, "a second handshake");
        // Tested before the full-match check, so a device of another version hears about that
        // first. The notice set here survives Refuse, which replaces it only for a peer that was
        // already welcomed.
        if (version != kProtocolVersion) {
            notice_ = "A device of another version (" + std::to_string(version) +
                      ") was refused: this game speaks version " +
                      std::to_string(kProtocolVersion) + ".";
            return Refuse(peer, "this device speaks version " + std::to_string(version) +
                                    ", the host version " + std::to_string(kProtocolVersion) +
                                    "; update the game on both devices");
        }
        if (isConnected()) return Refuse(peer, "the match is full: two devices already play");
        peerName_ = name;
        return Welcome(peer, connection);
    }
    if (kind == MessageKind::Ready) {
        if (!reader.Finish()) return Refuse(peer, reader.error());
        if (!connection.welcomed) return Refuse(peer, "ready before the handshake");
        connection.ready = true;
        return;
    }
    if (kind == MessageKind::Command) {
        if (!connection.welcomed) return Refuse(peer, "a command before the handshake");
        const uint32_t commandId = reader.ReadPackedUInt32();
        const uint32_t netId = reader.ReadPackedUInt32();
        // Uses ok rather than Finish, because the argument bytes are still unread and belong to
        // OnCommand.
        if (!reader.ok()) return Refuse(peer, "a command that does not read: " + reader.error());
        NetworkBehaviour* object = Find(netId);
        if (!object) {
            return Refuse(peer, "a command " + Hex(commandId) + " for object " +
                                    std::to_string(netId) + ", which does not exist");
        }
        // The host's objects have owner 0 and connection ids start at 1, so a client's id does not
        // match them.
        if (object->owner_ != connection.id) {
            return Refuse(peer, "a command " + Hex(commandId) + " for object " +
                                    std::to_string(netId) + ", which it does not own");
        }
        if (!object->OnCommand(commandId, reader)) {
            return Refuse(peer, "command " + Hex(commandId) + ": " +
                                    (reader.ok() ? std::string("refused") : reader.error()));
        }
        return;
    }
    Refuse(peer, reader.ok() ? "a message of kind " + std::to_string(static_cast<int>(kind)) +
                                   ", which a client never sends"
                             : reader.error());
}

// The order matters. welcomed is set first so that the closing loop includes the new client. The
// Welcome message goes before the spawns, since a client refuses a spawn that comes earlier.
// Existing objects are sent before the new player is made, or the client would get that player
// twice and refuse the second. In a first match, the host's player 1 goes out in the first loop
// and the new player 2 in the last.
void NetworkManager::Welcome(PeerId peer, Connection& connection) {
    connection.welcomed = true;
    notice_.clear();
    peerLost_ = false;
    NetWriter welcome;
    welcome.WriteByte(static_cast<uint8_t>(MessageKind::Welcome));
    welcome.WritePackedUInt32(connection.id);
    welcome.WriteString(playerName);
    Send(peer, welcome);
    for (const auto& [id, entry] : objects_) {
        if (NetworkBehaviour* object = entry.get()) SendSpawn(peer, connection.id, *object);
    }
    world_.log().Info("Network: " + peerName_ + " joined the match");
    NetworkBehaviour* player = Spawn(playerType, connection.id, nextNetId_++);
    if (!player) return;
    player->OnStartClient();
    for (const auto& [other, each] : connections_) {
        if (each.welcomed) SendSpawn(other, each.id, *player);
    }
}

// Makes an object and enters it in objects_, but sends nothing and does not call OnStartClient:
// callers do that once the state is in place. Returns null when the type is not registered or the
// factory makes nothing.
NetworkBehaviour* NetworkManager::Spawn(const std::string& type, uint32_t owner, uint32_t netId) {
    auto factory = factories_.find(type);
    if (factory == factories_.end()) {
        world_.log().Error("Network: no networked type \"" + type + "\" is registered");
        return nullptr;
    }
    NetworkBehaviour* object = nullptr;
    {
        // Its id and owner are known before its Awake runs.
        World::BuildScope scope(world_);
        object = factory->second(world_);
        if (!object) return nullptr;
        object->netId_ = netId;
        object->owner_ = owner;
        // Authority depends on the side. The player of connection 3 has owner 3 on the host, which
        // gives false there; on its own device OnClientMessage passes owner 1, which gives true.
        // The host's player reaches that device with owner 0 and gives false.
        object->hasAuthority_ = role_ == Role::Host ? owner == 0 : owner != 0;
    }
    objects_[netId] = object;
    return object;
}

// connection is the recipient's id, so the flag tells that device whether the object is its own;
// the owner's id itself is not sent. The full state comes last, as the Spawn case of
// OnClientMessage expects.
void NetworkManager::SendSpawn(PeerId peer, uint32_t connection, NetworkBehaviour& object) {
    NetWriter message;
    message.WriteByte(static_cast<uint8_t>(MessageKind::Spawn));
    message.WritePackedUInt32(object.netId());
    message.WriteString(playerType);
    message.WriteBool(object.owner_ == connection);
    object.OnSerialize(message, true);
    Send(peer, message);
}

// May run again for a peer that Refuse has already dropped, if the transport then reports the
// disconnect; the lookup ends it there.
void NetworkManager::DropConnection(PeerId peer, bool lost) {
    auto it = connections_.find(peer);
    if (it == connections_.end()) return;
    // A copy, as the id is needed after the erase. Erasing first keeps SendToClients from writing
    // to the departed peer.
    const Connection connection = it->second;
    connections_.erase(it);
    if (!connection.welcomed) return;
    std::vector<uint32_t> owned;
    for (const auto& [id, entry] : objects_) {
        NetworkBehaviour* object = entry.get();
        if (object && object->owner_ == connection.id) owned.push_back(id);
    }
    for (uint32_t id : owned) {
        DestroyObject(id);
        NetWriter message;
        message.WriteByte(static_cast<uint8_t>(MessageKind::Destroy));
        message.WritePackedUInt32(id);
        SendToClients(message);
    }
    if (lost) {
        peerLost_ = true;
        notice_ = "The other player has left the match.";
        world_.log().Info("Network: the other device has gone");
    }
}

void NetworkManager::Refuse(PeerId peer, const std::string& reason) {
    world_.log().Error("Network: refused peer " + std::to_string(peer) + ": " + reason +
                       "; dropped");
    NetWriter message;
    message.WriteByte(static_cast<uint8_t>(MessageKind::Refuse));
    message.WriteString(reason.substr(0, kMaxReason));
    Send(peer, message);
    if (transport_) transport_->Disconnect(peer);
    if (role_ == Role::Host) {
        const auto it = connections_.find(peer);
        // Read before DropConnection, which erases the entry. A peer refused during its handshake
        // leaves peerLost_ alone, so turning away a third device does not mark the running match
        // as lost.
        const bool wasPlaying = it != connections_.end() && it->second.welcomed;
        DropConnection(peer, false);
        if (wasPlaying) {
            peerLost_ = true;
            notice_ = "The other device was dropped: " + reason.substr(0, kMaxReason) + ".";
        }
    }
}

void NetworkManager::Send(PeerId peer, const NetWriter& message, Delivery delivery) {
    if (!transport_) return;
    bytesSent_ += message.size();
    transport_->Send(peer, kCommandChannel, delivery, message.bytes());
}

void NetworkManager::SendToClients(const NetWriter& message) {
    for (const auto& [peer, connection] : connections_) {
        // Links still in their handshake are left out; they get the full state from Welcome
        // instead.
        if (connection.welcomed) Send(peer, message);
    }
}

// An unknown id is ignored, so a client does not refuse a Destroy for an object it lacks. The map
// entry goes even when the World has already destroyed the object.
void NetworkManager::DestroyObject(uint32_t netId) {
    auto it = objects_.find(netId);
    if (it == objects_.end()) return;
    if (NetworkBehaviour* object = it->second.get()) world_.Destroy(&object->gameObject());
    objects_.erase(it);
}

// ---- client ----------------------------------------------------------------------------------

void NetworkManager::OnClientEvent(TransportEvent& event) {
    switch (event.kind) {
        case TransportEvent::Kind::Connected: {
            server_ = event.peer;
            NetWriter hello;
            hello.WriteByte(static_cast<uint8_t>(MessageKind::Hello));
            hello.WritePackedUInt32(kProtocolVersion);
            hello.WriteString(playerName);
            Send(server_, hello);
            return;
        }
        case TransportEvent::Kind::Disconnected:
            // While server_ is 0 the link was never made, so any disconnect means the attempt
            // failed; after that only the host's own counts.
            if (event.peer != server_ && server_ != 0) return;
            world_.log().Info(welcomed_ ? "Network: the host has gone"
                                        : "Network: could not reach the host");
            EndClient(
                welcomed_ ? "The other player has left the match." : "Could not reach the host.",
                welcomed_);
            return;
        case TransportEvent::Kind::Message:
            break;
    }
    if (event.peer != server_) return;
    bytesReceived_ += event.data.size();
    NetReader reader(event.data);
    if (event.data.empty() || event.data.size() > Transport::kMaxMessage) {
        // Fails the reader instead of returning, so that OnClientMessage sends the refusal and
        // ends the match in one place.
        reader.Fail("an empty or oversized message");
    }
    OnClientMessage(reader);
}

void NetworkManager::OnClientMessage(NetReader& reader) {
    // What the host sent cannot be used: this device leaves the match and says why.
    const auto refuse = [&](const std::string& reason) {
        world_.log().Error("Network: refused the host's message: " + reason + "; left the match");
        NetWriter message;
        message.WriteByte(static_cast<uint8_t>(MessageKind::Refuse));
        message.WriteString(reason.substr(0, kMaxReason));
        Send(server_, message);
        EndClient("Left the match: the host sent " + reason.substr(0, kMaxReason) + ".", true);
    };
    const auto kind = static_cast<MessageKind>(reader.ReadByte());
    if (!reader.ok()) return refuse(reader.error());
    switch (kind) {
        case MessageKind::Welcome: {
            reader.ReadPackedUInt32();
            const std::string name = reader.ReadString();
            if (!reader.Finish()) return refuse("a welcome that does not read: " + reader.error());
            peerName_ = name;
            welcomed_ = true;
            world_.log().Info("Network: joined " + name + "'s match");
            return;
        }
        case MessageKind::Refuse: {
            const std::string reason = reader.ReadString();
            world_.log().Error("Network: the host refused this device: " + reason);
            EndClient("The host refused this device: " + reason + ".", false);
            return;
        }
        case MessageKind::Spawn: {
            const uint32_t netId = reader.ReadPackedUInt32();
            const std::string type = reader.ReadString();
            const bool own = reader.ReadBool();
            if (!reader.ok()) return refuse("a spawn that does not read: " + reader.error());
            if (!welcomed_) return refuse("a spawn before the welcome");
            // Spawn would replace the map entry, leaving the first object with no id to update or
            // destroy it by.
            if (Find(netId)) return refuse("a second object " + std::to_string(netId));
            if (!factories_.contains(type)) return refuse("an object of unknown type " + type);
            NetworkBehaviour* object = Spawn(type, own ? 1 : 0, netId);
            if (!object) return refuse("an object that could not be made");
            // The state goes in before OnStartClient, so that callback sees the host's values. If
            // the read fails, the half-filled object is already in objects_, and the Stop inside
            // EndClient destroys it.
            if (!object->OnDeserialize(reader, true) || !reader.Finish()) {
                return refuse("a full state that does not read: " + reader.error());
            }
            object->OnStartClient();
            return;
        }
        case MessageKind::Update: {
            const uint32_t netId = reader.ReadPackedUInt32();
            NetworkBehaviour* object = reader.ok() ? Find(netId) : nullptr;
            if (!object) {
                return refuse(reader.ok() ? "an update for object " + std::to_string(netId) +
                                                ", which does not exist"
                                          : reader.error());
            }
            if (!object->OnDeserialize(reader, false) || !reader.Finish()) {
                return refuse("an update that does not read: " + reader.error());
            }
            return;
        }
        case MessageKind::Scene: {
            const std::string scene = reader.ReadString();
            if (!reader.Finish())
                return refuse("a scene change that does not read: " + reader.error());
            if (!world_.scenes().Has(scene)) return refuse("an unknown scene \"" + scene + "\"");
            world_.scenes().LoadScene(scene);
            awaitedScene_ = scene;
            framesSinceSceneChange_ = 0;
            return;
        }
        case MessageKind::Destroy: {
            const uint32_t netId = reader.ReadPackedUInt32();
            if (!reader.Finish()) return refuse("a destroy that does not read: " + reader.error());
            DestroyObject(netId);
            return;
        }
        case MessageKind::Hello:
        case MessageKind::Command:
        case MessageKind::Ready:
            break;
    }
    refuse("a message of kind " + std::to_string(static_cast<int>(kind)) +
           ", which a host never sends");
}

// Stop clears welcomed_, so it is read first. A client that was never welcomed had no peer to
// lose, so peerLost_ stays false whatever the caller passes.
void NetworkManager::EndClient(std::string notice, bool lost) {
    const bool wasWelcomed = welcomed_;
    Stop();
    notice_ = std::move(notice);
    peerLost_ = lost && wasWelcomed;
}

double NetworkManager::Now() const {
    return clock_ ? clock_() : world_.time().unscaledTime;
}

}  // namespace calcora
