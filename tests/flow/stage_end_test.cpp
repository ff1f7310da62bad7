// How a stage ends by mode, and the two trigger volumes of the round scene: the exit in the cave
// and the fall volume under the board.
#include "flow/stage_end.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "board/grid_manager.h"
#include "flow/advance_to_next_level.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/respawn.h"
#include "platform/physics.h"
#include "player/player_control.h"
#include "progress/save_load.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundKeys;
using round_test::RoundWorld;

std::string SceneFor(int mode) {
    return mode == 2 ? "GameScene2" : "GameScene";
}

// A round under way: the count-down ran and 40 seconds are gone.
void StartRound(RoundWorld& round, const RoundKeys& keys) {
    round.Play(keys, SceneFor(keys.mode));
    // The timer comes from the loaded scene, so it can be started only after Play.
    round.timer().StartTimer();
    for (int i = 0; i < 120; ++i) round.Frame(1.0f / 3.0f);
}

// Mode 1 stops the clock and keeps the stage number. Mode 2 leaves the clock running. Mode 3 stops
// it, hands the time left and the score to the next round through the preferences, and shows the
// loading object.
TEST(StageEnd, ByMode) {
    for (int mode : {1, 2, 3}) {
        RoundWorld round;
        StartRound(round, {.mode = mode, .difficulty = 0, .stage = 3});
        PointSystem::instance(*round.world)->SetScore(700);
        // Read before EndStage, because stopping the clock changes the time it reports, and the
        // carried value has to match what was left at that moment.
        const float minutesLeft = round.timer().GetTime();
        Prefs& prefs = round.world->prefs();

        EndStage(*round.world);

        EXPECT_EQ(round.timer().bIsTimerStarted, mode == 2) << mode;
        EXPECT_EQ(prefs.GetString(keys::kNextLevel), mode == 3 ? "true" : "") << mode;
        EXPECT_EQ(prefs.HasKey(keys::kCarryOverTime), mode == 3) << mode;
        if (mode == 3) {
            EXPECT_FLOAT_EQ(prefs.GetFloat(keys::kCarryOverTime), minutesLeft);
            EXPECT_EQ(prefs.GetInt(keys::kCarryOverScore), 700);
            EXPECT_TRUE(GameManager::instance(*round.world)->goLoading->activeSelf());
        } else {
            // Mode 3 is left out here because it draws a new stage number;
            // TimeAttackDrawsEveryStageButTheLast looks at that draw.
            EXPECT_EQ(prefs.GetInt(keys::kLevelToLoad), 3) << mode;
        }
    }
}

TEST(StageEnd, AStoryClearWritesTheSaveFiles) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("calcora-stage-end-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The same seed gives the same path, so files of a run that broke off could still lie there
    // and make the check for an absent file fail.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The inner block destroys the world before the directory is deleted, so nothing the world
        // does with its files can come after the removal.
        RoundWorld round(1, dir);
        round.Play({.mode = 1, .difficulty = 0, .stage = 2});
        EXPECT_FALSE(std::filesystem::exists(dir / SaveLoad::kEasyFile));
        EndStage(*round.world);
        EXPECT_TRUE(std::filesystem::exists(dir / SaveLoad::kEasyFile));
        EXPECT_TRUE(std::filesystem::exists(dir / SaveLoad::kMaxStageFile));
    }
    std::filesystem::remove_all(dir);
}

TEST(StageEnd, TimeAttackDrawsEveryStageButTheLast) {
    RoundWorld round;
    round.Play({.mode = 3, .difficulty = 0, .stage = 0});
    std::set<int> drawn;
    // If the draw is even, the chance that one given stage of the seven is missing after 300 draws
    // is (6/7)^300, about 1e-20. Stage 7 must not turn up at all.
    for (int i = 0; i < 300; ++i) {
        EndStage(*round.world);
        drawn.insert(round.world->prefs().GetInt(keys::kLevelToLoad));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

GameObject* MakeVisitor(World& world, const char* tag) {
    World::BuildScope scope(world);
    GameObject* visitor = world.CreateObject("Visitor");
    visitor->SetTag(tag);
    // Parked high above the board, so that the visitor touches neither trigger volume until the
    // test moves it. Being kinematic, it does not fall from there.
    visitor->transform().SetPosition({0.0f, 30.0f, 0.0f});
    visitor->AddComponent<BoxCollider>()->SetSize({0.6f, 1.0f, 0.6f});
    auto* body = visitor->AddComponent<Rigidbody>();
    body->isKinematic = true;
    return visitor;
}

TEST(ExitTrigger, HidesTheNextButtonForAnyVisitorAndEndsTheStageForThePlayer) {
    // The two results depend on different things. The button goes in mode 1 before stage 7,
    // whoever enters: (1, 6, Untagged) hides it, (1, 7, Player) does not. The stage ends by the
    // tag alone, whatever the mode and stage.
    const struct {
        int mode;
        int stage;
        const char* tag;
        bool buttonHidden;
        bool stageEnded;
    } cases[] = {
        {1, 3, "Player", true, true},     {1, 6, "Untagged", true, false},
        {1, 7, "Player", false, true},    {3, 2, "Player", false, true},
        {3, 2, "Untagged", false, false},
    };
    for (const auto& c : cases) {
        RoundWorld round;
        StartRound(round, {.mode = c.mode, .difficulty = 0, .stage = c.stage});
        World& world = *round.world;
        GameObject* button = world.CreateObject("NextButton");
        LevelManager& levels = *LevelManager::instance(world);
        // The cave is switched on and a frame runs before the exit is looked up, so that the exit
        // has had the chance to register itself as the instance.
        levels.CaveTriggerActive();
        round.Frame();
        AdvanceToNextLevel* exit = AdvanceToNextLevel::instance(world);
        ASSERT_NE(exit, nullptr);
        exit->NextButton = button;

        // The Player rows move the round's own player. A made visitor with that tag would give the
        // scene two players, and a search by tag might find either.
        GameObject* visitor = std::string(c.tag) == "Player" ? world.FindWithTag("Player")
                                                             : MakeVisitor(world, c.tag);
        const glm::vec3 cave = levels.CaveObj->transform().position();
        visitor->transform().SetPosition({cave.x, 1.0f, cave.z});
        // A few short frames give the physics time to report the overlap, while the running clock
        // loses just 0.06 seconds.
        for (int i = 0; i < 3; ++i) round.Frame(0.02f);

        EXPECT_EQ(!button->activeSelf(), c.buttonHidden) << c.mode << " " << c.stage << c.tag;
        EXPECT_EQ(!round.timer().bIsTimerStarted, c.stageEnded) << c.mode << " " << c.stage;
        EXPECT_EQ(world.prefs().GetString(keys::kNextLevel),
                  c.mode == 3 && c.stageEnded ? "true" : "");
    }
}

TEST(FallTrigger, ThePlayerControlPutsThePlayerOnTheRespawnPoint) {
    RoundWorld round;
    round.Play({.mode = 1, .difficulty = 0, .stage = 4});
    World& world = *round.world;
    GameObject* player = world.FindWithTag("Player");
    {
        World::BuildScope scope(world);
        // The control is added by hand after the round has loaded, and the player is put under the
        // board afterwards, so the control is already there when the fall is noticed in the next
        // frame.
        player->AddComponent<PlayerControl>();
    }
    player->transform().SetPosition({4.0f, -6.0f, 4.0f});
    round.Frame(0.02f);
    const glm::vec3 respawn = world.FindObjectOfType<Respawn>()->RespawnPos;
    // The player must stand exactly over the respawn point. The height only has to be above 0, so
    // the drop height may change without breaking this test.
    EXPECT_EQ(player->transform().position().x, respawn.x);
    EXPECT_EQ(player->transform().position().z, respawn.z);
    EXPECT_GT(player->transform().position().y, 0.0f);
}

TEST(FallTrigger, PutsThePlayerBackAndCostsTenPoints) {
    const struct {
        int scoreBefore;
        int vibration;
        int scoreAfter;
        int vibrations;
    } cases[] = {{5, 1, -5, 1}, {0, 0, -10, 0}, {300, 1, 290, 1}};
    // The score has no floor: 5 - 10 = -5 and 0 - 10 = -10. With the vibration preference at 0 the
    // points are still lost, but the device stays still.
    for (const auto& c : cases) {
        RoundWorld round;
        // Written before Play, so that code reading the setting while the scene loads already sees
        // it.
        round.world->prefs().SetInt(keys::kVibration, c.vibration);
        round.Play({.mode = 1, .difficulty = 0, .stage = 1});  // layout 2: its cell (0, 0) is a gap
        World& world = *round.world;
        PointSystem::instance(world)->SetScore(c.scoreBefore);
        GameObject* player = world.FindWithTag("Player");
        player->transform().SetPosition({4.0f, -6.0f, 4.0f});
        // Three frames follow a single fall, yet the score drops by 10 once and not by 30. The
        // player has to be out of the volume after the first hit.
        for (int i = 0; i < 3; ++i) round.Frame(0.02f);

        EXPECT_EQ(PointSystem::instance(world)->GetScore(), c.scoreAfter);
        EXPECT_EQ(world.device().vibrationCount(), c.vibrations);
        Respawn* fall = world.FindObjectOfType<Respawn>();
        ASSERT_NE(fall, nullptr);
        EXPECT_EQ(fall->RespawnPos, GridManager::instance(world)->ReturnRespawnGround());
        const auto& cells = GridManager::instance(world)->GridArray;
        const glm::vec3 at = fall->RespawnPos;
        // One world unit is one cell, so x and z of the respawn point serve directly as indexes
        // into the grid. The cell found there must exist and must not be blank, or the player
        // would fall again at once.
        GameObject* cell = cells[static_cast<size_t>(at.x)][static_cast<size_t>(at.z)].get();
        ASSERT_NE(cell, nullptr);
        EXPECT_NE(cell->GetComponent<CubeNode>()->type, BlockType::blank);
    }
}

}  // namespace
}  // namespace calcora
