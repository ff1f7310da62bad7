/*
 * Holds the fixed table of power-up icons, finds an entry by its sprite path and registers a
 * sprite for each path that has none. The sprite gets only the path and the tint; the mark stays
 * in the table for whoever draws the icon.
 */
#include "powerups/powerup_icons.h"

#include <array>
#include <string>

#include "platform/resources.h"

namespace calcora {
namespace {

// One colour per power-up, none close to another, each dark enough under a white mark.
constexpr std::array<PowerupIcon, 12> kIcons = {{
    {"Sprites/PowerUps/Speed", {0.95f, 0.55f, 0.10f, 1.0f}, "»"},
    {"Sprites/PowerUps/NoSlowDown", {0.20f, 0.60f, 0.55f, 1.0f}, "∞"},
    {"Sprites/PowerUps/Teleport", {0.55f, 0.30f, 0.85f, 1.0f}, "⇄"},
    {"Sprites/PowerUps/JumpOverGap", {0.25f, 0.55f, 0.20f, 1.0f}, "↑"},
    {"Sprites/PowerUps/AddTime", {0.15f, 0.45f, 0.85f, 1.0f}, "+10"},
    {"Sprites/PowerUps/SpawnCube", {0.60f, 0.42f, 0.25f, 1.0f}, "■"},
    {"Sprites/PowerUps/RemoveHalf", {0.80f, 0.25f, 0.30f, 1.0f}, "½"},
    {"Sprites/PowerUps/ThreePossibleAnswers", {0.10f, 0.50f, 0.70f, 1.0f}, "3"},
    {"Sprites/PowerUps/SkipQuestion", {0.45f, 0.45f, 0.55f, 1.0f}, "↷"},
    {"Sprites/PowerUps/BonusReward", {0.80f, 0.60f, 0.05f, 1.0f}, "×2"},
    {"Sprites/PowerUps/SnipeAnswer", {0.75f, 0.20f, 0.55f, 1.0f}, "◎"},
    {"Sprites/PowerUps/InstantAnswer", {0.90f, 0.35f, 0.10f, 1.0f}, "⚡"},
}};

}  // namespace

// The span views a constant table, so it stays valid for the whole run.
std::span<const PowerupIcon> PowerupIcons() {
    return kIcons;
}

// The path must match exactly, and the returned pointer is into the table, so the caller does not
// own it.
const PowerupIcon* FindPowerupIcon(std::string_view sprite) {
    for (const PowerupIcon& icon : kIcons)
        if (icon.sprite == sprite) return &icon;
    return nullptr;
}

void RegisterPowerupIcons(Resources& resources) {
    for (const PowerupIcon& icon : kIcons) {
        const std::string path(icon.sprite);
        // Asking first keeps a sprite that is already registered under the path.
        if (!resources.LoadSprite(path)) resources.RegisterSprite(path, Sprite{path, icon.tint});
    }
}

}  // namespace calcora
