#include "menus/star_reward.h"

#include <algorithm>

#include "flow/point_system.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/high_score_manager.h"

namespace calcora {

namespace {

constexpr int kMaxStars = 3;
// The screen counts generously: 200 points already show the first star.
constexpr int kStarHeadStart = 100;

}  // namespace

int StarReward::StarsFor(int score) {
    return std::clamp((score + kStarHeadStart) / HighScoreManager::scorePerStar, 0, kMaxStars);
}

void StarReward::Awake() {
    const PointSystem* points = PointSystem::instance(world());
    if (!points) {
        world().log().Warning("StarReward: PointSystem is null");
        return;
    }
    noOfStars = StarsFor(points->GetScore());
    if (stars.size() < 2 || !stars[1]) {
        world().log().Warning("StarReward: full star sprite is null");
        return;
    }
    const size_t shown = std::min(static_cast<size_t>(noOfStars), starslots.size());
    for (size_t i = 0; i < shown; ++i) {
        if (Image* slot = starslots[i].get()) slot->sprite = stars[1];
    }
}

}  // namespace calcora
