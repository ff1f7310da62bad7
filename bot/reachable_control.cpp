/*
 * Looks up a control by name and returns it only if a pick at the centre of its rectangle gives
 * that same object back; each check that fails ends the search with null.
 */
#include "bot/reachable_control.h"

#include <glm/glm.hpp>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/world.h"

namespace calcora {

GameObject* ReachableControl(World& world, const std::string& name) {
    GameObject* object = world.Find(name);
    if (!object || !object->activeInHierarchy()) return nullptr;
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect) return nullptr;
    const glm::vec2 centre = rect->ScreenRect().center();
    const auto& screen = world.screen();
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(screen.width) ||
        centre.y > static_cast<float>(screen.height))
        return nullptr;
    // Comparing with the object itself also turns down a pick that finds nothing or finds another
    // handler at that point.
    if (PickAt(world, centre).handler != object) return nullptr;
    // An object without a Selectable passes, as it has no interactable state to check.
    if (const auto* control = object->GetComponent<Selectable>();
        control && !control->IsInteractable())
        return nullptr;
    return object;
}

}  // namespace calcora
