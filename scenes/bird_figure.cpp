/*
 * Assembles a bird from nested rounded panels and gives its body the animator and hop components.
 * The parts are children of the body, so they move with it.
 */
#include "scenes/bird_figure.h"

#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "scenes/ui_kit.h"
#include "story/bird_hop.h"
#include "story/birdjumping.h"

namespace calcora {

using namespace anchor;
using namespace palette;

GameObject* MakeBird(World& world, GameObject* parent, const std::string& name, glm::vec2 feet,
                     glm::vec4 colour) {
    constexpr glm::vec2 kBody{84.0f, 78.0f};
    // The bottom edge is the pivot, so the feet stay in place if the body size changes; the offset
    // counts from the parent's centre.
    GameObject* bird = MakePanel(world, parent, name, At(kCentre, kBottom, feet, kBody),
                                 {colour, Round(kBody), false});
    bird->GetComponent<Image>()->sprite = world.resources().LoadSprite(Birdjumping::kBirdSprite);
    MakePanel(world, bird, name + "Wing", Around(kCentre, {-12, 8}, {44, 28}),
              {WithAlpha(kWhite, 0.4f), 14.0f, false});
    // A corner radius of half the side makes a circle: 11 for the 22 wide eye, 5 for the 10 wide
    // pupil.
    GameObject* eye = MakePanel(world, bird, name + "Eye", Around(kCentre, {16, -14}, {22, 22}),
                                {kWhite, 11.0f, false});
    MakePanel(world, eye, name + "Pupil", Around(kCentre, {3, 1}, {10, 10}), {kInk, 5.0f, false});
    MakePanel(world, bird, name + "Beak", Around(kRight, {6, -2}, {22, 14}),
              {kOrange, 7.0f, false});
    bird->AddComponent<Animator>();
    bird->AddComponent<BirdHop>();
    return bird;
}

}  // namespace calcora
