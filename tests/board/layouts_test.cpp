/*
 * Checks the layout tables against themselves and against the boards built from them. The
 * parameterized tests run once per story stage: first the table and its paths, as SavedLevel hands
 * them out, then a whole built board compared cell by cell with its table. The helpers on top turn
 * a stage into its table and list cells in scan order, which matters because moving cells and
 * paths are paired by position. Two plain tests cover the arena table and reads outside any table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "board/moving_cube.h"
#include "board/select_cube.h"
#include "board/teleporter.h"
#include "flow/stage_table.h"
#include "platform/physics.h"
#include "platform/scene_state.h"
#include "player/mouse_click.h"
#include "support/board_world.h"

namespace calcora {
namespace {

// Each story stage's board as the grid builder gets it: the game's own layout table, and the
// material its moving cubes wear, which follows the chapter and is not in that table.
struct StoryLayout {
    int stage;
    const char* movingMaterial;
};

// The list is a static inside a function, so it is built on first use and is ready whenever the
// suite below is instantiated.
const std::vector<StoryLayout>& Layouts() {
    static const std::vector<StoryLayout> layouts = {
        {0, "Materials/Cube_Material_Normal 4"}, {1, "Materials/Cube_Material_Normal 4"},
        {2, "Materials/Cube_Material_Normal 5"}, {3, "Materials/Cube_Material_Normal 5"},
        {4, "Materials/Cube_Material_Normal 6"}, {5, "Materials/Cube_Material_Normal 6"},
        {6, "Materials/Cube_Material_Normal 3"}, {7, "Materials/Cube_Material_Normal 3"},
    };
    return layouts;
}

using Cell = std::pair<int, int>;

// The layout number the level loader hands the grid builder for the stage.
int LayoutOf(int stage) {
    // value() throws for a stage without a row, so a bad stage fails the test instead of reading
    // some other layout.
    return StoryStageRow(stage).value().layout;
}

const SavedLevel::Layout& TableOf(const BoardWorld& board, int stage) {
    // Layouts are numbered from 1 and the vector from 0, so layout 3 is at index 2. The reference
    // points into the board's own tables, so the board must outlive it.
    return board.levels->Levels.at(static_cast<size_t>(LayoutOf(stage) - 1));
}

int CountOf(const SavedLevel::Layout& table, BlockType type) {
    int n = 0;
    for (const auto& column : table)
        n += static_cast<int>(std::count(column.begin(), column.end(), type));
    return n;
}

// Gives the cells in scan order, x before y. The path test relies on this when it matches the k-th
// start with the k-th path.
std::vector<Cell> CellsOf(const SavedLevel::Layout& table, BlockType type) {
    std::vector<Cell> cells;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (table[x][y] == type) cells.emplace_back(x, y);
        }
    }
    return cells;
}

// World z holds the layout's y, and the height is dropped.
Cell CellOf(const glm::vec3& point) {
    return {static_cast<int>(point.x), static_cast<int>(point.z)};
}

class StoryLayoutTest : public ::testing::TestWithParam<StoryLayout> {};

// The cell reader answers from the table, [x][y], and a stage has one number cell per question.
TEST_P(StoryLayoutTest, TableHasANumberCellPerQuestionOfTheStage) {
    const StoryLayout& layout = GetParam();
    BoardWorld board;
    board.Prepare({.mode = 1, .stage = layout.stage});
    const SavedLevel::Layout& table = TableOf(board, layout.stage);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(board.levels->GetBlockType(LayoutOf(layout.stage), x, y), table[x][y])
                << "cell " << x << "," << y;
        }
    }
    EXPECT_EQ(CountOf(table, BlockType::normal), StoryStageRow(layout.stage)->questions);
    EXPECT_EQ(board.world.log().CountContaining("SavedLevel: no cell"), 0);
}

TEST_P(StoryLayoutTest, PathsAreHandedOutInScanOrderFromStartToFarEnd) {
    const StoryLayout& layout = GetParam();
    BoardWorld board;
    board.Prepare({.mode = 1, .stage = layout.stage});
    const SavedLevel::Layout& table = TableOf(board, layout.stage);

    // The board is prepared but not built, because building would already take the paths that this
    // test asks for.
    const std::vector<Cell> starts = CellsOf(table, BlockType::moving);
    std::vector<Cell> farEnds = CellsOf(table, BlockType::movingblank);
    std::vector<Cell> reached;
    for (size_t k = 0; k < starts.size(); ++k) {
        // Each call hands out the layout's next path, so k equals the number of calls made before
        // this one.
        const SavedLevel::Path path = board.levels->GetMovingBlockVec(LayoutOf(layout.stage));
        ASSERT_GE(path.size(), 2u) << "path " << k;
        EXPECT_EQ(path.front().y, 0.0f) << "path " << k;
        EXPECT_EQ(CellOf(path.front()), starts[k]) << "path " << k;
        reached.push_back(CellOf(path.back()));
        for (size_t i = 1; i < path.size(); ++i) {
            // A leg keeps x or z unchanged, so cubes never travel diagonally.
            const bool straight = path[i].x == path[i - 1].x || path[i].z == path[i - 1].z;
            EXPECT_TRUE(straight) << "path " << k << " leg " << i;
        }
    }
    // Every far end of the layout ends exactly one path.
    std::sort(farEnds.begin(), farEnds.end());
    // Paths may end in a different order from the scan, so both lists are sorted. Equal lists then
    // rule out a far end that is missed or shared.
    std::sort(reached.begin(), reached.end());
    EXPECT_EQ(reached, farEnds);
    // One request past the last path is the caller's mistake: nothing comes and it is logged.
    EXPECT_TRUE(board.levels->GetMovingBlockVec(LayoutOf(layout.stage)).empty());
    EXPECT_EQ(board.world.log().CountContaining("has no path"), 1);
}

TEST_P(StoryLayoutTest, BoardIsBuiltCellByCellAsDrawn) {
    const StoryLayout& layout = GetParam();
    BoardWorld board;
    board.Build({.mode = 1, .stage = layout.stage});
    GridManager& grid = *board.grid;
    const SavedLevel::Layout& table = TableOf(board, layout.stage);
    // Paths are stored per layout with the same shift by one as the tables.
    const std::vector<SavedLevel::Path>& paths =
        board.levels->MovingBlocks.at(static_cast<size_t>(LayoutOf(layout.stage) - 1));

    std::vector<int> ids;
    int extras = 0;
    int teleporters = 0;
    size_t movers = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            const BlockType drawn = table[x][y];
            GameObject* cube = grid.GridArray[x][y].get();
            ASSERT_NE(cube, nullptr);
            CubeNode& node = *cube->GetComponent<CubeNode>();
            EXPECT_EQ(cube->transform().position(), glm::vec3(x, 0, y));
            EXPECT_EQ(node.Node.vGridArrayCoords, glm::vec2(x, y));
            // Only true gaps are closed to walking. The far end of a path counts as walkable
            // although its cube is inactive.
            EXPECT_EQ(node.Node.bIsWalkable, drawn != BlockType::blank);
            EXPECT_EQ(cube->activeSelf(),
                      drawn != BlockType::blank && drawn != BlockType::movingblank);
            EXPECT_EQ(cube->tag(), drawn == BlockType::moving ? "GroundMoving" : "Ground");

            // Extras are the one allowed difference between table and board, so they are sorted
            // out before the types are compared. Their nID is -1 because they own no question
            // slot.
            if (drawn == BlockType::empty && node.type == BlockType::normal) {
                // An extra number cube sprinkled over the floor.
                ++extras;
                EXPECT_EQ(node.nID, -1);
                EXPECT_TRUE(node.bIsUsable);
                EXPECT_FALSE(node.nNumber.empty());
            } else {
                EXPECT_EQ(node.type, drawn);
            }
            if (drawn == BlockType::normal) {
                ids.push_back(node.nID);
                EXPECT_TRUE(node.bIsUsable);
                EXPECT_FALSE(node.bIsNumberTaken);
                EXPECT_FALSE(node.nNumber.empty());
                EXPECT_EQ(node.nNumber, node.backupNumber);
            }
            // A far end is switched off piece by piece as well: the collider, the mesh and,
            // further down, the mouse handling are separate flags from the object's active state.
            if (drawn == BlockType::movingblank) {
                EXPECT_TRUE(node.bIsBlank);
                EXPECT_FALSE(cube->GetComponent<BoxCollider>()->enabled());
                EXPECT_FALSE(cube->Find("OBJ")->GetComponent<MeshRenderer>()->visible);
            }
            // Every cube carries a MovingCube, and just those on moving cells have it enabled.
            MovingCube& mover = *cube->GetComponent<MovingCube>();
            EXPECT_EQ(mover.enabled(), drawn == BlockType::moving);
            EXPECT_EQ(cube->GetComponent<MouseClick>()->enabled(), drawn != BlockType::movingblank);
            if (drawn == BlockType::moving) {
                // The k-th moving cell in scan order travels the k-th path.
                ASSERT_LT(movers, paths.size());
                // Counting up here pairs cells with paths only because these loops run in the same
                // scan order as the grid builder. The check before it keeps the index within the
                // list.
                const SavedLevel::Path& path = paths[movers++];
                EXPECT_TRUE(mover.IsStartMoving);
                ASSERT_EQ(mover.vPositionToMove.size(), path.size());
                for (size_t i = 0; i < path.size(); ++i) {
                    EXPECT_EQ(mover.vPositionToMove[i], path[i]);
                }
                EXPECT_TRUE(node.bIsNumberTaken);
                const auto& material = cube->Find("OBJ")->GetComponent<MeshRenderer>()->material;
                ASSERT_NE(material, nullptr);
                EXPECT_EQ(material->name, layout.movingMaterial);
            }

            // Each cell, even a gap, has an inactive placeholder one unit above its cube. The
            // placeholder must point back to that cube, and the path finder's grid must hold the
            // same object, not a copy.
            GameObject* placeholder = node.Selectable.get();
            ASSERT_NE(placeholder, nullptr);
            EXPECT_EQ(placeholder->transform().position(), glm::vec3(x, 1, y));
            EXPECT_FALSE(placeholder->activeSelf());
            EXPECT_EQ(placeholder->GetComponent<SelectCube>()->obj.get(), cube);
            EXPECT_EQ(board.astar->grid[x][y].get(), cube);
        }
    }
    // Equal counts mean that no path was left without a cube.
    EXPECT_EQ(movers, paths.size());
    for (GameObject* t : board.world.FindGameObjectsWithTag("Teleporter")) {
        const glm::vec3 at = t->transform().position();
        // The Teleporter component sits on a trigger object below the tagged one or on it, and
        // must refer back to the tagged object.
        Teleporter* trigger = t->GetComponentInChildren<Teleporter>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->goTeleporter.get(), t);
        EXPECT_TRUE(trigger->gameObject().CompareTag("TeleporterTrigger"));
        EXPECT_EQ(at.y, 0.5f);
        EXPECT_EQ(table[static_cast<int>(at.x)][static_cast<int>(at.z)], BlockType::teleport);
        ++teleporters;
    }
    EXPECT_EQ(teleporters, CountOf(table, BlockType::teleport));
    EXPECT_LE(extras, 3);

    // The layout's number cells share out the question slots 0 to n - 1.
    std::sort(ids.begin(), ids.end());
    // Sorted ids must equal 0, 1, 2 and so on, so four number cells need exactly 0 to 3. A
    // repeated or skipped slot breaks the match. Extras are not in this list, which holds ids from
    // drawn number cells only.
    std::vector<int> slots(ids.size());
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<int>(i);
    EXPECT_EQ(ids, slots);
    EXPECT_TRUE(grid.usedValues.empty());
    EXPECT_EQ(board.world.log().CountContaining("has no path"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, StoryLayoutTest, ::testing::ValuesIn(Layouts()),
                         [](const auto& info) {
                             // GoogleTest needs a unique name of letters, digits or underscores
                             // for each parameter, and the stage number provides one.
                             return "Stage" + std::to_string(info.param.stage);
                         });

TEST(SavedLevel, ArenaIsOneCornerBlockOfNumberCells) {
    BoardWorld board;
    board.Prepare({.mode = 2});
    ASSERT_EQ(board.levels->Levels.size(), 1u);
    int normal = 0;
    int blank = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const BlockType type = board.levels->GetBlockType(1, x, y);
            // Cells with x and y both from 0 to 4 form the 5 by 5 block, which gives 25 number
            // cells and leaves 75 of the 100 blank.
            EXPECT_EQ(type, x <= 4 && y <= 4 ? BlockType::normal : BlockType::blank);
            normal += type == BlockType::normal;
            blank += type == BlockType::blank;
        }
    }
    EXPECT_EQ(normal, 25);
    EXPECT_EQ(blank, 75);
}

TEST(SavedLevel, NoTablesOutsideTheThreeModesAndUnknownLayoutsReadAsGaps) {
    BoardWorld board;
    board.Prepare({.mode = 0});
    EXPECT_TRUE(board.levels->Levels.empty());
    EXPECT_EQ(board.levels->GetBlockType(1, 0, 0), BlockType::blank);

    // Building the story tables by hand on the same object gives the next reads real layouts to
    // miss.
    board.levels->BuildLevels(RoundMode::Story);
    EXPECT_EQ(board.levels->Levels.size(), 8u);
    // The reads miss in three ways: layout 9 lies past the eighth, layout 0 lies below the first,
    // and column 10 lies past the last, which is 9.
    EXPECT_EQ(board.levels->GetBlockType(9, 0, 0), BlockType::blank);
    EXPECT_EQ(board.levels->GetBlockType(0, 0, 0), BlockType::blank);
    EXPECT_EQ(board.levels->GetBlockType(1, 10, 0), BlockType::blank);
    // One line comes from the read before the tables existed and three from the reads above. Each
    // miss reads as a gap and is logged once.
    EXPECT_EQ(board.world.log().CountContaining("SavedLevel: no cell"), 4);
}

}  // namespace
}  // namespace calcora
