// A story stage played by the bot with three power-ups equipped, which it presses whenever
// their buttons show them ready.
#include <gtest/gtest.h>

#include "powerups/powerup_bench.h"
#include "progress/task_controller.h"
#include "support/bot_round.h"

namespace calcora {
namespace {

TEST(PowerupBot, UsesItsThreePowerupsThroughAStoryStageToTheStageClear) {
    round_test::BotRound round(12, {.mode = 1, .difficulty = 0, .stage = 1}, {.usePowerups = true});
    // Equipped in the hub before the round; the stage is reloaded so its HUD shows them.
    powerup_test::Equip(
        round.world, {powerup_test::kSpeed, powerup_test::kAddTime, powerup_test::kInstantAnswer});
    TaskController* tasks = TaskController::Instance(round.world);
    ASSERT_NE(tasks, nullptr);
    tasks->dt2.SetTask("Use 10 Powerups");
    round.world.prefs().DeleteKey("Use 10 Powerups");
    round.world.scenes().LoadScene("GameScene");
    round.world.Tick(round_test::kBotFrame);
    ASSERT_NE(round.world.Find("SpeedButton"), nullptr);

    float fastest = 0.0f;
    ASSERT_TRUE(round.Play([&] {
        if (PlayerControl* player = PlayerControl::OnPlayer(round.world))
            fastest = std::max(fastest, player->fSpeed);
        return false;
    }));
    EXPECT_EQ(round.bot.outcome()->rfind("stage-clear", 0), 0u) << *round.bot.outcome();
    EXPECT_GE(round.bot.powerupsUsed(), 3);
    EXPECT_EQ(round.world.prefs().GetFloat("Use 10 Powerups"),
              static_cast<float>(round.bot.powerupsUsed()));
    EXPECT_EQ(fastest, 2.0f * PlayerControl::kWalkSpeed);
    EXPECT_TRUE(round.hud().StageClearParentGO->activeInHierarchy());
}

}  // namespace
}  // namespace calcora
