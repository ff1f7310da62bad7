#include "platform/ui/ui_pick.h"

namespace calcora {

GameObject* PickUIElement(World&, glm::vec2) { return nullptr; }

}  // namespace calcora
