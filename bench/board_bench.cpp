/*
 * Measures two board operations with Google Benchmark: laying out a story board and searching a
 * path across an open one. Both start from MakeRound, which prepares a world, its preferences and
 * the components but no board. The first needs a new world for each run, while the second sets up
 * its grid once and searches it repeatedly.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "board/saved_level.h"
#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "platform/world.h"
#include "player/astar_grid.h"
#include "questions/answer_manager.h"
#include "scenes/board_content.h"

namespace calcora {
namespace {

// The world owns the objects behind both raw pointers, so they are valid only as long as it is.
struct Round {
    std::unique_ptr<World> world;
    GridManager* grid = nullptr;
    AstarGrid* astar = nullptr;
};

// A story round of the given stage with the board's components started, before its board.
Round MakeRound(int stage) {
    WorldOptions options;
    options.seed = 1;
    options.logToStderr = false;
    Round round{std::make_unique<World>(std::move(options))};
    World& world = *round.world;
    RegisterBoardContent(world);
    // The scene's builder is empty, so it adds nothing to the objects created below.
    world.scenes().Register(std::string(kGameScene.name), kGameScene.buildIndex, [](World&) {});
    world.scenes().LoadScene(kGameScene.name);
    world.Tick(0.02f);
    Prefs& prefs = world.prefs();
    WriteRoundMode(prefs, RoundMode::Story);
    prefs.SetInt(keys::kLevelToLoad, stage);
    prefs.SetInt(keys::kNumOfQuestion, 13);
    prefs.SetInt(keys::kFirstQuestion, 1);
    {
        World::BuildScope scope(world);
        world.CreateObject("Levels")->AddComponent<SavedLevel>();
        round.grid = world.CreateObject("Grid")->AddComponent<GridManager>();
        round.astar = world.CreateObject("Astar")->AddComponent<AstarGrid>();
        world.CreateObject("AnswerPanel")->AddComponent<AnswerManager>()->fCurrentQuestionAnswer =
            "3/4";
    }
    world.Tick(0.02f);
    return round;
}

// The last stage: the most number cubes, three moving cubes and four teleporters.
void BM_InstantiateGridLargestStoryBoard(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Round round = MakeRound(7);
        state.ResumeTiming();
        round.grid->InstantiateGrid(8);
        state.PauseTiming();
        // Replacing the round destroys its world here, while timing is paused; otherwise teardown
        // would count towards the layout time.
        round = Round{};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateGridLargestStoryBoard)->Unit(benchmark::kMicrosecond);

// Corner to corner over an open board: every cell ties on its estimate, the worst case.
void BM_AstarAcrossOpenBoard(benchmark::State& state) {
    Round round = MakeRound(0);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            GameObject* cube = round.world->resources().Instantiate(GridManager::kLevel12Cube);
            CubeNode* node = cube->GetComponent<CubeNode>();
            // Each cube's stored coordinates must equal its slot in the grid: the cube at
            // grid[3][7] holds {3, 7}.
            node->Node.vGridArrayCoords = {x, y};
            node->Node.bIsWalkable = true;
            round.astar->grid[x][y] = cube;
        }
    }
    // The grid is not reset between runs, so each search after the first starts from whatever the
    // previous one left in the nodes.
    for (auto _ : state) {
        const bool found = round.astar->FindAstar({0, 1, 0}, {9, 1.095f, 9});
        // Marks the result as used, so the optimiser cannot discard it.
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_AstarAcrossOpenBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace calcora
