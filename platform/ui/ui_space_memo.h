#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/ui/ui_space.h"

namespace calcora {

class Canvas;
class GameObject;

// The screen rectangle of one element, kept with everything it was worked out from: the World's
// structure (parents and components), the placement and the turn and scale of each element on
// the way up, the canvas's reference and the screen's size. The framing, the bot and the
// controls ask the screen rectangles of the same elements every frame, while the HUD rarely
// moves.
class UiSpaceMemo {
  public:
    // What SpaceOf(object).ScreenRect() gives, worked out again only when something it depends
    // on differs.
    const Rect& ScreenRect(const GameObject& object);

  private:
    struct Level {
        const RectTransform* rect = nullptr;
        RectPlacement placement;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    bool Holds(const GameObject& object) const;
    void Remake(const GameObject& object);

    uint64_t structureVersion_ = 0;  // 0: nothing kept
    const GameObject* object_ = nullptr;
    std::vector<Level> levels_;       // the elements with a RectTransform, from the object up
    const Canvas* canvas_ = nullptr;  // none: laid out in screen pixels
    glm::vec2 referenceResolution_{0.0f};
    float minimumWidth_ = 0.0f;
    int screenWidth_ = 0, screenHeight_ = 0;
    Rect screenRect_;
};

}  // namespace calcora
