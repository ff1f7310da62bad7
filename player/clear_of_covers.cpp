#include "player/clear_of_covers.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace calcora {

namespace {

// Rounds of the search, each with more covers; a HUD has a dozen, and a move runs into few.
constexpr int kRounds = 4;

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
    // Nearly every frame nothing is covered: told before any list is made.
    auto coveredAt = [&](glm::vec2 p) {
        if (!OnScreen(p, screen, edge)) return true;
        for (const Rect& r : covers) {
            if (Under(p, r, margin)) return true;
        }
        return false;
    };
    if (std::none_of(points.begin(), points.end(),
                     [&](glm::vec2 p) { return OnScreen(p, screen, 0.0f) && coveredAt(p); })) {
        return glm::vec2(0.0f);
    }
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
    // The smallest move ends with some point on the edge of a cover or of the screen, or not
    // moved on that axis: the moves across and up to every such edge are the candidates, tried
    // from the shortest on. Only the covers a point lies under shape them at first; when every
    // candidate runs into another cover, that one joins and the search goes again.
    std::vector<const Rect*> shaping;
    auto join = [&](glm::vec2 shift) {
        bool joined = false;
        for (const glm::vec2 p : kept) {
            for (const Rect& r : covers) {
                if (!Under(p + shift, r, margin)) continue;
                if (std::find(shaping.begin(), shaping.end(), &r) != shaping.end()) continue;
                shaping.push_back(&r);
                joined = true;
            }
        }
        return joined;
    };
    glm::vec2 best(0.0f);
    int bestMissed = missed(best);
    if (bestMissed == 0) return best;
    join(best);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<float> across = {0.0f}, upward = {0.0f};
        for (const glm::vec2 p : kept) {
            for (const Rect* r : shaping) {
                across.insert(across.end(), {r->x - margin - p.x, r->x + r->width + margin - p.x});
                upward.insert(upward.end(), {r->y - margin - p.y, r->y + r->height + margin - p.y});
            }
            across.insert(across.end(), {edge - p.x, screen.x - edge - p.x});
            upward.insert(upward.end(), {edge - p.y, screen.y - edge - p.y});
        }
        std::vector<std::pair<float, glm::vec2>> moves;
        moves.reserve(across.size() * upward.size());
        for (const float x : across) {
            for (const float y : upward) moves.push_back({x * x + y * y, {x, y}});
        }
        std::sort(moves.begin(), moves.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& move : moves) {
            const int m = missed(move.second);
            if (m == 0) return move.second;
            if (m < bestMissed) best = move.second, bestMissed = m;
        }
        // Every candidate left a point under a cover or off the screen: the covers the
        // shortest of them runs into join.
        bool joined = false;
        for (const auto& move : moves) {
            if ((joined = join(move.second))) break;
        }
        if (!joined) break;
    }
    return best;
}

}  // namespace calcora
