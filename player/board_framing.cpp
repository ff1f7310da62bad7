#include "player/board_framing.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/world.h"

namespace calcora {

namespace {

// A step longer than any walk or glide covers in one frame.
constexpr float kJump = 1.5f;
// Frames at the start of a round during which the camera is put in place rather than glided.
constexpr int kSnapFrames = 3;
// The height of the cubes' tops, where a drag grabs the board.
constexpr float kBoardTop = 1.0f;
constexpr int kPanButton = 1;  // the right mouse button

// Where the ray from a screen point meets the cubes' tops.
glm::vec3 OnBoardTop(const Camera& camera, glm::vec2 screen) {
    const Ray ray = camera.ScreenPointToRay(screen);
    if (std::abs(ray.direction.y) < 1e-4f) return ray.origin;
    return ray.origin + ray.direction * ((kBoardTop - ray.origin.y) / ray.direction.y);
}

}  // namespace

void BoardFraming::Update() {
    // Taken back before the follow component works, so that it chases its own goal.
    transform().SetPosition(transform().position() - applied_);
    applied_ = glm::vec3(0.0f);
}

bool BoardFraming::FindBoardMiddle() {
    glm::vec3 low(1e9f), high(-1e9f);
    bool any = false;
    for (const char* tag : {"Ground", "GroundMoving"}) {
        for (GameObject* cube : world().FindGameObjectsWithTag(tag)) {
            if (!cube->activeInHierarchy()) continue;
            const glm::vec3 p = cube->transform().position();
            low = glm::min(low, p);
            high = glm::max(high, p);
            any = true;
        }
    }
    if (!any) return false;
    middle_ = (low + high) * 0.5f;
    low_ = low;
    high_ = high;
    return true;
}

void BoardFraming::LateUpdate() {
    GameObject* character = player.get();
    CameraFollow* camera = follow.get();
    if (!character || !camera) return;
    const glm::vec3 at = character->transform().position();
    // The board is built on the round's first frame; until then there is nothing to frame.
    if (!haveMiddle_) haveMiddle_ = FindBoardMiddle();
    if (!haveMiddle_) return;

    if (settledFrames_ < kSnapFrames || glm::distance(at, lastPlayer_) > kJump) {
        camera->Snap();
        transform().LookAt(at + camera->lookOffset);
        pan = glm::vec3(0.0f);
    }
    // The other view looks from elsewhere: it starts on the character again.
    if (camera->followDistance != lastDistance_) pan = glm::vec3(0.0f);
    lastDistance_ = camera->followDistance;
    settledFrames_ = std::min(settledFrames_ + 1, kSnapFrames);
    lastPlayer_ = at;

    const glm::vec3 right = transform().right();
    const glm::vec3 up = transform().up();
    glm::vec3 toMiddle = middle_ - at;
    toMiddle.y = 0.0f;
    const float across = std::clamp(glm::dot(toMiddle, right) * lean, -reach.x, reach.x);
    const float upward = std::clamp(glm::dot(toMiddle, up) * lean, -reach.y, reach.y);
    applied_ = right * across + up * upward;
    transform().SetPosition(transform().position() + applied_);
    DragPan();
    transform().SetPosition(transform().position() + pan);
    applied_ += pan;
}

void BoardFraming::DragPan() {
    const Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const Input& input = world().input();
    const glm::vec2 mouse = input.mousePosition();
    if (input.GetMouseButton(kPanButton) && !input.GetMouseButtonDown(kPanButton)) {
        // The camera only moves between the two points, so their difference on the board is
        // the drag itself; the board goes with the mouse, the view the other way.
        pan -= OnBoardTop(*camera, mouse) - OnBoardTop(*camera, lastMouse_);
    }
    lastMouse_ = mouse;
    // A sideways move of the camera moves the middle of its view as far. The limit holds from
    // where the view stands now, as the character walks on under a slid view.
    const Screen& screen = world().screen();
    const glm::vec3 middle = OnBoardTop(*camera, {screen.width / 2.0f, screen.height / 2.0f});
    const glm::vec3 look = glm::clamp(middle + pan, low_, high_);
    pan = glm::vec3(look.x - middle.x, 0.0f, look.z - middle.z);
}

}  // namespace calcora
