/*
 * Assembles the lobby's display under one root: two pedestals and this player's character in both
 * its girl and boy forms. The places and the scale come from MatchLobby and Player, so the set
 * lines up with the code that places the networked character. The finished root is switched off
 * and returned, and the caller has to switch it on when a lobby opens.
 */
#include "scenes/match_lobby_stand.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "menus/match_lobby.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "player/character_controller.h"
#include "player/versus/player.h"
#include "scenes/character_model.h"
#include "scenes/mesh_object.h"
#include "scenes/player_content.h"

namespace calcora {

namespace {

// The lobby card's purple, paled: the two pedestals belong to it.
constexpr glm::vec4 kPedestal{0.78f, 0.70f, 0.92f, 1.0f};
constexpr glm::vec3 kPedestalSize{0.8f, 0.14f, 0.8f};

// `feet` is where a character stands, so the box is centred half its height lower: with a height
// of 0.14 and feet at y = 1.00 the centre is at 0.93 and the top face is level with the feet.
void Pedestal(World& world, GameObject* stand, const char* name, glm::vec3 feet) {
    GameObject* top = MeshObject(world, name, stand, "Box",
                                 std::make_shared<Material>(Material{name, kPedestal}));
    top->transform().SetPosition(feet - glm::vec3(0.0f, kPedestalSize.y * 0.5f, 0.0f));
    top->transform().SetLocalScale(kPedestalSize);
}

// The mesh hangs under a plain object of its own, and that object is returned, so switching or
// moving it takes the whole body along.
GameObject* Model(World& world, GameObject* parent, const char* name, Character who,
                  const char* skin) {
    GameObject* model = world.CreateObject(name, parent);
    BuildCharacter(world, model, std::string(name) + "Mesh", who,
                   world.resources().LoadMaterial(skin));
    return model;
}

}  // namespace

GameObject* BuildMatchLobbyStand(World& world) {
    GameObject* stand = world.CreateObject("MatchLobbyStand");
    Pedestal(world, stand, "MatchOwnPedestal", MatchLobby::kOwnPlace);
    Pedestal(world, stand, "MatchOtherPedestal", Player::kLobbyPlace);
    // Turned and sized as the networked character beside it, which faces the home camera.
    GameObject* own = world.CreateObject("MatchOwnCharacter", stand);
    own->transform().SetPosition(MatchLobby::kOwnPlace);
    own->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    own->transform().SetLocalScale(Player::kLobbyScale);
    auto* dressed = own->AddComponent<CharacterController>();
    // Both bodies are built at the same spot under one parent, so they would overlap if shown
    // together; the controller holds a reference to each.
    dressed->Girl = Model(world, own, "MatchOwnGirl", Character::Girl, kGirlSkin);
    dressed->Boy = Model(world, own, "MatchOwnBoy", Character::Boy, kBoySkin);
    stand->SetActive(false);
    return stand;
}

}  // namespace calcora
