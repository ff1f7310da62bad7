#pragma once

#include <array>
#include <string_view>

namespace calcora {

class ComponentRegistry;
class GameObject;
class PowerupBase;

// The twelve power-ups, by class name. Each has a button class of the same name with "UI"
// appended.
inline constexpr std::array<std::string_view, 12> kPowerupNames = {
    "AddTime",    "BonusReward", "InstantAnswer", "JumpOverGap",
    "NoSlowDown", "RemoveHalf",  "SkipQuestion",  "SnipeAnswer",
    "SpawnCube",  "Speed",       "Teleport",      "ThreePossibleAnswers",
};

// The power-ups and their button classes by name. Built on first use and never changed, so
// every World may share it.
const ComponentRegistry& PowerupTypes();

// The power-up of that class on the object; nullptr when it has none.
PowerupBase* FindPowerup(const GameObject& object, std::string_view name);

}  // namespace calcora
