#include "scenes/hub_wheel.h"

#include <array>
#include <string>

#include "menus/gamemode_selector.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "progress/reward_handler.h"
#include "progress/wheel_controller.h"
#include "progress/wheel_face.h"
#include "scenes/bird_figure.h"
#include "scenes/ui_kit.h"
#include "story/birdjumping.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// Above the home screen, its bars and the pre-game stand; under the fades and loading screens.
constexpr int kWheelOrder = 50;
constexpr float kDisc = 420.0f;  // the segments' diameter
constexpr float kRim = 470.0f;
constexpr glm::vec2 kWheelAt{0.0f, 20.0f};

// Neighbours differ in brightness as well as hue, so that no two segments run together.
constexpr std::array<glm::vec4, 8> kSegmentColours = {kRed,    kGold,   kBlue,  kGreen,
                                                      kOrange, kPurple, kAmber, kDeepBlue};

Image* Disc(World& world, GameObject* parent, const std::string& name, float size,
            glm::vec4 colour) {
    return MakePanel(world, parent, name, Centred({0, 0}, {size, size}),
                     {colour, size * 0.5f, false})
        ->GetComponent<Image>();
}

// The pin at the top: a round head with a needle down over the rim into the segments.
void Pointer(World& world, GameObject* wheel) {
    GameObject* pin =
        MakeElement(world, wheel, "WheelPointer", Centred({0, -kRim * 0.5f + 6}, {60, 96}));
    MakePanel(world, pin, "WheelPointerShade", Around(kTop, {3, 52}, {22, 64}),
              {WithAlpha(kBlack, 0.3f), 11.0f, false});
    MakePanel(world, pin, "WheelPointerNeedle", Around(kTop, {0, 50}, {22, 64}),
              {kWhite, 11.0f, false});
    MakePanel(world, pin, "WheelPointerNeedleCore", Around(kTop, {0, 50}, {12, 54}),
              {kRed, 6.0f, false});
    MakePanel(world, pin, "WheelPointerHead", Around(kTop, {0, 20}, {50, 50}),
              {kWhite, 25.0f, false});
    MakePanel(world, pin, "WheelPointerHeadFace", Around(kTop, {0, 20}, {40, 40}),
              {kRed, 20.0f, false});
    MakePanel(world, pin, "WheelPointerHeadShine", Around(kTop, {0, 20}, {14, 14}),
              {kWhite, 7.0f, false});
}

// The win display: the amount on a card below the wheel's middle, so that the pointer and the
// segment it rests on stay in sight, and over everything a clear button that closes it.
void WinDisplay(World& world, GameObject* stage, RewardHandler& reward) {
    GameObject* win = MakeElement(world, stage, "WinningAmt", Fill());
    GameObject* card =
        MakeCard(world, win, "WheelWinCard", Centred({0, 150}, {460, 210}), "YOU WON!",
                 {.banner = kGold, .bannerHeight = 70, .titleSize = type::kTitle});
    reward.WinningTxt =
        MakeLabel(world, card, "WheelWinAmount", Centred({0, 22}, {420, 60}), "",
                  {.size = type::kNumber, .colour = kInk, .bold = true, .wrap = false});
    MakeLabel(world, card, "WheelWinHint", At(kBottom, kBottom, {0, -12}, {420, 28}),
              "Tap to collect", {.size = type::kCaption, .colour = kSoftInk, .wrap = false});
    // Not the handler's big button: paying the win makes that one unusable at once.
    GameObject* close = MakePanel(world, win, "WheelWinClose", Fill(), {kClear});
    AddButton(close, [handler = Ref<RewardHandler>(&reward)] {
        if (RewardHandler* h = handler.get()) h->CloseReward();
    });
    win->SetActive(false);
    reward.WinningAmt = win;
}

}  // namespace

void BuildHubWheel(World& world, RewardHandler& reward) {
    GameObject* canvas = MakeCanvas(world, "WheelCanvas", kWheelOrder);
    // The turning is the controller's; it stays awake outside the stage, which is hidden
    // until a spin.
    GameObject* turner = world.CreateObject("WheelTurn", canvas);
    auto* controller = turner->AddComponent<WheelController>();
    if (auto text = world.resources().LoadText(controller->segmentsAsset))
        controller->ReadContent(*text);
    reward.Wheel = turner;

    GameObject* stage = MakeElement(world, canvas, "WheelStage", Fill());
    GameObject* dim = MakePanel(world, stage, "WheelBackdrop", Fill(), {WithAlpha(kNight, 0.8f)});
    reward.BlackBG = dim;
    GameObject* ribbon = MakePanel(world, stage, "WheelRibbon", At(kTop, kTop, {0, 14}, {440, 70}),
                                   {kPurple, radius::kChip, false});
    MakeLabel(world, ribbon, "WheelTitle", Fill({24, 6}), "DAILY SPIN",
              {.size = type::kTitle, .colour = kWhite, .bold = true, .outline = kTextShade});

    GameObject* wheel = MakeElement(world, stage, "Wheel", Centred(kWheelAt, {kRim, kRim}));
    Disc(world, wheel, "WheelShadow", kRim + 8, WithAlpha(kBlack, 0.35f));
    Disc(world, wheel, "WheelRim", kRim, kGold);
    Disc(world, wheel, "WheelRimInner", kRim - 14, kCharcoal);
    auto* face = canvas->AddComponent<WheelFace>();
    face->wheel = controller;
    face->stage = stage;
    face->backdrop = dim;
    face->labelRadius = kDisc * 0.34f;
    face->pegRadius = (kRim - 14 + kDisc) * 0.25f;
    GameObject* discs = MakeElement(world, wheel, "WheelSegments", Centred({0, 0}, {kDisc, kDisc}));
    const size_t count = controller->rewardList.size();
    for (size_t k = 0; k <= count && count > 0; ++k) {
        Image* layer = Disc(world, discs, "WheelLayer" + std::to_string(k), kDisc, kWhite);
        layer->type = Image::Type::Filled;
        layer->fillMethod = Image::FillMethod::Radial360;
        face->layers.emplace_back(layer);
    }
    for (size_t i = 0; i < count; ++i) {
        face->colours.push_back(kSegmentColours[i % kSegmentColours.size()]);
        const std::string n = std::to_string(i);
        Text* label = MakeLabel(world, wheel, "WheelLabel" + n, Centred({0, 0}, {104, 44}),
                                std::to_string(controller->rewardList[i]),
                                {.size = type::kLabel,
                                 .colour = kWhite,
                                 .bold = true,
                                 .outline = kOutline,
                                 .minSize = type::kCaption,
                                 .wrap = false});
        face->labels.emplace_back(label->gameObject().GetComponent<RectTransform>());
        GameObject* peg = MakePanel(world, wheel, "WheelPeg" + n, Centred({0, 0}, {16, 16}),
                                    {kCream, 8.0f, false});
        face->pegs.emplace_back(peg->GetComponent<RectTransform>());
    }
    Disc(world, wheel, "WheelHubRing", 112, kGold);
    Image* hub = Disc(world, wheel, "WheelHub", 94, kCream);
    MakeLabel(world, &hub->gameObject(), "WheelHubMark", Fill(), "C",
              {.size = type::kHeading, .colour = kOrange, .bold = true, .outline = kTextShade});
    Pointer(world, wheel);

    // A bird at the wheel's foot, hopping while it turns.
    KitSprite(world, Birdjumping::kBirdSprite, kWhite);
    GameObject* bird = MakeBird(world, stage, "WheelBird", {-330, 230}, kBlue);
    auto* hops = bird->GetComponent<Animator>();
    hops->SetEnabled(false);
    face->bird = hops;
    reward.Bird = bird;

    reward.TapText = &MakeLabel(world, stage, "WheelHint",
                                At(kBottom, kBottom, {0, -40}, {600, 44}), "Good luck!",
                                {.size = type::kBody,
                                 .colour = kWhite,
                                 .bold = true,
                                 .outline = kOutline,
                                 .wrap = false})
                          ->gameObject();
    WinDisplay(world, stage, reward);
    stage->SetActive(false);

    // A wheel offered while the daily panel is out slides the panel in (not through the daily
    // button, which would count as the player's own visit to the panel).
    reward.closeDailyPanel = [&world] {
        GamemodeSelector* modes = GamemodeSelector::instance(world);
        if (!modes || !modes->isOpen_Daily || modes->lerpDaily) return;
        modes->currentLerpTime = 0.0f;
        modes->lerpDaily = true;
    };
}

}  // namespace calcora
