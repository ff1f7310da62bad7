/*
 * Sets up a playable board on top of the bench, so a test can press a power-up button and read
 * what changed. The base first loads the scene and builds the player, HUD and buttons; the
 * constructor here then adds the round's parts, draws the picture into the grid and runs one
 * frame. After that a test drives the inherited buttons and frames, and reads cubes through the
 * grid array, which is indexed by column, then row.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "board/select_cube.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "menus/fade_away_script.h"
#include "player/player_control.h"
#include "powerups/powerup_bench.h"
#include "questions/answer_manager.h"
#include "scenes/board_content.h"
#include "support/board_picture.h"

namespace calcora::powerup_test {

// The bench with the parts of a round the board power-ups act through: the grid with the board
// drawn in the tests' board legend (the number cubes, 'N' 'A' 'u', only), the answer manager
// ("AnswerPanel") expecting `answer`, the HUD with its spawn message, the timer, the sound source
// with sound effects on, and a player control that stands still.
class PowerupBoard : public PowerupBench {
  public:
    // Decoys count up from 20, so none of them can equal this text.
    static constexpr const char* kAnswer = "12";

    PowerupBoard(const std::array<int32_t, 3>& equipped, const test_support::BoardPicture& picture)
        : PowerupBench(equipped) {
        // Has to come before Draw, which instantiates the cube and its placeholder by resource
        // name.
        RegisterBoardContent(world);
        world.prefs().SetInt(keys::kSoundEffect, 1);
        {
            World::BuildScope scope(world);
            grid = world.CreateObject("GridManager")->AddComponent<GridManager>();
            answers = world.CreateObject("AnswerPanel")->AddComponent<AnswerManager>();
            answers->fCurrentQuestionAnswer = kAnswer;
            hud = world.CreateObject("HUD Script")->AddComponent<HUDButtonScript>();
            GameObject* spawnText = world.CreateObject("SpawnText", canvas);
            spawnText->AddComponent<RectTransform>();
            spawnText->AddComponent<Text>();
            spawnText->AddComponent<FadeAwayScript>();
            // Starts hidden, so a test that finds it active knows a power-up showed it.
            spawnText->SetActive(false);
            hud->goSpawnText = spawnText;
            timer = world.CreateObject("TimerScript")->AddComponent<TimerScript>();
            round_test::AddSoundSource(world);
            control = player->AddComponent<PlayerControl>();
        }
        // Disabled, it does not move the player, yet its speed and flags can still be read and
        // set.
        control->SetEnabled(false);
        Draw(picture);
        Frame();
    }

    // Does no range check: x and y must lie in 0 to kCubeGridSize - 1.
    CubeNode& Cube(int x, int y) const {
        return *grid->GridArray[static_cast<size_t>(x)][static_cast<size_t>(y)]
                    ->GetComponent<CubeNode>();
    }
    GameObject& CubeObject(int x, int y) const { return Cube(x, y).gameObject(); }
    // Looks at the placeholder, not the cube, because a gap's cube is inactive while its
    // placeholder is lit.
    bool Glows(int x, int y) const { return Cube(x, y).Selectable->activeSelf(); }

    // The number cubes still on the board.
    std::vector<CubeNode*> NumberCubes() const { return round.NumberCubes(); }
    // Child 0 is skipped because it is not part of the number. The remaining children must all be
    // active, so a half-hidden number counts as hidden, and a cube with fewer than two children
    // shows none.
    static bool ShowsNumber(const CubeNode& cube) {
        const std::vector<GameObject*>& children = cube.gameObject().children();
        if (children.size() < 2) return false;
        for (size_t i = 1; i < children.size(); ++i) {
            if (!children[i]->activeSelf()) return false;
        }
        return true;
    }
    int CountShowing() const {
        int n = 0;
        for (const CubeNode* cube : NumberCubes()) n += ShowsNumber(*cube) ? 1 : 0;
        return n;
    }

    GridManager* grid = nullptr;
    AnswerManager* answers = nullptr;
    HUDButtonScript* hud = nullptr;
    TimerScript* timer = nullptr;
    PlayerControl* control = nullptr;

  private:
    void Draw(const test_support::BoardPicture& picture) {
        // Goes up by one per decoy, row by row, which keeps the numbers distinct: a board with
        // twelve 'N' followed by one 'u' gets 20 to 31, then 32.
        int decoy = 20;
        for (int y = 0; y < kCubeGridSize; ++y) {
            for (int x = 0; x < kCubeGridSize; ++x) {
                GameObject* cube = world.resources().Instantiate(GridManager::kLevel12Cube);
                cube->transform().SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(y)});
                GameObject* placeholder = world.resources().Instantiate(GridManager::kSelectCube);
                placeholder->transform().SetPosition(
                    {static_cast<float>(x), 1.0f, static_cast<float>(y)});
                // The pair is linked both ways: a tap on the placeholder reaches the cube through
                // obj, and Glows reaches the placeholder through Selectable.
                placeholder->GetComponent<SelectCube>()->obj = cube;
                CubeNode* node = cube->GetComponent<CubeNode>();
                node->Selectable = placeholder;
                node->Node.vGridArrayCoords = {x, y};
                const char cell = test_support::CellOf(picture, x, y);
                node->Node.bIsWalkable = cell != '.';
                switch (cell) {
                    case '.':
                        node->ConstructCube(BlockType::blank);
                        // The inactive cube still goes into the grid, so a power-up can bring it
                        // back.
                        cube->SetActive(false);
                        break;
                    case 'o':
                        node->ConstructCube(BlockType::empty);
                        break;
                    case 'A':
                        node->setType(BlockType::normal);
                        node->ConstructCube(std::string(kAnswer));
                        break;
                    case 'N':
                    case 'u':
                        node->setType(BlockType::normal);
                        node->ConstructCube(std::to_string(decoy++));
                        // Comes after ConstructCube, so the cube is numbered first and then used
                        // up. Effects treat the cell as a gap from then on.
                        if (cell == 'u') node->Used();
                        break;
                    default:
                        // Fails the test but does not stop the drawing; the cube is stored without
                        // being constructed.
                        ADD_FAILURE() << "no power-up board cell '" << cell << "'";
                }
                grid->GridArray[static_cast<size_t>(x)][static_cast<size_t>(y)] = cube;
            }
        }
    }
};

}  // namespace calcora::powerup_test
