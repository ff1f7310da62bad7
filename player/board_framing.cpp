#include "player/board_framing.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace calcora {

namespace {

// A step longer than any walk or glide covers in one frame.
constexpr float kJump = 1.5f;
// Frames at the start of a round during which the camera is put in place rather than glided.
constexpr int kSnapFrames = 3;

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
    if (any) middle_ = (low + high) * 0.5f;
    return any;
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
    }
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
}

}  // namespace calcora
