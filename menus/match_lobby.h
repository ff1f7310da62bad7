#pragma once

#include <glm/glm.hpp>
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
// the lobby's status. The lobby is seen from home: the two characters stand in front of the
// home island, this player's at kOwnPlace and the other's networked one at its lobby place,
// the card between them. Left, it goes back to the arena's choices.
class MatchLobby : public Behaviour {
  public:
    // Where the address last joined is kept.
    static constexpr const char* kAddressKey = "MatchAddress";
    static constexpr uint16_t kDefaultPort = 7777;
    // This player's character in the lobby: across the home view's middle from the other's.
    static constexpr glm::vec3 kOwnPlace{-24.0f, -1.36f, -4.0f};

    void Update() override;

    void Host();
    void OpenJoin();
    void Join();
    void StartMatch();
    void Leave();
    bool isOpen() const;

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
    // The set piece the two characters stand on, and the names under them.
    Ref<GameObject> stand;
    Ref<Text> ownName;
    Ref<GameObject> otherTag;
    Ref<Text> otherName;
    // Put away while the lobby is open: the lobby is left by its own button.
    Ref<GameObject> navigation;

  private:
    void Open(bool hosting);
    void GoHome();
    uint16_t Port() const;
    void ShowStatus();

    bool hosting_ = false;
    // Left while the camera was still on its way home: it goes back once it stands still.
    bool returning_ = false;
    std::string shownAddress_;
    std::string failure_;
};

}  // namespace calcora
