#pragma once

#include <string>

namespace calcora {

class World;
class GameObject;

// The control of that name when a tap on its middle reaches it: shown, on screen, not covered
// by another control, usable. None otherwise.
GameObject* ReachableControl(World& world, const std::string& name);

}  // namespace calcora
