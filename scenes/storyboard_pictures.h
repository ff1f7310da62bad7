#pragma once

namespace calcora {

class GameObject;
class World;

// The drawn faces of the story's speakers, one group per portrait under a portrait slot, each
// named as its portrait sprite ("Portraits/Pebble", "Portraits/Calcora", "Portraits/Girl",
// "Portraits/Boy"); the storyboard shows the one of the line's portrait. The slot's own round
// image, in the sprite's colour, is the face's ground.
void AddPortraitFaces(World& world, GameObject* slot);

// What tutorial page `index` (0 to 7) explains, drawn in the page's lower half: a tapped cube
// and the walk, picking up, right and wrong, the clock, power-ups, the arena, moving cubes and
// teleporters, the exit cave.
void AddTutorialPicture(World& world, GameObject* page, int index);

}  // namespace calcora
