#include "scenes/powerup_content.h"

#include <glm/glm.hpp>
#include <string>

#include "platform/component_registry.h"
#include "platform/world.h"
#include "powerups/equipped_powerups.h"
#include "powerups/powerup_base.h"
#include "powerups/powerup_icons.h"
#include "powerups/powerup_types.h"
#include "scenes/powerup_icon_view.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

// A column on the left edge, below the time and score and above the joystick's corner.
constexpr float kButtonSize = 84.0f;
constexpr float kIconSize = 64.0f;
constexpr glm::vec2 kFirstButton{72.0f, 262.0f};
constexpr float kButtonSpacing = 118.0f;
// The name sits under the ring, where a long one has room for two short lines.
constexpr glm::vec2 kNameSize{136.0f, 30.0f};
constexpr float kNameGap = (kButtonSize - kIconSize) * 0.5f + 2.0f;

void AddPowerups(GameObject& player) {
    for (std::string_view name : kPowerupNames) {
        if (!FindPowerup(player, name)) PowerupTypes().AddComponentByName(player, name);
    }
}

GameObject* MakePowerupButton(World& world, GameObject& column, const PowerupBase& powerup,
                              const EquippedPowerup& equipped, int index) {
    RegisterPowerupIcons(world.resources());
    const ComponentType* buttonType = powerup.typeUI();
    if (!buttonType) {
        world.log().Error("No button class for the power-up " + equipped.powerup);
        return nullptr;
    }
    const glm::vec2 at = kFirstButton + glm::vec2(0.0f, kButtonSpacing * index);
    // Child 0: the icon, with the power-up's name under the ring; child 1: the countdown.
    GameObject* button =
        MakeIconButton(world, &column, equipped.powerup + "Button",
                       Around(anchor::kTopLeft, at, {kButtonSize, kButtonSize}),
                       {.icon = world.resources().LoadSprite(equipped.icon),
                        .iconColour = palette::WithAlpha(palette::kInk, 0.92f),
                        .iconSize = kIconSize,
                        .caption = equipped.name,
                        .captionStyle = {.size = type::kHint,
                                         .colour = palette::kWhite,
                                         .bold = true,
                                         .outline = palette::WithAlpha(palette::kBlack, 0.7f),
                                         .minSize = type::kSmallest},
                        .captionSize = kNameSize,
                        .captionGap = kNameGap},
                       nullptr);
    AddPowerupMark(world, *button->Find("Icon"), type::kLabel);
    // The state shows as the ring of the button's image around the icon: its colour, and its
    // radial fill while the power-up cools down; the button's class takes its taps.
    auto* ring = button->GetComponent<Image>();
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    MakeLabel(world, button, "Countdown", Centred({0, 0}, {kButtonSize, 50}), "",
              {.size = type::kNumber,
               .colour = palette::kWhite,
               .bold = true,
               .outline = palette::WithAlpha(palette::kBlack, 0.8f),
               .minSize = type::kSmallest,
               .fit = false});
    PowerupTypes().AddComponentByName(*button, buttonType->name);
    return button;
}

}  // namespace

std::vector<GameObject*> BuildPowerupContent(World& world, GameObject& player,
                                             GameObject& hudCanvas) {
    AddPowerups(player);

    GameObject* column = MakeElement(world, &hudCanvas, "PowerupButtons", Fill());
    // Beneath everything else of the HUD: the pause, help and end-of-round screens cover the
    // buttons and take the taps meant for them.
    column->SetAsFirstSibling();
    std::vector<GameObject*> buttons;
    for (const EquippedPowerup& equipped : EquippedPowerups(world)) {
        const PowerupBase* powerup = FindPowerup(player, equipped.powerup);
        if (!powerup) continue;  // every name EquippedPowerups gives is registered
        GameObject* button =
            MakePowerupButton(world, *column, *powerup, equipped, static_cast<int>(buttons.size()));
        if (button) buttons.push_back(button);
    }
    return buttons;
}

}  // namespace calcora
