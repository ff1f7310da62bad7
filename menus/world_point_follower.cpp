/*
 * Projects a world point to the screen each frame and sets the element's offset from the screen's
 * middle, in canvas units.
 */
#include "menus/world_point_follower.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {

void WorldPointFollower::Start() {
    place_ = gameObject().GetComponent<RectTransform>();
    canvas_ = gameObject().GetComponentInParent<Canvas>();
}

void WorldPointFollower::LateUpdate() {
    const Camera* view = camera.get();
    RectTransform* place = place_.get();
    if (!view || !place) return;
    const Canvas* canvas = canvas_.get();
    const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    // The element keeps its last place, and the divisions below never meet a zero.
    if (pixelsPerUnit <= 0.0f) return;
    const Screen& screen = world().screen();
    const glm::vec3 onScreen = view->WorldToScreenPoint(point);
    // 1920 pixels wide at scale 2, x 1160 gives (1160 - 960) / 2 = 100.
    place->anchoredPosition.x = (onScreen.x - screen.width * 0.5f) / pixelsPerUnit;
    if (alongHeight) {
        place->anchoredPosition.y = (onScreen.y - screen.height * 0.5f) / pixelsPerUnit;
    }
}

}  // namespace calcora
