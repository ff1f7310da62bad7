#pragma once

namespace calcora {

class GameObject;
class PauseMenu;
class World;

// The round's pause menu, built into the HUD canvas after its dimmer: the three pause buttons
// (settings, help, resume) that slide up while the round is paused, the settings sub-panel with
// the four switches (the joypad switch shows and hides `joystick`) and the tutorial's pages.
PauseMenu* BuildPauseMenu(World& world, GameObject* canvas, GameObject* joystick);

}  // namespace calcora
