#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "board/block_type.h"
#include "board/cube_grid.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class World;

// Builds the board of a round: a cube on every cell of the 10 × 10 grid from the stage's
// layout, a few extra number cubes over the plain floor, and in the arena the first deal of
// numbers and operators. Hands the finished grid to path finding.
class GridManager : public Behaviour {
  public:
    // Where the board's templates are registered.
    static constexpr const char* kLevel12Cube = "Prefab/Cubes/Level12Cube";
    static constexpr const char* kLevel34Cube = "Prefab/Cubes/Level34Cube";
    static constexpr const char* kLevel56Cube = "Prefab/Cubes/Level56Cube";
    static constexpr const char* kLevel78Cube = "Prefab/Cubes/Level78Cube";
    static constexpr const char* kSelectCube = "Prefab/Cubes/SelectCube";
    // The arena's equation line before the target.
    static constexpr const char* kEquationLine = "____  __  ____  =  ";

    static GridManager* instance(World& world);

    static constexpr int nGridsize = kCubeGridSize;
    CubeGrid GridArray;
    // Templates by resource path; the scene may set others.
    std::string Level12Cube = kLevel12Cube;
    std::string Level34Cube = kLevel34Cube;
    std::string Level56Cube = kLevel56Cube;
    std::string Level78Cube = kLevel78Cube;
    std::string go_CubePrefab = kLevel12Cube;
    std::string go_SelectCubePrefab = kSelectCube;
    // Set in the arena scene: the number cells are dealt by the arena's rules.
    bool isOtherGameModel = false;
    std::vector<Ref<GameObject>> normalGridList;
    std::vector<Ref<GameObject>> symbolGridList;
    std::vector<Ref<GameObject>> numberGridList;
    std::vector<int> usedValues;
    int numberOfFraction = 3;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the board of layout number levelindex (1-based).
    void InstantiateGrid(int levelindex);
    // A value from min to max - 1 not handed out since the last board; -1 (logged) once the
    // range has none left.
    int UniqueRandomInt(int min, int max);
    // Where a fallen player is put back: the first plain floor or number cube still on the
    // board, scanning x and then y; (0, 1, 0) when there is none.
    glm::vec3 ReturnRespawnGround();
    // Puts out the selection glow of every gap (the hidden cubes waiting to be brought back).
    void TurnOffGapGlows();
    // A new arena question from an operator cube and two number cubes still on the board.
    void RecalculateQuestion();

  private:
    // The score a round starts with: the run's so far on the next stage of a time-attack run,
    // else 0.
    void StartRoundScore();
    void DealArena();
    void ShowArenaQuestion(const std::string& answer);

    std::array<std::array<BlockType, kCubeGridSize>, kCubeGridSize> layout_{};
};

}  // namespace calcora
