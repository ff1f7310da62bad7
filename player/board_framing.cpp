#include "player/board_framing.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/world.h"
#include "player/clear_of_covers.h"

namespace calcora {

namespace {

// A step longer than any walk or glide covers in one frame.
constexpr float kJump = 1.5f;
// Frames at the start of a round during which the camera is put in place rather than glided.
constexpr int kSnapFrames = 3;
// The height of the cubes' tops, where a drag grabs the board.
constexpr float kBoardTop = 1.0f;
constexpr int kPanButton = 1;  // the right mouse button
// Room kept between a cover's edge and the character or the marker, as a share of the
// screen's short side (about half a cube in the close view).
constexpr float kCoverMargin = 0.07f;
// Where the character is kept clear: about the middle of its body.
constexpr float kCharacterMiddle = 0.5f;
// How fast the view slides clear of a cover, per second.
constexpr float kClearingRate = 6.0f;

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

    const bool snap = settledFrames_ < kSnapFrames || glm::distance(at, lastPlayer_) > kJump;
    if (snap) {
        camera->Snap();
        transform().LookAt(at + camera->lookOffset);
        pan = glm::vec3(0.0f);
        dragged_ = false;
    }
    // The other view looks from elsewhere: it starts on the character again.
    if (camera->followDistance != lastDistance_) {
        pan = glm::vec3(0.0f);
        dragged_ = false;
    }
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

    const glm::vec3 clear = ClearOfCovers(at);
    const float step = std::min(1.0f, world().time().deltaTime * kClearingRate);
    clearing_ = snap ? clear : clearing_ + (clear - clearing_) * step;
    transform().SetPosition(transform().position() + clearing_);
    applied_ += clearing_;
}

// The slide on the ground that takes the character and the marker out from under the covers,
// worked out on the view as it stands before any such slide.
glm::vec3 BoardFraming::ClearOfCovers(const glm::vec3& character) const {
    const Camera* camera = GetComponent<Camera>();
    if (!camera || covers.empty() || dragged_) return glm::vec3(0.0f);
    const Screen& screen = world().screen();
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    std::vector<Rect>& rects = coverRects_;
    rects.clear();
    for (const Ref<GameObject>& cover : covers) {
        GameObject* object = cover.get();
        if (!object || !object->activeInHierarchy()) continue;
        if (const auto* rect = object->GetComponent<RectTransform>()) {
            rects.push_back(rect->ScreenRect());
        }
    }
    std::vector<glm::vec2>& points = keptPoints_;
    points.clear();
    auto keep = [&](const glm::vec3& at) {
        const glm::vec3 p = camera->WorldToScreenPoint(at);
        points.emplace_back(p.x, p.y);
    };
    keep(character + glm::vec3(0.0f, kCharacterMiddle, 0.0f));
    if (GameObject* shown = marker.get(); shown && shown->activeInHierarchy()) {
        const glm::vec3 on = shown->transform().position();
        keep({on.x, kBoardTop, on.z});
    }
    const float margin = kCoverMargin * static_cast<float>(std::min(screen.width, screen.height));
    const glm::vec2 shift = ShiftClearOf(points, rects, size, margin);
    if (shift == glm::vec2(0.0f)) return glm::vec3(0.0f);
    // Moving the camera one way on the ground moves the picture the other way.
    const glm::vec2 middle = size * 0.5f;
    glm::vec3 slide = OnBoardTop(*camera, middle) - OnBoardTop(*camera, middle + shift);
    slide.y = 0.0f;
    return slide;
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
        dragged_ = dragged_ || mouse != lastMouse_;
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
