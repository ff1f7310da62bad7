#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/transport.h"
#include "platform/object.h"

namespace calcora {

class NetReader;
class NetWriter;
class NetworkBehaviour;
class World;

// The networking layer of one World: a host (server and client at once) or a client, over a
// transport. Everything arrives between frames on the main thread: Receive runs before the
// frame's first callback, SendUpdates after its last. A match has two devices; a third is
// refused, so is a device of another protocol version. Nothing read off the wire is trusted: a
// message that does not read, names an object its sender does not own or carries a value out
// of range is refused and logged, its sender is dropped with the reason, and the game goes on.
class NetworkManager {
  public:
    using Factory = std::function<NetworkBehaviour*(World&)>;
    enum class Role { Off, Host, Client };

    // How long a device may take to say who it is, and a client to be welcomed.
    static constexpr double kHandshakeSeconds = 5.0;

    explicit NetworkManager(World& world);
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // The networked object types by name; the one named by playerType is made for every
    // connection: the host's own at StartHost and one for each client that is welcomed.
    void RegisterType(std::string name, Factory make);
    std::string playerType = "Player";
    // Sent in the handshake, shown in the other device's lobby.
    std::string playerName = "Player";

    // The transport is already listening (host) or connecting (client).
    bool StartHost(std::unique_ptr<Transport> transport);
    bool StartClient(std::unique_ptr<Transport> transport);
    // Ends the match here: the connections close and every networked object goes.
    void Stop();

    Role role() const { return role_; }
    bool isServer() const { return role_ == Role::Host; }
    bool isClientActive() const { return role_ != Role::Off; }
    // A client welcomed by its host, or a host with a client.
    bool isConnected() const;
    // The server's connections, its own local one included; 0 on a client.
    int connectionCount() const;
    // Every player loads the scene: the clients when told, the server at once.
    void ServerChangeScene(std::string_view scene);

    // What the player should be told: a refusal, a lost peer; empty when all is well.
    const std::string& notice() const { return notice_; }
    // True once the other device has gone (closed, crashed, cut off) during a connection.
    bool peerLost() const { return peerLost_; }
    const std::string& peerName() const { return peerName_; }
    std::string address() const;

    NetworkBehaviour* Find(uint32_t netId) const;
    std::vector<NetworkBehaviour*> Objects() const;

    void SendCommand(NetworkBehaviour& object, uint32_t commandId, const NetWriter& argument,
                     Delivery delivery);

    // Called by the World between frames.
    void Receive();
    void SendUpdates();

    // Where the waits of the handshake are measured, in seconds: by default the World's
    // unscaled time; a game whose frames run at a fixed step faster than real time (headless,
    // or a window recording frames) measures them by a real clock instead.
    void SetClock(std::function<double()> seconds) { clock_ = std::move(seconds); }

    // Bytes of messages each way, for the match's bandwidth.
    uint64_t bytesSent() const { return bytesSent_; }
    uint64_t bytesReceived() const { return bytesReceived_; }
    // What the transport put on its medium for them, 0 with none.
    uint64_t bytesOnWire() const { return transport_ ? transport_->BytesOnWire() : 0; }

  private:
    struct Connection {
        uint32_t id = 0;
        bool welcomed = false;
        double openedAt = 0.0;
        // Loaded the scene last switched to: until then the changes wait for it, so that
        // they land on the new scene's objects (a board) and not before them.
        bool ready = true;
    };

    void OnServerEvent(TransportEvent& event);
    void OnServerMessage(PeerId peer, Connection& connection, NetReader& reader);
    void OnClientEvent(TransportEvent& event);
    void OnClientMessage(NetReader& reader);
    void Welcome(PeerId peer, Connection& connection);
    NetworkBehaviour* Spawn(const std::string& type, uint32_t owner, uint32_t netId);
    void SendSpawn(PeerId peer, uint32_t connection, NetworkBehaviour& object);
    void DropConnection(PeerId peer, bool lost);
    // Refuses what a peer sent: logged, told to the peer, the peer dropped.
    void Refuse(PeerId peer, const std::string& reason);
    void Send(PeerId peer, const NetWriter& message, Delivery delivery = Delivery::Reliable);
    void SendToClients(const NetWriter& message);
    void DestroyObject(uint32_t netId);
    void EndClient(std::string notice, bool lost);
    double Now() const;

    World& world_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::unique_ptr<Transport> transport_;
    Role role_ = Role::Off;
    std::map<PeerId, Connection> connections_;  // the server's remote ones
    uint32_t nextConnection_ = 1;
    uint32_t nextNetId_ = 1;
    std::map<uint32_t, Ref<NetworkBehaviour>> objects_;
    // The client's side of its one connection.
    PeerId server_ = 0;
    bool welcomed_ = false;
    std::string awaitedScene_;
    int framesSinceSceneChange_ = 0;
    double startedAt_ = 0.0;
    std::string notice_;
    bool peerLost_ = false;
    std::string peerName_;
    uint64_t bytesSent_ = 0;
    uint64_t bytesReceived_ = 0;
    std::function<double()> clock_;
};

}  // namespace calcora
