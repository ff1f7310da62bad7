#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class InputField;
class RectTransform;
class Text;

// The hub's match lobby: hosting on this machine's port and waiting, or joining at an address
// typed (and remembered for next time); then both see the other's name and character, and the
// host starts the arena for both. What the link has to say (a refusal, a player gone) shows as
// the lobby's status.
class MatchLobby : public Behaviour {
  public:
    // Where the address last joined is kept.
    static constexpr const char* kAddressKey = "MatchAddress";
    static constexpr uint16_t kDefaultPort = 7777;

    void Update() override;

    void Host();
    void OpenJoin();
    void Join();
    void StartMatch();
    void Leave();

    Ref<GameObject> panel;
    Ref<Text> title;
    Ref<Text> status;
    Ref<Text> peerLine;
    Ref<GameObject> joinRow;
    Ref<InputField> addressField;
    Ref<Text> addressText;
    Ref<GameObject> startButton;
    // Beside START when it shows, in the middle alone.
    Ref<RectTransform> leaveButton;

  private:
    void Open(bool hosting);
    uint16_t Port() const;

    bool hosting_ = false;
    std::string shownAddress_;
    std::string failure_;
};

}  // namespace calcora
