#pragma once

namespace calcora {

struct HudContent;
class World;

// In a match, the arena's HUD gets a panel of its own: the other player's name and score (the
// text tagged "Score") and the seconds to the host's next deal (the text tagged "TimeLeft"),
// with a banner for what the link has to say. The round's own score and clock keep their
// places, untagged. Alone, nothing is added.
void BuildMatchStrip(World& world, const HudContent& hud);

}  // namespace calcora
