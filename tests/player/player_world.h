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
#include "menus/audio_script.h"
#include "platform/audio.h"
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
// on-screen joystick. Board rows: one string per y (the first is y = 0), one character per x:
// '.' plain floor, 'N' number cube, '_' gap, 'T' teleporter, 'M' moving cube, 'e' the far end
// of its path. Cells outside the strings are gaps.
class PlayerWorld {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    PlayerWorld(const std::vector<std::string>& rows, Cell start, const PlayerSetup& setup = {},
                uint64_t seed = 1)
        : world(QuietWorldOptions(seed)) {
        Open(setup, 0);
        BuildBoard(rows, setup.path);
        Place(start, setup);
    }

    // A story stage's board built by the grid builder from layout 1 to 8.
    PlayerWorld(int layout, Cell start, const PlayerSetup& setup = {}, uint64_t seed = 1)
        : world(QuietWorldOptions(seed)) {
        Open(setup, layout);
        grid->InstantiateGrid(layout);
        Place(start, setup);
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    void Seconds(double seconds, float dt = kFrame) {
        Frames(static_cast<int>(std::lround(seconds / dt)), dt);
    }
    // Runs frames until the condition holds, at most for the given game seconds.
    bool RunUntil(const std::function<bool()>& done, double seconds, float dt = kFrame) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.Tick(dt);
        }
        return done();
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

    World world;
    GridManager* grid = nullptr;  // on story boards only
    GameObject* player = nullptr;
    PlayerControl* control = nullptr;
    AstarGrid* astar = nullptr;
    AnswerManager* answers = nullptr;

  private:
    void Open(const PlayerSetup& setup, int layout) {
        RegisterBoardContent(world);
        RegisterPlayerContent(world);
        Prefs& prefs = world.prefs();
        prefs.SetInt(keys::kMode, 1);
        prefs.SetInt(keys::kLevelToLoad, layout > 0 ? layout - 1 : 0);
        constexpr int kQuestions[] = {6, 8, 8, 10, 10, 12, 12, 13};
        if (layout > 0) prefs.SetInt(keys::kNumOfQuestion, kQuestions[layout - 1]);
        prefs.SetInt(keys::kSoundEffect, 1);
        prefs.SetInt(keys::kGender, setup.gender);
        prefs.SetInt(keys::kJoypad, setup.joypad);
        prefs.SetInt(keys::kTopDown, setup.topDown);
        prefs.SetInt(keys::kFirstQuestion, 1);
        world.scenes().Register("GameScene", 1, [this, layout](World& w) {
            BuildScene(w);
            if (layout > 0) {
                w.CreateObject("SavedLevel")->AddComponent<SavedLevel>();
                grid = w.CreateObject("GridManager")->AddComponent<GridManager>();
            }
        });
        world.scenes().LoadScene("GameScene");
        world.Tick(kFrame);  // the scene is built and awoken
        world.Tick(kFrame);  // its scene start
        answers->fCurrentQuestionAnswer = setup.answer;
    }

    void Place(Cell start, const PlayerSetup& setup) {
        control->Respawn(static_cast<float>(start.x), static_cast<float>(start.y));
        Seconds(setup.settle);
    }

    void BuildScene(World& w) {
        astar = w.CreateObject("AstarGrid")->AddComponent<AstarGrid>();
        GameObject* sound = w.CreateObject("SoundSource");
        sound->AddComponent<AudioSource>();
        sound->AddComponent<AudioScript>();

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

    static BlockType TypeOf(char c) {
        switch (c) {
            case '.':
                return BlockType::empty;
            case 'N':
                return BlockType::normal;
            case 'T':
                return BlockType::teleport;
            case 'M':
                return BlockType::moving;
            case 'e':
                return BlockType::movingblank;
            default:
                return BlockType::blank;
        }
    }

    // Lays the board out as the grid builder does: a cube on every cell, gaps hidden, the
    // path-finding nodes and the grid handed to the path finder.
    void BuildBoard(const std::vector<std::string>& rows, const std::vector<Cell>& path) {
        for (int x = 0; x < kCubeGridSize; ++x) {
            for (int y = 0; y < kCubeGridSize; ++y) {
                const char legend =
                    y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size())
                        ? rows[y][x]
                        : '_';
                const BlockType type = TypeOf(legend);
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
