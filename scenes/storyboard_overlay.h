#pragma once

namespace calcora {

class World;
class StoryboardScript;

// The story overlay of a round, above the HUD: taps anywhere step the dialogue; the count-down
// text, the dialogue box with speaker and line, two portraits, the eight tutorial pages and the
// black screen the round fades in from. Build it after the player rig, whose camera it zooms.
StoryboardScript* BuildStoryboard(World& world);

}  // namespace calcora
