#pragma once

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "board/block_type.h"
#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "board/moving_cube.h"
#include "board/saved_level.h"
#include "board/teleporter.h"
#include "flow/pref_keys.h"
#include "flow/stage_table.h"
#include "platform/camera.h"
#include "platform/scene_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/virtual_stick.h"
#include "platform/world.h"
#include "player/astar_grid.h"
#include "player/camera_controller.h"
#include "player/mouse_click.h"
#include "player/player_control.h"
#include "questions/answer_manager.h"
#include "scenes/board_content.h"
#include "scenes/player_content.h"
#include "support/board_picture.h"
#include "support/round_world.h"

namespace calcora::player_test {

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

inline glm::vec3 CellCentre(Cell c, float height = 0.0f) {
    return {static_cast<float>(c.x), height, static_cast<float>(c.y)};
}

// The keys a round starts with, and the board's moving cube.
struct PlayerSetup {
    int gender = 0;
    int joypad = 0;
    int topDown = 0;
    std::string answer = "42";
    // The path of the board's moving cube ('M'), first point first.
    std::vector<Cell> path;
    // Game seconds run once the board stands, for the player to land and the camera to settle.
    double settle = 2.0;
};

// A headless "GameScene" with the player and what it works with: a hand-made board of the real
// cube templates, the path finder, the answer manager, the sound source, the camera rig and an
// on-screen joystick, on a board drawn in the tests' board legend.
class PlayerWorld {
  public:
    static constexpr float kFrame = round_test::kRoundFrame;

    PlayerWorld(const test_support::BoardPicture& picture, Cell start,
                const PlayerSetup& setup = {}, uint64_t seed = 1)
        : round(Options(seed)), world(*round.world) {
        Open(setup, 0);
        BuildBoard(picture, setup.path);
        Place(start, setup);
    }

    // A story stage's board built by the grid builder from layout 1 to 8.
    PlayerWorld(int layout, Cell start, const PlayerSetup& setup = {}, uint64_t seed = 1)
        : round(Options(seed)), world(*round.world) {
        Open(setup, layout);
        grid->InstantiateGrid(layout);
        Place(start, setup);
    }

    void Frames(int n, float dt = kFrame) { round.Frames(n, dt); }
    void Seconds(double seconds, float dt = kFrame) { round.Seconds(seconds, dt); }
    bool RunUntil(const std::function<bool()>& done, double seconds, float dt = kFrame) {
        return round.RunUntil(done, seconds, dt);
    }

    GameObject* CubeObject(Cell c) const { return astar->grid[c.x][c.y].get(); }
    CubeNode* Cube(Cell c) const {
        GameObject* cube = CubeObject(c);
        return cube ? cube->GetComponent<CubeNode>() : nullptr;
    }
    Teleporter* TriggerOf(Cell c) const {
        for (GameObject* t : world.FindGameObjectsWithTag("Teleporter")) {
            const glm::vec3 p = t->transform().position();
            if (std::lround(p.x) == c.x && std::lround(p.z) == c.y) {
                return t->GetComponentInChildren<Teleporter>(true);
            }
        }
        return nullptr;
    }

    glm::vec3 Position() const { return player->transform().position(); }
    // The cell whose centre the player stands within 0.1 of, in the ground plane.
    bool AtCell(Cell c, float within = 0.1f) const {
        const glm::vec3 p = Position();
        return std::hypot(p.x - c.x, p.z - c.y) < within;
    }
    Cell NearestCell() const {
        const glm::vec3 p = Position();
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
    }

    // The screen point of the top face of a cell's cube.
    glm::vec2 ScreenPointOf(Cell c) {
        const glm::vec3 s = Camera::main(world)->WorldToScreenPoint(CellCentre(c, 0.5f));
        return {s.x, s.y};
    }
    // A finger tap on the top face of a cell's cube, as a player would give it. True when the
    // cube was what the finger landed on.
    bool TapCube(Cell c) {
        const glm::vec2 point = ScreenPointOf(c);
        const bool onCube = PickAt(world, point).handler == CubeObject(c);
        world.input().Tap(point);
        world.Tick(kFrame);
        return onCube;
    }

    // The keys or a pad, as the desktop hands them on: the stick follows these axes.
    void PushAxes(glm::vec2 direction) {
        world.input().SetAxis("Horizontal", direction.x);
        world.input().SetAxis("Vertical", direction.y);
    }
    CameraFollow& follow() { return *Camera::main(world)->GetComponent<CameraFollow>(); }
    Camera& camera() { return *Camera::main(world); }

    round_test::RoundWorld round;
    World& world;
    GridManager* grid = nullptr;  // on story boards only
    GameObject* player = nullptr;
    PlayerControl* control = nullptr;
    AstarGrid* astar = nullptr;
    AnswerManager* answers = nullptr;

  private:
    static round_test::RoundOptions Options(uint64_t seed) {
        return {.seed = seed, .assets = false, .gameScenes = false};
    }

    void Open(const PlayerSetup& setup, int layout) {
        RegisterBoardContent(world);
        RegisterPlayerContent(world);
        Prefs& prefs = world.prefs();
        prefs.SetInt(keys::kMode, 1);
        prefs.SetInt(keys::kLevelToLoad, layout > 0 ? layout - 1 : 0);
        if (layout > 0) prefs.SetInt(keys::kNumOfQuestion, StoryStageRow(layout - 1)->questions);
        prefs.SetInt(keys::kSoundEffect, 1);
        prefs.SetInt(keys::kGender, setup.gender);
        prefs.SetInt(keys::kJoypad, setup.joypad);
        prefs.SetInt(keys::kTopDown, setup.topDown);
        prefs.SetInt(keys::kFirstQuestion, 1);
        round.Stage("GameScene", [this, layout](World& w) {
            BuildScene(w);
            if (layout > 0) {
                w.CreateObject("SavedLevel")->AddComponent<SavedLevel>();
                grid = w.CreateObject("GridManager")->AddComponent<GridManager>();
            }
        });
        round.Load("GameScene");
        answers->fCurrentQuestionAnswer = setup.answer;
    }

    void Place(Cell start, const PlayerSetup& setup) {
        control->Respawn(static_cast<float>(start.x), static_cast<float>(start.y));
        Seconds(setup.settle);
    }

    void BuildScene(World& w) {
        astar = w.CreateObject("AstarGrid")->AddComponent<AstarGrid>();
        round_test::AddSoundSource(w);

        GameObject* canvas = w.CreateObject("HUD");
        canvas->AddComponent<RectTransform>()->Stretch();
        canvas->AddComponent<Canvas>();
        answers = w.CreateObject("AnswerPanel")->AddComponent<AnswerManager>();
        answers->go_Answer = Slot(w, canvas, "Answer");
        answers->go_SymbolAnswer = Slot(w, canvas, "SymbolAnswer");
        answers->go_Answer2 = Slot(w, canvas, "Answer2");
        GameObject* stick = w.CreateObject("Joystick", canvas);
        auto* rect = stick->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->anchoredPosition = {160.0f, -160.0f};
        rect->sizeDelta = {200.0f, 200.0f};
        stick->AddComponent<Image>();
        stick->AddComponent<VirtualStick>();

        player = AddPlayerRig(w);
        control = player->GetComponent<PlayerControl>();
    }

    static Text* Slot(World& w, GameObject* canvas, const char* name) {
        GameObject* slot = w.CreateObject(name, canvas);
        slot->AddComponent<RectTransform>();
        return slot->AddComponent<Text>();
    }

    // Lays the board out as the grid builder does: a cube on every cell, gaps hidden, the
    // path-finding nodes and the grid handed to the path finder.
    void BuildBoard(const test_support::BoardPicture& picture, const std::vector<Cell>& path) {
        for (int x = 0; x < kCubeGridSize; ++x) {
            for (int y = 0; y < kCubeGridSize; ++y) {
                const BlockType type = test_support::TypeOf(test_support::CellOf(picture, x, y));
                GameObject* cube = world.resources().Instantiate(GridManager::kLevel12Cube);
                cube->transform().SetPosition(CellCentre({x, y}));
                auto* node = cube->GetComponent<CubeNode>();
                if (type == BlockType::moving) {
                    cube->SetTag("GroundMoving");
                    auto* mover = cube->GetComponent<MovingCube>();
                    mover->SetEnabled(true);
                    std::vector<glm::vec3> points;
                    for (Cell p : path) points.push_back(CellCentre(p));
                    mover->SetPoints(points);
                }
                node->ConstructCube(type);
                cube->SetActive(type != BlockType::blank && type != BlockType::movingblank);
                node->Node.bIsWalkable = type != BlockType::blank;
                node->Node.vGridArrayCoords = {static_cast<float>(x), static_cast<float>(y)};
                astar->grid[x][y] = cube;
            }
        }
    }
};

}  // namespace calcora::player_test
