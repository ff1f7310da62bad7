#pragma once

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/net/network_behaviour.h"
#include "platform/routine.h"

namespace calcora {

class Animator;
class GameObject;

// The networked player of a match: one per device, copied to the other. Its synchronized
// values carry the owner's character, board, target and score; the owner keeps them in line
// with its own round every frame and physics step, and takes over what the other device
// publishes through the change reactions. Kept alive across scene loads.
class Player : public NetworkBehaviour {
  public:
    // The change bits, in the order of the state record.
    static constexpr uint32_t kGenderBit = 0x1;
    static constexpr uint32_t kFemaleSkinBit = 0x2;
    static constexpr uint32_t kMaleSkinBit = 0x4;
    static constexpr uint32_t kTransformBit = 0x8;
    static constexpr uint32_t kRotationBit = 0x10;
    static constexpr uint32_t kIsFallingBit = 0x20;
    static constexpr uint32_t kIsRunningBit = 0x40;
    static constexpr uint32_t kBoardBit = 0x80;
    static constexpr uint32_t kAnswerBit = 0x100;
    static constexpr uint32_t kScoreBit = 0x200;
    static constexpr uint32_t kOpponentBit = 0x400;
    static constexpr uint32_t kTimeBit = 0x800;

    static constexpr uint32_t kCmdChangeGender = 0xfcff5c72;
    static constexpr uint32_t kCmdChangeFemaleSkin = 0x8cbc981a;
    static constexpr uint32_t kCmdChangeMaleSkin = 0x52e4529b;
    static constexpr uint32_t kCmdChangeTransform = 0xc8b0d81b;
    static constexpr uint32_t kCmdChangeRotation = 0x4c5ed0ef;
    static constexpr uint32_t kCmdChangeFalling = 0x671a16f6;
    static constexpr uint32_t kCmdChangeRunning = 0x0422e22e;
    static constexpr uint32_t kCmdChangeBoard = 0xf7630b15;
    static constexpr uint32_t kCmdChangeAnswer = 0xf343a96f;
    static constexpr uint32_t kCmdChangeScore = 0xf84d5ac1;
    static constexpr uint32_t kCmdChangeOpponent = 0x4390a2ce;

    // The host deals a new board this often.
    static constexpr float interpolationPeriod = 30.0f;
    // Where every networked player stands until the arena: in the hub, in front of its home
    // island.
    static constexpr glm::vec3 kLobbyPlace{-17.0f, -1.36f, -4.0f};
    static constexpr glm::vec3 kLobbyScale{0.85f, 0.85f, 1.0f};

    // The synchronized values, in the order of the state record.
    int32_t gender = 0;
    std::string femaleSkin;
    std::string maleSkin;
    glm::vec3 Transform{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool IsFalling = false;
    bool IsRunning = false;
    std::string Board;
    std::string Answer;
    int32_t Score = 0;
    int32_t Opponent = 0;
    float Time = 0.0f;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnStartClient() override;

    bool OnSerialize(NetWriter& writer, bool initialState) override;
    bool OnDeserialize(NetReader& reader, bool initialState) override;
    bool OnCommand(uint32_t commandId, NetReader& reader) override;

    // The setters: on the host the value's change reaction runs first (once: the reaction's
    // own store does not run it again), then the value is stored and a change marked.
    void NetworkGender(int32_t value);
    void NetworkFemaleSkin(const std::string& value);
    void NetworkMaleSkin(const std::string& value);
    void NetworkTransform(const glm::vec3& value);
    void NetworkRotation(const glm::quat& value);
    void NetworkIsFalling(bool value);
    void NetworkIsRunning(bool value);
    void NetworkBoard(const std::string& value);
    void NetworkAnswer(const std::string& value);
    void NetworkScore(int32_t value);
    void NetworkOpponent(int32_t value);
    void NetworkTime(float value);

    // The commands: on the host the value is set at once, on a client sent to the server.
    void CmdChangeGender(int32_t value);
    void CmdChangeFemaleSkin(const std::string& value);
    void CmdChangeMaleSkin(const std::string& value);
    void CmdChangeTransform(const glm::vec3& value);
    void CmdChangeRotation(const glm::quat& value);
    void CmdChangeFalling(bool value);
    void CmdChangeRunning(bool value);
    void CmdChangeBoard(const std::string& value);
    void CmdChangeAnswer(const std::string& value);
    void CmdChangeScore(int32_t value);
    void CmdChangeOpponent(int32_t value);

    // The change reactions: each stores the value, then does its work.
    void OnChangeGender(int32_t value);
    void OnChangeFemaleSkin(std::string value);
    void OnChangeMaleSkin(std::string value);
    void OnChangeTransform(glm::vec3 value);
    void OnChangeRotation(glm::quat value);
    void OnChangeFalling(bool value);
    void OnChangeRunning(bool value);
    void OnChangeBoard(std::string value);
    void OnChangeAnswer(std::string value);
    void OnChangeScore(int32_t value);
    void OnChangeOpponent(int32_t value);
    void OnChangeTime(float value);

    std::string SaveBoard();
    std::vector<std::string> LoadBoard(const std::string& newBoard);

    // Told of each 30-second deal of the host, with the board and target dealt: on the host's
    // own object as it deals, on the client's copy of it as they arrive (the host's clock,
    // reported every frame, stood at the end of a period just before).
    std::function<void(const std::string& board, const std::string& target)> onPeriodDeal;

  private:
    template <class T, class Reaction>
    void Set(T& field, const T& value, uint32_t bit, Reaction reaction);
    template <class T, class Setter>
    void Command(uint32_t id, const char* name, const T& value, Setter setter,
                 Delivery delivery = Delivery::Reliable);
    Routine Lobby();
    void ArenaEntry();
    void KeepCharacterInLine();
    void TakeLocalTarget();
    // The model shown for this object's gender: child 1 for a boy, else child 0.
    GameObject* Model(bool boy) const;
    GameObject* Mesh(bool boy) const;
    Animator* ShownAnimator() const;
    void HideMeshes();
    void PutSkin(bool boy, const std::string& path);
    bool InArena() const;

    bool hookGuard_ = false;
    // The last Time the other device reported for this copy, before it was replaced by 0.
    float reportedTime_ = 0.0f;
};

}  // namespace calcora
