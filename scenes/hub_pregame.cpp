/*
 * Builds the screen on which the player picks a character and a name before a round. Choices, back
 * and play go to the PreGameChoice, which sits on an object of its own, while the turn buttons
 * drive the MovingCamera. Callbacks find these two in the world when they run, whereas the labels,
 * buttons and name field are handed to the PreGameChoice once, during the build. The canvas ends
 * up hidden and stored in the rig.
 */
#include "scenes/hub_pregame.h"

#include <functional>
#include <string>

#include "menus/moving_camera.h"
#include "menus/pre_game_choice.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// Wraps a PreGameChoice method as a callback that finds the stand at the press and does nothing
// without one. The world is held by reference and must outlive the button.
std::function<void()> OnStand(World& world, void (PreGameChoice::*operation)()) {
    return [&world, operation] {
        if (PreGameChoice* stand = PreGameChoice::instance(world)) (stand->*operation)();
    };
}

// The same for the camera rig, used for both the press and the release of a turn button.
std::function<void()> OnRig(World& world, void (MovingCamera::*operation)()) {
    return [&world, operation] {
        if (MovingCamera* rig = MovingCamera::instance(world)) (rig->*operation)();
    };
}

// A round button at a side of the screen that turns both models while a finger holds it.
void TurnButton(World& world, GameObject* canvas, const char* name, glm::vec2 side, float x,
                const char* mark, void (MovingCamera::*down)(), void (MovingCamera::*up)()) {
    IconButtonStyle style;
    style.colour = kWhite;
    style.iconColour = kPlum;
    style.iconSize = 76;
    // No click action is given, since a click comes once per tap; the turning needs the moment the
    // finger goes down and the moment it lifts, which the trigger below supplies.
    GameObject* button =
        MakeIconButton(world, canvas, name, At(side, {x, -20}, {100, 100}), style, nullptr);
    MakeLabel(world, button->Find("Icon"), std::string(name) + "Mark", Fill(), mark,
              {.size = type::kHeading, .colour = kWhite, .bold = true});
    auto* hold = button->AddComponent<PointerTrigger>();
    // The two listeners belong together: the first calls the rig's down method and the second its
    // up method for the same direction, so a pair must not be mixed between left and right.
    hold->onPointerDown.AddListener(OnRig(world, down));
    hold->onPointerUp.AddListener(OnRig(world, up));
}

// A choice under its model: the face takes the character's colour when chosen.
Image* ChoiceButton(World& world, GameObject* canvas, const char* name, const char* label, float x,
                    int gender) {
    // At 230 wide and 190 either side of the middle, the two choices cover -305 to -75 and 75 to
    // 305. The gender is copied into the callback, so one function serves both.
    GameObject* button = MakeButton(world, canvas, name, Centred({x, 150}, {230, 76}), label,
                                    {.colour = kWhite, .textSize = type::kTitle}, [&world, gender] {
                                        if (PreGameChoice* stand = PreGameChoice::instance(world))
                                            stand->Character(gender);
                                    });
    return button->GetComponent<Image>();
}

// The bar along the bottom, over the navigation bar: back, the name, and play.
void BottomBar(World& world, GameObject* canvas, PreGameChoice& stand) {
    // Opaque, and tall enough to cover the navigation bar's raised PLAY: one PLAY on screen.
    GameObject* bar = MakePanel(world, canvas, "PreGameBar",
                                At(kBottom, kBottom, {0, 0}, {1400, 140}), {kNight, 0.0f});
    // The bar is 1400 wide and centred, so a left inset of 100 puts this button's outer edge 600
    // from the middle. That distance is what kPreGameWidth has to make room for.
    MakeButton(world, bar, "PreGameBack", At(kLeft, {100, 0}, {190, 68}), "BACK", {.colour = kBlue},
               OnStand(world, &PreGameChoice::Back));
    MakeLabel(world, bar, "PlayerNameCaption", At(kCentre, {-330, 0}, {160, 40}), "NAME",
              {.size = type::kBody,
               .colour = WithAlpha(kWhite, 0.8f),
               .bold = true,
               .align = TextAnchor::MiddleRight});
    GameObject* field = MakePanel(world, bar, "PlayerNameField", Centred({-60, 0}, {360, 72}),
                                  {kCream, radius::kSlot});
    auto* input = field->AddComponent<InputField>();
    // The field's own panel serves as the graphic the input acts on, and the typed name is shown
    // by the separate label made below.
    input->targetGraphic = field->GetComponent<Image>();
    input->characterLimit = PreGameChoice::kNameLimit;
    stand.PlayerNameField = input;
    stand.NameText = MakeLabel(world, field, "PlayerNameText", Fill({32, 8}), "",
                               {.size = type::kLabel,
                                .colour = kInk,
                                .bold = true,
                                .align = TextAnchor::MiddleLeft,
                                .wrap = false});
    // Centred at 300 and 300 wide, the button ends 450 right of the middle, well inside the
    // narrowest canvas.
    MakeButton(world, bar, "PreGamePlay", At(kCentre, {300, -8}, {300, 96}), "PLAY",
               {.colour = kOrange, .textSize = type::kTitle}, OnStand(world, &PreGameChoice::Play));
}

}  // namespace

GameObject* BuildPreGame(World& world, MovingCamera& rig) {
    // The stand lives on its own object, not on the canvas, so hiding the canvas leaves it active
    // and the callbacks can still reach it through its instance.
    auto* stand = world.CreateObject("PreGameChoice")->AddComponent<PreGameChoice>();
    // Order 25 puts the canvas over the navigation canvas at 20, whose PLAY button the bottom bar
    // covers.
    GameObject* canvas = MakeCanvas(world, "PreGameCanvas", 25);
    // 1240 units give 620 either side of the middle, 20 more than the back button needs. Moving
    // the bar's buttons outwards means raising the constant.
    canvas->GetComponent<Canvas>()->minimumWidth = kPreGameWidth;
    GameObject* ribbon = MakePanel(world, canvas, "PreGameCanvasRibbon",
                                   At(kTop, kTop, {0, 24}, {520, 84}), {kPlum, radius::kChip});
    MakeLabel(world, ribbon, "PreGameCanvasTitle", Fill({24, 8}), "WHO PLAYS?",
              {.size = type::kTitle, .colour = kWhite, .bold = true, .outline = kTextShade});
    GameObject* chip = MakePanel(world, canvas, "PlayingChip", At(kTop, kTop, {0, 118}, {440, 46}),
                                 {kGlass, radius::kPill});
    stand->PlayingTitle = MakeLabel(world, chip, "PlayingTitle", Fill({24, 4}), "",
                                    {.size = type::kBody, .colour = kWhite, .bold = true});

    // The colours are given to the stand, not to the buttons, which are made white. Red goes with
    // the girl and blue with the boy.
    stand->girlColour = kRed;
    stand->boyColour = kBlue;
    stand->unchosen = kPaleInk;
    stand->GirlButton =
        ChoiceButton(world, canvas, "GirlButton", "GIRL", -190, PreGameChoice::kGirl);
    stand->BoyButton = ChoiceButton(world, canvas, "BoyButton", "BOY", 190, PreGameChoice::kBoy);
    TurnButton(world, canvas, "TurnLeftButton", kLeft, 110, "↺", &MovingCamera::downRotateLeft,
               &MovingCamera::upRotateLeft);
    TurnButton(world, canvas, "TurnRightButton", kRight, -110, "↻", &MovingCamera::downRotateRight,
               &MovingCamera::upRotateRight);
    BottomBar(world, canvas, *stand);
    // Hidden only after the whole content is in place. The rig keeps the canvas, and the hub's
    // builder reads it from there when it adds the section fades.
    canvas->SetActive(false);
    rig.PreGameCanvas = canvas;
    return canvas;
}

}  // namespace calcora
