#include "scenes/powerup_content.h"

#include <glm/glm.hpp>
#include <string>

#include "platform/component_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"
#include "powerups/equipped_powerups.h"
#include "powerups/powerup_base.h"
#include "powerups/powerup_types.h"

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

const glm::vec4 kIconInk{0.15f, 0.17f, 0.24f, 0.92f};
const glm::vec4 kLabel{1.0f, 1.0f, 1.0f, 1.0f};

RectTransform* Place(GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

void AddPowerups(GameObject& player) {
    for (std::string_view name : kPowerupNames) {
        if (!FindPowerup(player, name)) PowerupTypes().AddComponentByName(player, name);
    }
}

// Child 0: the icon, with the power-up's name under the ring; child 1: the countdown.
void AddFace(World& world, GameObject& button, const EquippedPowerup& equipped) {
    GameObject* icon = world.CreateObject("Icon", &button);
    Place(*icon, {0.5f, 0.5f}, {0.0f, 0.0f}, {kIconSize, kIconSize});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->raycastTarget = false;
    iconImage->cornerRadius = kIconSize * 0.5f;
    iconImage->preserveAspect = true;
    if (auto sprite = world.resources().LoadSprite(equipped.icon)) {
        iconImage->sprite = std::move(sprite);
    } else {
        iconImage->color = kIconInk;
    }

    GameObject* name = world.CreateObject("Name", icon);
    Place(*name, {0.5f, 1.0f}, {0.0f, kNameGap + kNameSize.y * 0.5f}, kNameSize);
    auto* nameText = name->AddComponent<Text>();
    nameText->text = equipped.name;
    nameText->fontSize = 15;
    nameText->bold = true;
    nameText->bestFit = true;
    nameText->color = kLabel;
    nameText->outlineColor = {0.0f, 0.0f, 0.0f, 0.7f};

    GameObject* countdown = world.CreateObject("Countdown", &button);
    Place(*countdown, {0.5f, 0.5f}, {0.0f, 0.0f}, {kButtonSize, 50.0f});
    auto* countdownText = countdown->AddComponent<Text>();
    countdownText->fontSize = 36;
    countdownText->bold = true;
    countdownText->color = kLabel;
    countdownText->outlineColor = {0.0f, 0.0f, 0.0f, 0.8f};
}

GameObject* MakeButton(World& world, GameObject& column, const PowerupBase& powerup,
                       const EquippedPowerup& equipped, int index) {
    const ComponentType* buttonType = powerup.typeUI();
    if (!buttonType) {
        world.log().Error("No button class for the power-up " + equipped.powerup);
        return nullptr;
    }
    GameObject* button = world.CreateObject(equipped.powerup + "Button", &column);
    Place(*button, {0.0f, 0.0f}, kFirstButton + glm::vec2(0.0f, kButtonSpacing * index),
          {kButtonSize, kButtonSize});
    // The state shows as the ring of this image around the icon: its colour, and its radial
    // fill while the power-up cools down.
    auto* ring = button->AddComponent<Image>();
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->cornerRadius = kButtonSize * 0.5f;
    button->AddComponent<Button>()->targetGraphic = ring;
    AddFace(world, *button, equipped);
    PowerupTypes().AddComponentByName(*button, buttonType->name);
    return button;
}

}  // namespace

std::vector<GameObject*> BuildPowerupContent(World& world, GameObject& player,
                                             GameObject& hudCanvas) {
    AddPowerups(player);

    GameObject* column = world.CreateObject("PowerupButtons", &hudCanvas);
    column->AddComponent<RectTransform>()->Stretch();
    // Beneath everything else of the HUD: the pause, help and end-of-round screens cover the
    // buttons and take the taps meant for them.
    column->SetAsFirstSibling();
    std::vector<GameObject*> buttons;
    for (const EquippedPowerup& equipped : EquippedPowerups(world)) {
        const PowerupBase* powerup = FindPowerup(player, equipped.powerup);
        if (!powerup) continue;  // every name EquippedPowerups gives is registered
        GameObject* button =
            MakeButton(world, *column, *powerup, equipped, static_cast<int>(buttons.size()));
        if (button) buttons.push_back(button);
    }
    return buttons;
}

}  // namespace calcora
