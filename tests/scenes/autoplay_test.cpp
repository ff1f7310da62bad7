// The bot plays through the real round scene, only by tapping: the storyboard, the cubes, the
// pick button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/pref_keys.h"
#include "platform/world.h"
#include "player/autoplay_bot.h"
#include "scenes/scene_registry.h"
#include "support/round_world.h"

namespace calcora {
namespace {

struct Played {
    std::vector<std::pair<std::string, bool>> answers;
    std::string outcome;
};

Played PlayStoryStage(uint64_t seed, int stage, float wrongRate) {
    World world(QuietWorldOptions(seed));
    world.resources().SetAssetsDir(round_test::AssetsDir());
    RegisterAllScenes(world);
    world.prefs().SetInt(keys::kMode, 1);
    world.prefs().SetInt(keys::kDifficulty, 0);
    world.prefs().SetInt(keys::kLevelToLoad, stage);
    world.scenes().LoadScene("GameScene");
    world.Tick(1.0f / 60.0f);

    Played played;
    AutoplayBot bot({seed, wrongRate});
    bot.onAnswer = [&](const std::string& answer, bool right) {
        played.answers.emplace_back(answer, right);
    };
    for (int frame = 0; frame < 60 * 60 * 10 && !bot.finished(); ++frame) {
        bot.Step(world);
        world.Tick(1.0f / 60.0f);
    }
    if (bot.outcome()) played.outcome = *bot.outcome();
    return played;
}

TEST(Autoplay, ClearsTheFirstStoryStageWithFourRightAnswers) {
    const Played played = PlayStoryStage(4, 0, 0.0f);
    ASSERT_EQ(played.answers.size(), 4u);
    for (const auto& [answer, right] : played.answers) EXPECT_TRUE(right) << answer;
    // Four answers of 100 points and the bonus for the time left.
    EXPECT_EQ(played.outcome.rfind("stage-clear score=", 0), 0u) << played.outcome;
    EXPECT_GT(std::stoi(played.outcome.substr(18)), 400);
}

TEST(Autoplay, AWrongRateOfOneAnswersWrongUntilTheTimeRunsOut) {
    const Played played = PlayStoryStage(4, 0, 1.0f);
    ASSERT_FALSE(played.answers.empty());
    for (const auto& [answer, right] : played.answers) EXPECT_FALSE(right) << answer;
    EXPECT_EQ(played.outcome.rfind("stage-failed", 0), 0u) << played.outcome;
}

}  // namespace
}  // namespace calcora
