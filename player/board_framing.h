#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/ui/rect_transform.h"

namespace calcora {

class CameraFollow;
class GameObject;

// Frames the round for the player. The follow camera keeps the character in the middle of a
// close view, so on an edge cell half the screen would be empty sky; this slides the view
// (without turning it) part of the way toward the middle of the board, keeping the character
// well inside the screen. It also puts the camera in place at once on the first frames and
// after a jump of the character (teleport, respawn), where a glide would show empty space.
// The player may look further around the board by dragging with the right mouse button: the
// board follows the mouse, as far as the middle of the view stays over the board.
// The HUD's controls in the corners and at the bottom lie over the board: the view slides
// further, smoothly, so that neither the character nor the marker of its walk stands under
// one, except while the player has dragged the view to look elsewhere.
// Sits on the camera after the follow and view components, so it works on their result.
class BoardFraming : public Behaviour {
  public:
    Ref<GameObject> player;
    Ref<CameraFollow> follow;
    // The share of the way from the character to the board's middle that the view slides.
    float lean = 0.45f;
    // The farthest slide, in view units across and up (the close view is 7.1 × 4 units).
    glm::vec2 reach{1.9f, 0.75f};
    // How far the drags have moved the view, on the ground; back to none when the character
    // jumps, which shows it where it landed, and when the view switches.
    glm::vec3 pan{0.0f};
    // The HUD's controls over the board, and the marker on the cube the character walks to.
    std::vector<Ref<GameObject>> covers;
    Ref<GameObject> marker;

    void Update() override;
    void LateUpdate() override;

  private:
    bool FindBoardMiddle();
    void DragPan();
    glm::vec3 ClearOfCovers(const glm::vec3& character) const;
    glm::vec3 low_{0.0f}, high_{0.0f};
    glm::vec2 lastMouse_{0.0f};
    float lastDistance_ = 0.0f;
    glm::vec3 applied_{0.0f};
    glm::vec3 clearing_{0.0f};
    bool dragged_ = false;  // the player looks elsewhere: the view is theirs
    glm::vec3 middle_{0.0f};
    bool haveMiddle_ = false;
    glm::vec3 lastPlayer_{0.0f};
    int settledFrames_ = 0;
    // Filled anew each frame; kept so that a frame takes no memory.
    mutable std::vector<Rect> coverRects_;
    mutable std::vector<glm::vec2> keptPoints_;
};

}  // namespace calcora
