/*
 * Sets up what a networked match needs before it starts: a template holding both character models,
 * a network type that instantiates it and hands back its Player, and a scene handler that stops
 * the network in the hub. The template is registered under the same key the network type later
 * instantiates.
 */
#include "scenes/versus_player_content.h"

#include "flow/scene_names.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "player/versus/copy_placement.h"
#include "player/versus/player.h"
#include "scenes/character_model.h"
#include "scenes/player_content.h"

namespace calcora {

namespace {

GameObject* Model(World& world, GameObject* parent, const char* name, Character who,
                  const char* skin) {
    GameObject* model = world.CreateObject(name, parent);
    model->AddComponent<Animator>();
    model->AddComponent<BlobShadow>();
    // Created before the mesh so that it takes child 0 and the boy's mesh comes second; the girl
    // has none, and her mesh comes first.
    if (who == Character::Boy) world.CreateObject("Armature", model);
    BuildCharacter(world, model, std::string(name) + "Mesh", who,
                   world.resources().LoadMaterial(skin));
    return model;
}

}  // namespace

// Call once per world: another call would add a second scene handler. That handler holds the world
// by reference.
void RegisterVersusPlayer(World& world) {
    world.resources().RegisterTemplate(kNetworkPlayerTemplate, [](World& w, GameObject* parent) {
        GameObject* root = w.CreateObject("NetworkPlayer", parent);
        Model(w, root, "Girl", Character::Girl, kGirlSkin);
        Model(w, root, "Boy", Character::Boy, kBoySkin);
        root->AddComponent<Player>();
        root->AddComponent<CopyPlacement>();
        return root;
    });
    world.network().RegisterType("Player", [](World& w) -> NetworkBehaviour* {
        GameObject* made = w.resources().Instantiate(kNetworkPlayerTemplate);
        return made ? made->GetComponent<Player>() : nullptr;
    });
    // A match ends in the hub: however a device comes back there, its link closes.
    world.scenes().sceneLoaded.push_back([&world](const Scene& scene) {
        if (scene.name == kHubScene.name && world.network().isClientActive()) {
            world.network().Stop();
        }
    });
}

}  // namespace calcora
