/*
 * Checks the score keeper in a played round. One keeper survives a scene load, starts the new
 * round from 0 and feeds the text of the object tagged Score in the current scene. A test sets the
 * score, runs a frame so that the board takes it over, and then reads the board, so the frame has
 * to come between the two.
 */
#include "flow/point_system.h"

#include <gtest/gtest.h>

#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundWorld;

Text* ScoreBoard(World& world) {
    GameObject* board = world.FindWithTag("Score");
    return board ? board->GetComponent<Text>() : nullptr;
}

TEST(PointSystem, TheFirstKeeperOutlivesSceneLoadsAndShowsOnTheNewBoard) {
    RoundWorld round;
    round.Play({.mode = 1, .difficulty = 0, .stage = 0});
    PointSystem* keeper = PointSystem::instance(*round.world);
    ASSERT_NE(keeper, nullptr);
    keeper->SetScore(250);

    round.Load("GameScene");
    EXPECT_EQ(PointSystem::instance(*round.world), keeper);
    EXPECT_EQ(round.world->FindObjectsOfType<PointSystem>().size(), 1u);
    // The new round's score is its own.
    EXPECT_EQ(keeper->GetScore(), 0);
    keeper->SetScore(250);
    round.Frame();
    ASSERT_NE(ScoreBoard(*round.world), nullptr);
    EXPECT_EQ(ScoreBoard(*round.world)->text, "250");
}

TEST(PointSystem, TheBoardShowsTheRunScoreInTimeAttack) {
    // The keeper's own score is 0 + 70 - 100 = -30, which modes 1 and 2 show. Mode 3 shows the
    // 1200 stored under k3Score instead.
    const struct {
        int mode;
        const char* shown;
    } cases[] = {{1, "-30"}, {2, "-30"}, {3, "1200"}};
    for (const auto& c : cases) {
        RoundWorld round;
        round.Play({.mode = c.mode, .difficulty = 0, .stage = 1},
                   c.mode == 2 ? "GameScene2" : "GameScene");
        round.world->prefs().SetInt(keys::k3Score, 1200);
        PointSystem& keeper = *PointSystem::instance(*round.world);
        keeper.ResetScore();
        keeper.AddScore(70);
        keeper.MinusScore(100);  // no lower bound
        round.Frame();
        EXPECT_EQ(ScoreBoard(*round.world)->text, c.shown) << c.mode;
    }
}

}  // namespace
}  // namespace calcora
