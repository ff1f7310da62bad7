#include "menus/star_reward.h"

#include <algorithm>

#include "flow/point_system.h"
#include "flow/round_links.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/high_score_manager.h"

namespace calcora {

namespace {

constexpr int kMaxStars = 3;

}  // namespace

// The stage-clear screen comes up before the answer that ended the stage is scored; its stars
// count that answer, as the score the screen shows does.
int StarReward::StarsFor(int score) {
    return std::clamp((score + kAnswerPoints) / HighScoreManager::scorePerStar, 0, kMaxStars);
}

void StarReward::Awake() {
    const PointSystem* points = PointSystem::instance(world());
    if (!points) {
        LogSkippedStep(world(), "PointSystem", "showing the stars");
        return;
    }
    noOfStars = StarsFor(points->GetScore());
    if (stars.size() < 2 || !stars[1]) {
        LogSkippedStep(world(), "Full star sprite", "showing the stars");
        return;
    }
    const size_t shown = std::min(static_cast<size_t>(noOfStars), starslots.size());
    for (size_t i = 0; i < shown; ++i) {
        if (Image* slot = starslots[i].get()) slot->sprite = stars[1];
    }
}

}  // namespace calcora
