#include "player/clear_of_covers.h"

#include <vector>

namespace calcora {

namespace {

bool Under(glm::vec2 p, const Rect& r, float margin) {
    return p.x > r.x - margin && p.x < r.x + r.width + margin && p.y > r.y - margin &&
           p.y < r.y + r.height + margin;
}

bool OnScreen(glm::vec2 p, glm::vec2 screen, float margin) {
    return p.x >= margin && p.x <= screen.x - margin && p.y >= margin && p.y <= screen.y - margin;
}

}  // namespace

glm::vec2 ShiftClearOf(std::span<const glm::vec2> points, std::span<const Rect> covers,
                       glm::vec2 screen, float margin) {
    // A point may come nearer the screen's edge than a cover's: cut in half there, it still
    // shows.
    const float edge = margin * 0.5f;
    std::vector<glm::vec2> kept;
    for (const glm::vec2 p : points) {
        if (OnScreen(p, screen, 0.0f)) kept.push_back(p);
    }
    // How many points a move leaves under a cover or pushes off the screen.
    auto missed = [&](glm::vec2 shift) {
        int count = 0;
        for (const glm::vec2 p : kept) {
            bool bad = !OnScreen(p + shift, screen, edge);
            for (const Rect& r : covers) bad = bad || Under(p + shift, r, margin);
            count += bad ? 1 : 0;
        }
        return count;
    };
    if (missed({0.0f, 0.0f}) == 0) return {0.0f, 0.0f};
    // The smallest move ends with some point on the edge of a cover or of the screen, or not
    // moved on that axis: every such move across and up is a candidate.
    std::vector<float> across = {0.0f}, upward = {0.0f};
    for (const glm::vec2 p : kept) {
        for (const Rect& r : covers) {
            across.insert(across.end(), {r.x - margin - p.x, r.x + r.width + margin - p.x});
            upward.insert(upward.end(), {r.y - margin - p.y, r.y + r.height + margin - p.y});
        }
        across.insert(across.end(), {edge - p.x, screen.x - edge - p.x});
        upward.insert(upward.end(), {edge - p.y, screen.y - edge - p.y});
    }
    glm::vec2 best(0.0f);
    int bestMissed = missed(best);
    float bestLength = 0.0f;
    for (const float x : across) {
        for (const float y : upward) {
            const glm::vec2 shift(x, y);
            const int m = missed(shift);
            const float length = glm::length(shift);
            if (m < bestMissed || (m == bestMissed && length < bestLength)) {
                best = shift;
                bestMissed = m;
                bestLength = length;
            }
        }
    }
    return best;
}

}  // namespace calcora
