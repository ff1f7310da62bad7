/*
 * Finds what a press at a screen point lands on: a UI element first, otherwise the nearest solid
 * collider, and from there the closest object upwards, itself included, with an active pointer
 * handler.
 */
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/ui/ui_pick.h"
#include "platform/world.h"

namespace calcora {

namespace {
GameObject* HandlerUpFrom(GameObject* o) {
    for (; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* b = ComponentAs<Behaviour>(c.get());
            if (b && b->HandlesPointer() && b->isActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}
}  // namespace

PointerPick PickAt(World& world, glm::vec2 screen) {
    // An element ends the search even if nothing above it handles the press, so the scene behind
    // it is not reached.
    if (GameObject* element = PickUIElement(world, screen)) {
        return {HandlerUpFrom(element), true};
    }
    Camera* camera = Camera::main(world);
    if (!camera) return {};
    const auto hit =
        world.physics().Raycast(camera->ScreenPointToRay(screen), camera->farClipPlane);
    if (!hit) return {};
    return {HandlerUpFrom(hit->gameObject()), false};
}

}  // namespace calcora
