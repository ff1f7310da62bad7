#pragma once

namespace calcora {

class GameObject;
class World;

// The achievement controller outlives every scene; so do the views it drives: the pop-up that
// announces a completed achievement (in whichever scene it completes) and, on the hub, the list
// window. Gives the controller its pop-up when it has none; safe to call from every scene.
void AttachAchievementPopup(World& world);

// Points the controller's list window at this scene's list holder and fills it (the window is
// added to the controller the first time).
void AttachAchievementList(World& world, GameObject* window, GameObject* holder);

}  // namespace calcora
