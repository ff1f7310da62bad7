#pragma once

#include <cstdint>
#include <string>

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "board/saved_level.h"
#include "flow/pref_keys.h"
#include "flow/stage_table.h"
#include "platform/world.h"
#include "player/astar_grid.h"
#include "questions/answer_manager.h"
#include "scenes/board_content.h"
#include "support/round_world.h"

namespace calcora {

// How a test round is set up before the board is built.
struct BoardSetup {
    int mode = 1;
    int stage = 0;
    int difficulty = 0;
    // -1: the stage's own count (100 in the arena); -2: leave the key absent.
    int questions = -1;
    std::string answer = "42";
    // The scene the round plays in: "GameScene" unless the arena.
    std::string scene{};
};

// A hand-built round scene with only the board's components, ready for InstantiateGrid.
class BoardWorld {
  public:
    explicit BoardWorld(uint64_t seed = 1)
        : round({.seed = seed, .assets = false, .gameScenes = false}), world(*round.world) {
        RegisterBoardContent(world);
    }

    // Enters the scene, writes the round's keys and runs the scene start of the components.
    void Prepare(const BoardSetup& setup) {
        const bool arena = setup.mode == 2;
        const std::string scene =
            !setup.scene.empty() ? setup.scene : (arena ? "GameScene2" : "GameScene");
        round.Stage(scene, [](World&) {});
        world.scenes().LoadScene(scene);
        world.Tick(0.02f);

        round.SetKeys({.mode = setup.mode, .difficulty = setup.difficulty, .stage = setup.stage});
        Prefs& prefs = world.prefs();
        prefs.SetInt(keys::kFirstQuestion, 1);
        if (setup.questions >= 0) {
            prefs.SetInt(keys::kNumOfQuestion, setup.questions);
        } else if (setup.questions == -1) {
            const auto row = StoryStageRow(setup.stage);
            prefs.SetInt(keys::kNumOfQuestion,
                         arena ? kArenaStage.questions : (row ? row->questions : 0));
        }
        {
            World::BuildScope scope(world);
            levels = world.CreateObject("Levels")->AddComponent<SavedLevel>();
            grid = world.CreateObject("Grid")->AddComponent<GridManager>();
            grid->isOtherGameModel = arena;
            astar = world.CreateObject("Astar")->AddComponent<AstarGrid>();
            GameObject* panel = world.CreateObject("AnswerPanel");
            answers = panel->AddComponent<AnswerManager>();
            answers->fCurrentQuestionAnswer = setup.answer;
        }
        world.Tick(0.02f);
    }

    // Prepares the round of the setup and builds its board with the stage's layout, as the
    // level loader does (layout 1 for a stage outside the table).
    void Build(const BoardSetup& setup) {
        Prepare(setup);
        const auto row = StoryStageRow(setup.stage);
        grid->InstantiateGrid(setup.mode == 2 ? kArenaStage.layout : (row ? row->layout : 1));
    }

    CubeNode* Cube(int x, int y) const {
        GameObject* cube = grid->GridArray[x][y].get();
        return cube ? cube->GetComponent<CubeNode>() : nullptr;
    }

    round_test::RoundWorld round;
    World& world;
    SavedLevel* levels = nullptr;
    GridManager* grid = nullptr;
    AstarGrid* astar = nullptr;
    AnswerManager* answers = nullptr;
};

}  // namespace calcora
