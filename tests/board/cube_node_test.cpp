/*
 * Checks how a board cube takes on a type, a number or an operator, how the characters are laid
 * out on its top face, and how it leaves play and returns. Most tests share a fixture that puts
 * one cube and its placeholder into a prepared world; Enter has to run before anything else
 * touches them. A text given to the cube becomes child models listed in goNumber, and the layout
 * tests read names, places and scales back from there. Tests that need another stage or difficulty
 * for each case build a world of their own instead.
 */
#include "board/cube_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/select_cube.h"
#include "platform/mesh_data.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/scene_state.h"
#include "player/mouse_click.h"
#include "scenes/glyph_meshes.h"
#include "support/board_world.h"

namespace calcora {
namespace {

// A single cube of the stage-1 template at cell (3, 4), in a prepared round.
class CubeNodeTest : public ::testing::Test {
  protected:
    // The setup has to reach Prepare before the cube is made, so a test picks its mode or answer
    // here and not later. The cube and the placeholder are tied both ways: the cube shows and
    // hides the placeholder through Selectable, and a tap on the placeholder finds its cube
    // through obj. The placeholder starts hidden.
    void Enter(BoardSetup setup = {}) {
        board.Prepare(setup);
        cube = board.world.resources().Instantiate(GridManager::kLevel12Cube);
        cube->transform().SetPosition({3.0f, 0.0f, 4.0f});
        node = cube->GetComponent<CubeNode>();
        GameObject* placeholder = board.world.resources().Instantiate(GridManager::kSelectCube);
        placeholder->SetActive(false);
        placeholder->GetComponent<SelectCube>()->obj = cube;
        node->Selectable = placeholder;
    }

    // The character models on the cube, in the order they were made.
    std::vector<GameObject*> Models() const {
        std::vector<GameObject*> out;
        for (const auto& m : node->goNumber) out.push_back(m.get());
        return out;
    }

    BoardWorld board;
    // Both stay null until Enter has run, and point to objects that live in the world above.
    GameObject* cube = nullptr;
    CubeNode* node = nullptr;
};

TEST_F(CubeNodeTest, ConstructSetsTheFlagsOfEachType) {
    const struct {
        BlockType type;
        bool blank;
        bool taken;
        bool usable;
    } cases[] = {
        {BlockType::blank, false, false, false},   {BlockType::normal, false, false, true},
        {BlockType::moving, false, true, false},   {BlockType::empty, false, true, false},
        {BlockType::teleport, false, true, false}, {BlockType::movingblank, true, true, false},
    };
    Enter();
    for (const auto& c : cases) {
        // A new cube for each type, so that no flag left by the type before can make a case pass.
        GameObject* other = board.world.resources().Instantiate(GridManager::kLevel12Cube);
        CubeNode* n = other->GetComponent<CubeNode>();
        n->ConstructCube(c.type);
        EXPECT_EQ(n->type, c.type);
        EXPECT_EQ(n->bIsBlank, c.blank) << static_cast<int>(c.type);
        EXPECT_EQ(n->bIsNumberTaken, c.taken) << static_cast<int>(c.type);
        EXPECT_EQ(n->bIsUsable, c.usable) << static_cast<int>(c.type);
        EXPECT_EQ(n->goTeleportor, "Prefab/Teleportor/teleportor");
        ASSERT_NE(n->BlockMaterial[0], nullptr);
        EXPECT_EQ(n->BlockMaterial[0]->name, "Materials/Cube_Material_Normal");
    }
    // A value outside the table of types must end in a log entry and not in a crash.
    node->ConstructCube(static_cast<BlockType>(9));
    EXPECT_TRUE(board.world.log().Contains("CubeNode Error"));
}

TEST_F(CubeNodeTest, TeleportCubeMakesATeleporterOnItsTopFace) {
    Enter();
    node->ConstructCube(BlockType::teleport);
    GameObject* teleporter = board.world.FindWithTag("Teleporter");
    ASSERT_NE(teleporter, nullptr);
    // The cube's centre is at height 0 and its top face half a unit above, hence 0.5 with x and z
    // unchanged.
    EXPECT_EQ(teleporter->transform().position(), glm::vec3(3.0f, 0.5f, 4.0f));
    EXPECT_EQ(teleporter->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_NE(board.world.FindWithTag("TeleporterTrigger"), nullptr);
}

TEST_F(CubeNodeTest, MovingBlankCubeIsInvisibleAndCannotBeHit) {
    Enter();
    node->ConstructCube(BlockType::movingblank);
    // The object itself is not tested for being inactive: the look, the collider and the click
    // handler are each switched off separately, and missing one would leave a cell that can be
    // seen or hit.
    EXPECT_FALSE(cube->Find("OBJ")->GetComponent<MeshRenderer>()->visible);
    EXPECT_FALSE(cube->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(cube->GetComponent<MouseClick>()->enabled());
}

TEST(CubeNodeMaterial, MovingCubeTakesTheStageMaterial) {
    // Stages share a material in pairs, 0 with 1 up to 6 with 7. Both members of a pair are listed
    // so that a slip of one in the grouping shows. The stage is part of the setup, so each case
    // prepares a new world.
    const struct {
        int stage;
        const char* material;
    } cases[] = {
        {0, "Materials/Cube_Material_Normal 4"},
        {1, "Materials/Cube_Material_Normal 4"},
        {2, "Materials/Cube_Material_Normal 5"},
        {3, "Materials/Cube_Material_Normal 5"},
        {4, "Materials/Cube_Material_Normal 6"},
        {5, "Materials/Cube_Material_Normal 6"},
        {6, "Materials/Cube_Material_Normal 3"},
        {7, "Materials/Cube_Material_Normal 3"},
        // No stage material: the template's own look stays.
        {8, GridManager::kLevel12Cube},
    };
    for (const auto& c : cases) {
        BoardWorld board;
        board.Prepare({.stage = c.stage});
        GameObject* cube = board.world.resources().Instantiate(GridManager::kLevel12Cube);
        cube->GetComponent<CubeNode>()->ConstructCube(BlockType::moving);
        EXPECT_EQ(cube->Find("OBJ")->GetComponent<MeshRenderer>()->material->name, c.material)
            << "stage " << c.stage;
    }
}

TEST(CubeNodeArena, NumberCellOutsideTheDealGetsANumberOfTheDifficultyRange) {
    for (int difficulty : {0, 2}) {
        BoardWorld board;
        board.Prepare({.mode = 2, .difficulty = difficulty});
        // The range ends at 49 for difficulty 0 and at 50 * 2 + 49 = 149 for difficulty 2.
        const int top = 50 * difficulty + 49;
        // The two start at the wrong ends on purpose: low can come down to 1 and high can climb to
        // top only if such numbers are really drawn. A draw outside the range would carry one of
        // them past its limit.
        int low = top;
        int high = 1;
        for (int i = 0; i < 400; ++i) {
            GameObject* cube = board.world.resources().Instantiate(GridManager::kLevel12Cube);
            CubeNode* node = cube->GetComponent<CubeNode>();
            node->nID = i;
            node->ConstructCube(BlockType::normal);
            // std::stoi throws on an empty text, so a cube left without a number fails the test
            // here.
            const int v = std::stoi(node->nNumber);
            EXPECT_EQ(node->backupNumber, node->nNumber);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, top);
    }
}

TEST_F(CubeNodeTest, ChangeAnswerGivesTheAnswerOnceThenDecoys) {
    // The order of the calls matters. The first one hands out the answer and leaves the
    // first-question preference at 0; all later ones must then give something else. Each new text
    // is also copied to backupNumber.
    Enter({.answer = "7"});
    node->ChangeAnswer();
    EXPECT_EQ(node->nNumber, "7");
    EXPECT_EQ(node->backupNumber, "7");
    EXPECT_EQ(board.world.prefs().GetInt(keys::kFirstQuestion), 0);
    for (int i = 0; i < 50; ++i) {
        node->ChangeAnswer();
        EXPECT_NE(node->nNumber, "7");
        EXPECT_EQ(node->backupNumber, node->nNumber);
        const int v = std::stoi(node->nNumber);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 39);
    }
}

TEST(CubeNodeBoard, AnswerOutsideTheThreeFormsStillDealsEveryNumberCube) {
    BoardWorld board;
    // Build deals a whole board, unlike Prepare, so this goes through the same dealing as a round
    // does. All 100 cells are visited and those of other types are passed over.
    board.Build({.mode = 1, .stage = 3, .answer = "7:30"});
    int withText = 0;
    int correct = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            CubeNode* cube = board.Cube(x, y);
            if (cube->type != BlockType::normal) continue;
            EXPECT_FALSE(cube->nNumber.empty());
            withText += !cube->nNumber.empty();
            correct += cube->nNumber == "7:30";
        }
    }
    // The loop checks only the normal cubes it meets, so a board with hardly any would pass
    // unnoticed without this minimum. At least one cube must also carry the answer, or the round
    // could not be solved.
    EXPECT_GE(withText, 10);
    EXPECT_GE(correct, 1);
}

// The place is an offset from the cube's centre, not a world position: x runs along the row and z
// across it.
struct Glyph {
    const char* model;
    float x;
    float z;
    float scale;
};

struct LayoutCase {
    const char* text;
    std::vector<Glyph> glyphs;
    const char* logged;  // nullptr: nothing
};

// Two characters stand a third of a unit apart, each a sixth from the middle.
constexpr float kSixth = 1.0f / 6.0f;

// The rows are centred, and characters shrink as their number grows: steps of 1/3 at scale 0.8 for
// two, 0.25 at 0.65 for three and 0.2 at 0.5 for four. Four characters thus stand at -0.3, -0.1,
// 0.1 and 0.3. Some texts get no models at all, and for these the table says whether a message is
// expected.
TEST_F(CubeNodeTest, NumberTextsAreLaidOutOnTheTopFace) {
    const std::vector<LayoutCase> cases = {
        {"7", {{"7", 0, 0, 1}}, nullptr},
        {"12", {{"1", -kSixth, 0, 0.8f}, {"2", kSixth, 0, 0.8f}}, nullptr},
        {"-3", {{"-", -kSixth, 0, 0.8f}, {"3", kSixth, 0, 0.8f}}, nullptr},
        {"123", {{"1", -0.25f, 0, 0.65f}, {"2", 0, 0, 0.65f}, {"3", 0.25f, 0, 0.65f}}, nullptr},
        {"1234",
         {{"1", -0.3f, 0, 0.5f}, {"2", -0.1f, 0, 0.5f}, {"3", 0.1f, 0, 0.5f}, {"4", 0.3f, 0, 0.5f}},
         nullptr},
        {"12345", {}, "One of the cubes have 4 digits12345"},
        {"", {}, nullptr},
        // Times share the plain rows from 2 to 4 characters.
        {"7:3", {{"7", -0.25f, 0, 0.65f}, {":", 0, 0, 0.65f}, {"3", 0.25f, 0, 0.65f}}, nullptr},
        {"7:30",
         {{"7", -0.3f, 0, 0.5f}, {":", -0.1f, 0, 0.5f}, {"3", 0.1f, 0, 0.5f}, {"0", 0.3f, 0, 0.5f}},
         nullptr},
        {":", {}, "One of the cubes have 4 digits"},
        {"12:30", {}, "One of the cubes have 4 digits"},
        {"123:45", {}, nullptr},
    };
    Enter();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one log. Without clearing it, the message for "12345" would still be
        // there when the empty text, which must log nothing, is checked right after it.
        board.world.log().ClearCaptured();
        node->SpawnNumber(c.text);
        EXPECT_EQ(node->nNumber, c.text);
        const std::vector<GameObject*> models = Models();
        // Asserted, because the loop below uses the same index for both lists.
        ASSERT_EQ(models.size(), c.glyphs.size());
        for (size_t i = 0; i < models.size(); ++i) {
            const Glyph& g = c.glyphs[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(models[i]->name(), g.model);
            EXPECT_EQ(models[i]->parent(), cube);
            const glm::vec3 at = models[i]->transform().position();
            // The cube stands at (3, 4), so for "12" the models are expected at about x = 2.833
            // and 3.167, both at z = 4.
            EXPECT_NEAR(at.x, 3.0f + g.x, 1e-5f);
            EXPECT_NEAR(at.y, 0.5f, 1e-5f);
            EXPECT_NEAR(at.z, 4.0f + g.z, 1e-5f);
            EXPECT_NEAR(models[i]->transform().localScale().x, g.scale, 1e-5f);
        }
        if (c.logged) {
            EXPECT_TRUE(board.world.log().Contains(c.logged));
        } else {
            EXPECT_EQ(board.world.log().CountContaining("One of the cubes"), 0);
        }
    }
}

// A model's footprint on the top face: its mesh's bounds at its scale, around its offset.
struct Footprint {
    std::string model;
    float left, right, bottom, top;
};

float Gap(float lowEnd, float highStart) {
    return highStart - lowEnd;
}

TEST_F(CubeNodeTest, DecimalsAndFractionsKeepTheirPartsApartAndOnTheFace) {
    // A backquote is the model of the decimal point and a tilde that of the fraction bar. The bar
    // is made first, before the digits above and below it, so "3/4" reads "~34".
    const struct {
        const char* text;
        const char* models;  // the models made, in order
    } cases[] = {
        {"1.83", "1`83"},   {"0.5", "0`5"},     {"0.25", "0`25"},     {"12.5", "12`5"},
        {"12.34", "12`34"}, {"0.125", "0`125"}, {"5.", "5`"},         {"11.63", "11`63"},
        {"3/4", "~34"},     {"5/12", "~512"},   {"12/345", "~12345"}, {"1234/5678", "~12345678"},
        {"-3", "-3"},       {"-0.5", "-0`5"},   {"7:30", "7:30"},     {"1234", "1234"},
    };
    Resources& resources = board.world.resources();
    // Registers the glyph meshes only if the world does not have them yet, since the footprints
    // are measured from their vertices.
    if (!resources.LoadMesh("Digit1")) RegisterGlyphMeshes(resources);
    Enter();
    // A point or bar narrower than this, or a gap smaller, is lost at the round camera's distance.
    constexpr float kLeastMark = 0.08f;
    constexpr float kLeastGap = 0.025f;
    constexpr float kLeastPointGap = 0.04f;
    constexpr float kFace = 0.47f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        node->SpawnNumber(c.text);
        std::vector<Footprint> marks;
        std::string made;
        for (GameObject* m : Models()) {
            made += m->name();
            const auto& mesh = resources.LoadMesh(m->GetComponent<MeshRenderer>()->mesh);
            ASSERT_NE(mesh, nullptr) << m->name();
            // The bounds start inside out, left and bottom very large and right and top very
            // small, so the first vertex sets all four.
            Footprint f{m->name(), 1e9f, -1e9f, 1e9f, -1e9f};
            // One scale serves both axes, which holds as long as models are scaled evenly. Offsets
            // are taken relative to the cube, so the limits of the face are the same on both sides
            // of zero.
            const float scale = m->transform().localScale().x;
            const glm::vec3 at = m->transform().localPosition();
            for (const MeshVertex& v : mesh->vertices) {
                f.left = std::min(f.left, at.x + v.position.x * scale);
                f.right = std::max(f.right, at.x + v.position.x * scale);
                f.bottom = std::min(f.bottom, at.z + v.position.z * scale);
                f.top = std::max(f.top, at.z + v.position.z * scale);
            }
            EXPECT_GE(f.left, -kFace) << f.model;
            EXPECT_LE(f.right, kFace) << f.model;
            EXPECT_GE(f.bottom, -kFace) << f.model;
            EXPECT_LE(f.top, kFace) << f.model;
            if (f.model == "`") {
                EXPECT_GE(f.right - f.left, kLeastMark);
            }
            if (f.model == "~") {
                EXPECT_GE(f.top - f.bottom, kLeastMark);
            }
            marks.push_back(f);
        }
        EXPECT_EQ(made, c.models);
        for (size_t i = 0; i < marks.size(); ++i) {
            for (size_t j = i + 1; j < marks.size(); ++j) {
                const Footprint& a = marks[i];
                const Footprint& b = marks[j];
                SCOPED_TRACE(a.model + " and " + b.model);
                // Two marks whose z ranges meet stand side by side in one row; if their x ranges
                // meet they stand one above the other. Both at once means that they overlap.
                const bool sameBand = a.bottom < b.top && b.bottom < a.top;
                const bool sameColumn = a.left < b.right && b.left < a.right;
                ASSERT_FALSE(sameBand && sameColumn) << "the two overlap";
                // Marks in the same row are measured along x and all others along z. In a
                // fraction, a digit above the bar and one below it are thus compared by height,
                // even when they are not in the same column.
                const float apart = sameBand ? std::max(Gap(a.right, b.left), Gap(b.right, a.left))
                                             : std::max(Gap(a.top, b.bottom), Gap(b.top, a.bottom));
                // A pair that includes the decimal point has to be further apart, 0.04 instead of
                // 0.025.
                const bool point = a.model == "`" || b.model == "`";
                EXPECT_GE(apart, point ? kLeastPointGap : kLeastGap);
            }
        }
    }
}

TEST_F(CubeNodeTest, OperatorsAreTurnedAboutTheVerticalAxis) {
    const struct {
        char symbol;
        const char* model;
        float x;
        float z;
        float turn;
    } cases[] = {
        {'*', "Multiply", 0.1f, 0, 135},
        {'+', "Add", 0, 0, 90},
        {'-', "Minus", 0.222f, 0.064f, 90},
        {'/', "Divide", 0, 0, 90},
    };
    Enter();
    for (const auto& c : cases) {
        // The argument is a char, so this picks the overload for symbols, not the one for block
        // types or for texts. The same cube is used again for every symbol, so the count of one
        // model below also shows that the previous symbol went away.
        node->ConstructCube(c.symbol);
        EXPECT_EQ(node->nNumber, std::string(1, c.symbol));
        EXPECT_EQ(node->backupNumber, std::string(1, c.symbol));
        EXPECT_TRUE(node->bIsUsable);
        const std::vector<GameObject*> models = Models();
        ASSERT_EQ(models.size(), 1u) << c.symbol;
        EXPECT_EQ(models[0]->name(), c.model);
        const glm::vec3 at = models[0]->transform().position();
        EXPECT_NEAR(at.x, 3.0f + c.x, 1e-5f);
        EXPECT_NEAR(at.z, 4.0f + c.z, 1e-5f);
        EXPECT_NEAR(models[0]->transform().localScale().x, 0.5f, 1e-5f);
        EXPECT_NEAR(models[0]->transform().eulerAngles().y, c.turn, 1e-3f) << c.symbol;
    }
    // A character with no operator model is still kept as the cube's text, while the models of the
    // symbol before it are removed.
    node->SpawnSymbol('x');
    EXPECT_EQ(node->nNumber, "x");
    EXPECT_TRUE(Models().empty());
}

TEST_F(CubeNodeTest, ANewTextReplacesTheModelsOfTheOldOne) {
    Enter();
    node->SpawnNumber("1234");
    const std::vector<GameObject*> old = Models();
    node->SpawnNumber("5");
    ASSERT_EQ(Models().size(), 1u);
    // The list of models is right at once, but the children are counted only after a tick, so that
    // removals put off until the end of a frame have been carried out. What remains is the cube's
    // look and the one new digit.
    board.world.Tick(0.02f);
    // Only the new model is left on the cube besides its look.
    EXPECT_EQ(cube->children().size(), 2u);
    EXPECT_EQ(cube->children()[0]->name(), "OBJ");
}

TEST_F(CubeNodeTest, PickUpHidesTheNumberAndDropShowsItWhileUsable) {
    Enter();
    node->ConstructCube(std::string("12"));
    // Set by hand so that the next check proves that PickUp clears it.
    node->bIsNumberTaken = true;
    node->PickUp();
    EXPECT_FALSE(node->bIsNumberTaken);
    for (GameObject* m : Models()) EXPECT_FALSE(m->activeSelf());
    node->Drop();
    for (GameObject* m : Models()) EXPECT_TRUE(m->activeSelf());

    node->PickUp();
    // Made unusable between the two calls: Drop must then leave the models hidden, though the same
    // call showed them above.
    node->SetUsable(false);
    node->Drop();
    EXPECT_FALSE(node->bIsNumberTaken);
    for (GameObject* m : Models()) EXPECT_FALSE(m->activeSelf());
}

TEST_F(CubeNodeTest, UsedCubeLeavesTheStoryBoardUntilBroughtBack) {
    Enter();
    node->ConstructCube(std::string("12"));
    // Switched on first, so that finding it off after Used() means something.
    node->Node.bIsWalkable = true;
    node->Used();
    EXPECT_FALSE(cube->activeSelf());
    EXPECT_EQ(node->nNumber, "");
    EXPECT_FALSE(node->Node.bIsWalkable);
    EXPECT_FALSE(node->bAvaliable);
    EXPECT_FALSE(node->bIsUsable);

    // Tapping the glowing placeholder brings it back.
    node->OnSelectableBlock();
    GameObject* placeholder = node->Selectable.get();
    EXPECT_TRUE(placeholder->activeSelf());
    // The tap reaches the cube through the placeholder's obj link, which Enter set. The cell
    // becomes active, available and walkable again, but its number does not return: nNumber stays
    // empty.
    placeholder->GetComponent<SelectCube>()->OnPointerUp(PointerEvent{});
    EXPECT_TRUE(cube->activeSelf());
    EXPECT_TRUE(node->bAvaliable);
    EXPECT_TRUE(node->Node.bIsWalkable);
    EXPECT_EQ(node->nNumber, "");
}

TEST_F(CubeNodeTest, UsedCubeInTheArenaStaysAsAMarkedHole) {
    Enter({.mode = 2});
    node->ConstructCube(std::string("12"));
    node->Used();
    // The models and the click handler are looked for after a tick, which gives removals put off
    // to the end of the frame time to happen.
    board.world.Tick(0.02f);
    EXPECT_TRUE(cube->activeSelf());
    EXPECT_FALSE(cube->Find("OBJ")->activeSelf());
    EXPECT_EQ(node->nNumber, "!");
    EXPECT_TRUE(node->goNumber.empty());
    // The one child left is the hidden look. In this mode the cube object stays active with "!" as
    // its text, whereas in the story the whole object is switched off and its text is emptied.
    EXPECT_EQ(cube->children().size(), 1u);
    EXPECT_EQ(cube->GetComponent<MouseClick>(), nullptr);
    EXPECT_FALSE(node->Node.bIsWalkable);
    EXPECT_FALSE(node->bAvaliable);
    EXPECT_FALSE(node->bIsUsable);
}

TEST_F(CubeNodeTest, PlaceholderNeverShowsOverAnInvisibleCell) {
    Enter();
    GameObject* placeholder = node->Selectable.get();
    node->OnSelectableBlock();
    EXPECT_TRUE(placeholder->activeSelf());
    node->OffSelectableBlock();
    EXPECT_FALSE(placeholder->activeSelf());
    // The placeholder was shown and hidden once before this, so its staying hidden now comes from
    // the blank flag and not from a missing link.
    node->bIsBlank = true;
    node->OnSelectableBlock();
    EXPECT_FALSE(placeholder->activeSelf());
}

TEST_F(CubeNodeTest, MakeNormalAndMakeEmptyTurnACellOver) {
    Enter();
    node->ConstructCube(std::string("12"));
    // Leaves the same three flags as building the cube with the empty type: not blank, number
    // taken, not usable. The models of the old number are dropped as well.
    node->MakeEmpty();
    EXPECT_FALSE(node->bIsBlank);
    EXPECT_TRUE(node->bIsNumberTaken);
    EXPECT_TRUE(node->bAvaliable);
    EXPECT_FALSE(node->bIsUsable);
    EXPECT_TRUE(node->goNumber.empty());
    // MakeEmpty left this true, so it is cleared by hand to prove that MakeNormal sets it again.
    node->bAvaliable = false;
    node->MakeNormal();
    EXPECT_FALSE(node->bIsBlank);
    EXPECT_FALSE(node->bIsNumberTaken);
    EXPECT_TRUE(node->bAvaliable);
    EXPECT_TRUE(node->bIsUsable);
}

}  // namespace
}  // namespace calcora
