#pragma once

#include <string_view>

namespace calcora {

class Prefs;
class World;

// The scene that plays the round whose keys the menus wrote: the arena's own scene, or the
// story stages' for story mode and time attack.
std::string_view ChosenRoundScene(const Prefs& prefs);

// Loads the round the hub's choices describe, behind the loading screen. Every start of a
// round from the hub goes through here.
void StartChosenRound(World& world);

}  // namespace calcora
