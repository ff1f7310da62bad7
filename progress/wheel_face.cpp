#include "progress/wheel_face.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progress/wheel_controller.h"

namespace calcora {
namespace {

constexpr float kPi = 3.14159265f;

// Degrees into [0, 360).
float Turned(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// Where, clockwise from the top, segment `i` begins on a wheel turned `turn` anticlockwise.
float SegmentStart(int i, float turn, int count) {
    const float each = 360.0f / static_cast<float>(count);
    return Turned(static_cast<float>(i) * each - each * 0.5f - turn);
}

// A point `radius` from the centre, `clockwise` degrees round from the top (y grows down).
glm::vec2 OnCircle(float radius, float clockwise) {
    const float a = clockwise * kPi / 180.0f;
    return {radius * std::sin(a), -radius * std::cos(a)};
}

}  // namespace

std::vector<WheelLayer> WheelLayers(float turn, int count) {
    if (count <= 0) return {};
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return SegmentStart(a, turn, count) < SegmentStart(b, turn, count);
    });
    // The segment that begins last runs on over the top; it is the whole disc underneath and
    // again the pie up to the first start.
    std::vector<WheelLayer> layers;
    layers.push_back({1.0f, order.back()});
    for (int j = count - 1; j >= 1; --j) {
        layers.push_back({SegmentStart(order[static_cast<size_t>(j)], turn, count) / 360.0f,
                          order[static_cast<size_t>(j - 1)]});
    }
    layers.push_back({SegmentStart(order.front(), turn, count) / 360.0f, order.back()});
    return layers;
}

int SegmentAtTop(float turn, int count) {
    if (count <= 0) return 0;
    const float each = 360.0f / static_cast<float>(count);
    return static_cast<int>(std::floor(Turned(turn + each * 0.5f) / each)) % count;
}

void WheelFace::LateUpdate() {
    WheelController* controller = wheel.get();
    if (!controller) return;
    const float z = controller->transform().eulerAngles().z;
    if (controller->spinning && !spinSeen_) {
        spinSeen_ = true;
        startTurn_ = z;
        shown_ = z;
        inPlay_ = true;
        travelled_ = 0.0f;
        lastZ_ = z;
    }
    const int count = static_cast<int>(controller->rewardList.size());
    if (spinSeen_) {
        const float target =
            360.0f * controller->randomTime + controller->angle * controller->rewardNumber;
        const float rest =
            target - 360.0f * (controller->randomTime - std::floor(controller->randomTime));
        // The engine gives the turn back within one revolution. A spin only goes onward, so
        // each frame's reading is followed round forwards (a slow frame at full speed carries it
        // about half a turn); a hair behind the last reading is the engine's rounding.
        const float step = Turned(z - lastZ_);
        travelled_ += step > 359.0f ? 0.0f : step;
        const float sweep = target - startTurn_;
        const float eased = sweep != 0.0f ? travelled_ / sweep : 1.0f;
        shown_ = startTurn_ + (rest - startTurn_) * (controller->spinning ? eased : 1.0f);
    } else {
        shown_ = z;
    }
    lastZ_ = z;
    if (GameObject* shownStage = stage.get()) {
        GameObject* dim = backdrop.get();
        if (inPlay_ && !controller->spinning && dim && !dim->activeSelf()) inPlay_ = false;
        if (shownStage->activeSelf() != inPlay_) shownStage->SetActive(inPlay_);
    }
    if (Animator* figure = bird.get(); figure && figure->enabled()) figure->SetBool("Start2", true);
    Paint(count);
}

void WheelFace::Paint(int count) {
    if (count <= 0) return;
    const std::vector<WheelLayer> discs = WheelLayers(shown_, count);
    for (size_t k = 0; k < layers.size() && k < discs.size(); ++k) {
        Image* disc = layers[k].get();
        if (!disc) continue;
        disc->fillAmount = discs[k].share;
        const size_t segment = static_cast<size_t>(discs[k].segment);
        if (segment < colours.size()) disc->color = colours[segment];
    }
    const float each = 360.0f / static_cast<float>(count);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (RectTransform* label = labels[i].get())
            label->anchoredPosition = OnCircle(labelRadius, static_cast<float>(i) * each - shown_);
    }
    for (size_t i = 0; i < pegs.size(); ++i) {
        if (RectTransform* peg = pegs[i].get())
            peg->anchoredPosition =
                OnCircle(pegRadius, SegmentStart(static_cast<int>(i), shown_, count));
    }
}

}  // namespace calcora
