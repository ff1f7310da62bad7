/*
 * Builds the covers that hide a scene while it loads or opens: the loading card with its bar, the
 * hub's opening, the three hopping birds and the plain black fade. Each is a canvas of its own
 * with components attached, and the builders wire those components to the images, bars and birds
 * they drive. The opening also moves bars the hub has already made, so it depends on their names
 * and must run after them. Motion itself is left to the components; here only the starting state
 * is set.
 */
#include "scenes/loading_screen.h"

#include <array>
#include <string>

#include "menus/loading_controller.h"
#include "menus/new_loader.h"
#include "menus/screen_fade_animation.h"
#include "menus/screen_fade_handler.h"
#include "menus/start_up.h"
#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "scenes/bird_figure.h"
#include "scenes/ui_kit.h"
#include "story/birdjumping.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// Canvas orders: the loading screens above everything the hub shows, the opening's cover
// under them.
constexpr int kOpeningOrder = 250;
constexpr int kLoadingOrder = 300;

// How far each bar starts from its place: a whole number of its steps, so it lands on it.
constexpr float kBottomBarDrop = 60 * StartUp::kBottomBarStep;
// The two lifts are positive distances, like the drop; BuildOpening negates them, because canvas y
// grows downward and these bars start above their place.
constexpr float kTopBarLift = 80 * StartUp::kTopBarStep;
constexpr float kSettingsLift = 65 * StartUp::kSettingsStep;

void BuildLoadingCanvas(World& world) {
    GameObject* canvas = MakeCanvas(world, "LoadingCanvas", kLoadingOrder);
    // Hidden from the start: showing it is what starts its load.
    canvas->SetActive(false);
    auto* controller = canvas->AddComponent<LoadingController>();
    GameObject* back = MakePanel(world, canvas, "LoadingBackdrop", Fill(), {kBlack});
    controller->backdrop = back->GetComponent<Image>();
    // A card lifted by its shadow, which still stands out as the screen turns white.
    GameObject* card = MakeCard(world, canvas, "LoadingCard", Centred({0, 0}, {600, 300}),
                                "CALCORA", {.banner = kGreen, .bannerHeight = 110});
    // The controller is given the bar MakeBar returns, so the loading progress is shown on the
    // card while the backdrop behind it is a separate image.
    controller->logoImage =
        MakeBar(world, card, "LoadingLogo", At(kTop, kTop, {0, 160}, {460, 30}),
                {.track = WithAlpha(kInk, 0.12f), .fill = kGreen, .radius = 15.0f});
    MakeLabel(world, card, "LoadingCaption", At(kTop, kTop, {0, 204}, {460, 44}), "Loading...",
              {.size = type::kBody, .colour = kSoftInk});
}

// Where a bar rests, then out of place by `offset` (canvas units, downward).
float TakeOutOfPlace(RectTransform* bar, float offset) {
    // A missing bar gives a rest of 0 and nothing is moved, so a scene without one of the bars can
    // still be built.
    if (!bar) return 0.0f;
    // The rest height has to be read before the shift; read afterwards, the displaced height would
    // be taken for the bar's proper place.
    const float rest = StartUp::Height(*bar);
    bar->anchoredPosition.y += offset;
    return rest;
}

// Gives null both when no object has the name and when the object has no RectTransform.
// TakeOutOfPlace accepts that null, so callers need no check of their own.
RectTransform* Bar(World& world, const char* name) {
    GameObject* bar = world.Find(name, true);
    return bar ? bar->GetComponent<RectTransform>() : nullptr;
}

void BuildOpening(World& world) {
    GameObject* canvas = MakeCanvas(world, "StartUpCanvas", kOpeningOrder);
    GameObject* cover = MakePanel(world, canvas, "BlackFade", Fill(), {kBlack});
    auto* opening = canvas->AddComponent<StartUp>();
    opening->BlackFade = cover->GetComponent<Image>();
    opening->BottomBar = Bar(world, "BottomBar");
    opening->TopBar = Bar(world, "TopBar");
    opening->Settings = Bar(world, "SettingsBar");
    // Each call both records the rest height and displaces the bar, so the opening must be built
    // once per set of bars: a second run would record the displaced heights as the rest. The
    // bottom bar goes down by a positive offset, the other two go up by negative ones.
    opening->fBottomBarRest = TakeOutOfPlace(opening->BottomBar.get(), kBottomBarDrop);
    opening->fTopBarRest = TakeOutOfPlace(opening->TopBar.get(), -kTopBarLift);
    opening->fSettingsRest = TakeOutOfPlace(opening->Settings.get(), -kSettingsLift);
}

}  // namespace

void BuildLoaderAndCanvas(World& world) {
    world.CreateObject("NewLoader")->AddComponent<NewLoader>();
    BuildLoadingCanvas(world);
}

void BuildHubLoadingAndOpening(World& world) {
    BuildLoaderAndCanvas(world);
    BuildOpening(world);
}

GameObject* BuildLoadingAnimation(World& world) {
    KitSprite(world, Birdjumping::kBirdSprite, kWhite);
    GameObject* canvas = MakeCanvas(world, "LoadingAnimation", kLoadingOrder);
    MakePanel(world, canvas, "LoadingAnimationBackdrop", Fill(), {kNight});
    MakeLabel(world, canvas, "LoadingAnimationTitle", Centred({0, -150}, {800, 100}), "CALCORA",
              {.size = type::kDisplay, .colour = kWhite, .bold = true, .outline = kOutline});
    // The perch is centred at y 110 and is 16 high, so its top edge lies at 110 - 8 = 102, the y
    // the birds are given below. Moving or thickening it means changing that number too.
    MakePanel(world, canvas, "Perch", Centred({0, 110}, {520, 16}), {kCream, 8.0f, false});
    MakeLabel(world, canvas, "LoadingAnimationCaption", Centred({0, 170}, {600, 44}), "Loading...",
              {.size = type::kBody, .colour = kWhite});
    constexpr std::array<glm::vec4, 3> kColours{kGold, kRed, kBlue};
    std::array<GameObject*, 3> birds{};
    for (int i = 0; i < 3; ++i) {
        // The birds stand 150 apart around the middle: i = 0, 1, 2 gives x = -150, 0 and 150, with
        // the names JumpingBird1 to JumpingBird3.
        birds[static_cast<size_t>(i)] = MakeBird(
            world, canvas, "JumpingBird" + std::to_string(i + 1),
            {-150.0f + 150.0f * static_cast<float>(i), 102.0f}, kColours[static_cast<size_t>(i)]);
    }
    auto* hops = canvas->AddComponent<Birdjumping>();
    hops->GO1 = birds[0];
    hops->GO2 = birds[1];
    hops->GO3 = birds[2];
    // The animators must follow the same order as GO1 to GO3, so that a bird and its animation
    // stay paired. MakeBird has to have put an Animator on the object for this to find one.
    hops->anim1 = birds[0]->GetComponent<Animator>();
    hops->anim2 = birds[1]->GetComponent<Animator>();
    hops->anim3 = birds[2]->GetComponent<Animator>();
    // A load lasts a moment: the birds hop close after one another so that all are seen.
    hops->timestart = 0.15f;
    return canvas;
}

// Returns the cover, not its canvas, unlike BuildLoadingAnimation. The caller chooses the order,
// which must be above that of any canvas the fade is to hide.
GameObject* BuildScreenFade(World& world, int sortingOrder) {
    GameObject* canvas = MakeCanvas(world, "FadeCanvas", sortingOrder);
    GameObject* cover = MakePanel(world, canvas, "ScreenFade", Fill(), {kBlack});
    cover->SetTag("Fade");
    // The Animator goes on first, so it is already there when the two fade components are added to
    // the same object.
    cover->AddComponent<Animator>();
    cover->AddComponent<ScreenFadeHandler>();
    cover->AddComponent<ScreenFadeAnimation>();
    return cover;
}

}  // namespace calcora
