/*
 * Puts up the short notice shown when a match is left: a camera with a night background, a card
 * with two lines of text, and a black cover over it. The NewLoader and ReturnToHub objects made at
 * the end carry the behaviour; the rest is display. RegisterLoadScene hands the builder itself to
 * the scene list, so nothing is built at registration.
 */
#include "scenes/load_scene.h"

#include <string>

#include "flow/scene_names.h"
#include "menus/new_loader.h"
#include "menus/return_to_hub.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "scenes/loading_screen.h"
#include "scenes/ui_kit.h"

namespace calcora {

using namespace anchor;
using namespace palette;

void BuildLoadScene(World& world) {
    GameObject* view = world.CreateObject("Main Camera");
    view->SetTag("MainCamera");
    view->AddComponent<Camera>()->backgroundColor = kNight;

    GameObject* canvas = MakeCanvas(world, "ReturnCanvas", 10);
    GameObject* card = MakePanel(world, canvas, "ReturnCard", Centred({0, 0}, {640, 220}),
                                 {kCream, radius::kCard});
    MakeLabel(world, card, "ReturnTitle", At(kTop, kTop, {0, 34}, {560, 80}),
              "Returning to the hub", {.size = type::kTitle, .colour = kInk, .bold = true});
    MakeLabel(world, card, "ReturnCaption", At(kTop, kTop, {0, 124}, {560, 44}),
              "The match has ended", {.size = type::kBody, .colour = kSoftInk});
    // Order 100 puts the cover above the card's canvas at 10; an order below 10 would leave the
    // card showing through the fade.
    BuildScreenFade(world, 100);

    world.CreateObject("NewLoader")->AddComponent<NewLoader>();
    world.CreateObject("ReturnToHub")->AddComponent<ReturnToHub>();
}

void RegisterLoadScene(World& world) {
    world.scenes().Register(std::string(kLoadScene.name), kLoadScene.buildIndex, BuildLoadScene);
}

}  // namespace calcora
