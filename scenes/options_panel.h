#pragma once

#include <functional>

namespace calcora {

class CrawlingCredits;
class GameObject;
class OptionsScript;
class World;

// The hub's options: fills the options bar, whose first child (its gear button) the hub makes,
// with one row each for the four switches, the difficulty, the credits, the reset of the stage
// records (asked first in a dialog of its own), the restart and the privacy policy. The rows
// show only while the bar is open far enough to hold them.
OptionsScript* BuildHubOptions(World& world, GameObject* bar, GameObject* creditsPanel,
                               CrawlingCredits* credits);

// The round's settings sub-panel: a card with the four switches and a button that closes it,
// hidden until the pause menu opens it. The OptionsScript goes on `holder`, which stands from the
// scene start (its start sets the game's time scale); the joypad switch shows and hides `joystick`.
// DONE saves the settings and calls `close`.
GameObject* BuildRoundSettings(World& world, GameObject* parent, GameObject* holder,
                               GameObject* joystick, std::function<void()> close);

}  // namespace calcora
