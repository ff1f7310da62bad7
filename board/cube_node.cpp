/*
 * Builds each board cell from its block type or text and then runs its number through being dealt,
 * hidden, shown again and used up. Every ConstructCube overload first loads materials through
 * StartNow, then sets the state flags; text goes through SpawnNumber or SpawnSymbol into Spawn,
 * which turns a NumberLayout into child models listed in goNumber. Delete and SetModelsShown work
 * from that list alone. The flags, nNumber and the models are separate state that no single method
 * keeps in step, so a change to one must consider the others.
 */
#include "board/cube_node.h"

#include "board/decoy.h"
#include "board/number_layout.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "platform/physics.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "player/mouse_click.h"
#include "questions/answer_manager.h"

namespace calcora {

namespace {

// The moving-cube material of each stage pair.
const char* MovingMaterial(int stage) {
    // The material numbers do not follow the stage order, so they cannot be computed: stage 5
    // gives "Normal 6", while stage 6 gives "Normal 3".
    switch (stage) {
        case 0:
        case 1:
            return "Materials/Cube_Material_Normal 4";
        case 2:
        case 3:
            return "Materials/Cube_Material_Normal 5";
        case 4:
        case 5:
            return "Materials/Cube_Material_Normal 6";
        case 6:
        case 7:
            return "Materials/Cube_Material_Normal 3";
        default:
            return nullptr;
    }
}

}  // namespace

GameObject* CubeNode::Obj() const {
    return gameObject().Find("OBJ");
}

// Must run before the block type is applied: the moving case reads BlockMaterial[1] and the
// teleport case reads goTeleportor. Mat also has to take the renderer's material before the moving
// case replaces it.
void CubeNode::StartNow() {
    World& w = world();
    GameObject* obj = Obj();
    MeshRenderer* renderer = obj ? obj->GetComponent<MeshRenderer>() : nullptr;
    Mat = renderer ? renderer->material : nullptr;
    BlockMaterial[0] = w.resources().LoadMaterial(kNormalMaterial);
    const char* moving = MovingMaterial(w.prefs().GetInt(keys::kLevelToLoad));
    BlockMaterial[1] = moving ? w.resources().LoadMaterial(moving) : nullptr;
    goTeleportor = kTeleporterTemplate;
}

void CubeNode::ConstructCube(BlockType _type) {
    StartNow();
    type = _type;
    World& w = world();
    switch (_type) {
        case BlockType::blank:
            bIsBlank = false;
            bIsNumberTaken = false;
            bIsUsable = false;
            break;
        case BlockType::normal: {
            bIsBlank = false;
            bIsNumberTaken = false;
            bIsUsable = true;
            const RoundMode mode = ReadRoundMode(w.prefs());
            // An nID still at its default of -1 takes the question's answer or a decoy in every
            // mode. In a mode that is neither story-like nor arena, a cube with an nID gets no
            // text here.
            if (nID == -1 || PlaysStoryStages(mode)) {
                ChangeAnswer();
            } else if (mode == RoundMode::Arena) {
                const int difficulty = w.prefs().GetInt(keys::kDifficulty);
                // The upper bound grows with the difficulty: 0 passes 1 and 50, 2 passes 1 and
                // 150.
                const std::string number =
                    std::to_string(w.random().Range(1, 50 * difficulty + 50));
                SpawnNumber(number);
                backupNumber = number;
            }
            break;
        }
        case BlockType::moving: {
            bIsBlank = false;
            bIsNumberTaken = true;
            bIsUsable = false;
            GameObject* obj = Obj();
            MeshRenderer* renderer = obj ? obj->GetComponent<MeshRenderer>() : nullptr;
            // Outside stages 0 to 7 there is no moving-cube material: the cube keeps its look.
            if (renderer && BlockMaterial[1]) renderer->material = BlockMaterial[1];
            break;
        }
        case BlockType::empty:
            bIsBlank = false;
            bIsNumberTaken = true;
            bIsUsable = false;
            break;
        case BlockType::teleport: {
            bIsBlank = false;
            bIsNumberTaken = true;
            bIsUsable = false;
            // The teleporter is created without a parent and no reference to it is kept, so hiding
            // this cube or calling Delete leaves it standing.
            if (GameObject* teleporter = w.resources().Instantiate(goTeleportor)) {
                const glm::vec3 at = transform().position();
                teleporter->transform().SetPosition({at.x, 0.5f, at.z});
                teleporter->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
            break;
        }
        // The object stays active and Node is left alone, so path finding can still use the cell
        // while drawing, taps and collisions are off. bIsBlank also turns OnSelectableBlock and
        // OffSelectableBlock into no-ops.
        case BlockType::movingblank: {
            bIsBlank = true;
            bIsNumberTaken = true;
            bIsUsable = false;
            GameObject* obj = Obj();
            if (MeshRenderer* renderer = obj ? obj->GetComponent<MeshRenderer>() : nullptr) {
                renderer->visible = false;
            }
            if (MouseClick* tap = GetComponent<MouseClick>()) tap->SetEnabled(false);
            if (BoxCollider* collider = GetComponent<BoxCollider>()) collider->SetEnabled(false);
            break;
        }
        default:
            w.log().Error("CubeNode Error");
            break;
    }
}

void CubeNode::ConstructCube(char symbol) {
    StartNow();
    bIsBlank = false;
    bIsNumberTaken = false;
    bIsUsable = true;
    SpawnSymbol(symbol);
    backupNumber = std::string(1, symbol);
}

// Like the operator overload, this leaves the block type alone, and ChangeAnswer compares a decoy
// only with cubes whose type is normal.
void CubeNode::ConstructCube(const std::string& num) {
    StartNow();
    bIsBlank = false;
    bIsNumberTaken = false;
    bIsUsable = true;
    SpawnNumber(num);
    backupNumber = num;
}

void CubeNode::Spawn(const NumberLayout& layout) {
    // A cube shows one text at a time: models of an earlier one would stay on its face.
    Delete();
    World& w = world();
    for (const std::string& line : layout.logLines) w.log().Info(line);
    // Board cubes are never turned or scaled, so world offsets are local ones; a cube that is
    // gets its models placed in world space.
    const Transform& own = transform();
    const bool plain = own.localRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                       own.localScale() == glm::vec3(1.0f) && !own.parent();
    const glm::vec3 centre = own.position();
    std::string path = kNumberModels;
    const size_t prefix = path.size();
    for (const NumberGlyph& glyph : layout.glyphs) {
        // One string serves all glyphs: cutting it back to the folder prefix drops the previous
        // model's name before the next is appended.
        path.resize(prefix);
        path += glyph.model;
        GameObject* model = w.resources().Instantiate(path, &gameObject());
        if (!model) continue;
        Transform& t = model->transform();
        const glm::vec3 offset(glyph.x, 0.5f, glyph.z);
        if (plain) {
            t.SetLocalPosition(offset);
        } else {
            t.SetPosition(centre + offset);
        }
        // Multiplies the model's own scale instead of replacing it: a model at 2 with a glyph
        // scale of 0.5 ends at 1.
        t.SetLocalScale(t.localScale() * glyph.scale);
        if (glyph.rotation != 0.0f) {
            // The glyph's turn stands on the left, so it applies after the model's own rotation,
            // about the cube's vertical axis.
            t.SetLocalRotation(EulerToQuat({0.0f, glyph.rotation, 0.0f}) * t.localRotation());
        }
        goNumber.emplace_back(model);
    }
}

void CubeNode::SpawnNumber(const std::string& num) {
    nNumber = num;
    Spawn(NumberLayout::ForNumber(num));
}

void CubeNode::SpawnSymbol(char symbol) {
    nNumber = std::string(1, symbol);
    Spawn(NumberLayout::ForSymbol(symbol));
}

void CubeNode::SetModelsShown(bool shown) {
    for (const Ref<GameObject>& model : goNumber) {
        if (GameObject* m = model.get()) m->SetActive(shown);
    }
}

// The models are only hidden and nNumber stays, so Drop can show the same ones again without a
// respawn.
void CubeNode::PickUp() {
    SetModelsShown(false);
    bIsNumberTaken = false;
}

void CubeNode::Drop() {
    // Used and MakeEmpty clear bIsUsable, so a drop after either brings no number back.
    if (bIsUsable) SetModelsShown(true);
    bIsNumberTaken = false;
}

void CubeNode::Used() {
    World& w = world();
    Node.bIsWalkable = false;
    // In the game scene the whole cube is switched off and UnUsed can switch it on again.
    // Elsewhere it stays active but loses its tap component and its models, which UnUsed does not
    // recreate.
    if (w.scenes().GetActiveScene().name == kGameScene.name) {
        gameObject().SetActive(false);
        nNumber.clear();
    } else {
        if (!gameObject().children().empty()) gameObject().children().front()->SetActive(false);
        w.Destroy(GetComponent<MouseClick>());
        nNumber = "!";
        Delete();
    }
    bAvaliable = false;
    bIsUsable = false;
}

// bIsUsable stays false after Used until something else sets it, such as MakeNormal or SetUsable.
void CubeNode::UnUsed() {
    bAvaliable = true;
    nNumber.clear();
    Node.bIsWalkable = true;
    gameObject().SetActive(true);
}

void CubeNode::OnSelectableBlock() {
    if (bIsBlank) return;
    if (GameObject* placeholder = Selectable.get()) placeholder->SetActive(true);
}

void CubeNode::OffSelectableBlock() {
    if (bIsBlank) return;
    if (GameObject* placeholder = Selectable.get()) placeholder->SetActive(false);
}

// Sets flags only; a new text has to be spawned separately.
void CubeNode::MakeNormal() {
    bIsBlank = false;
    bIsNumberTaken = false;
    bAvaliable = true;
    bIsUsable = true;
}

void CubeNode::MakeEmpty() {
    bIsBlank = false;
    bIsNumberTaken = true;
    bAvaliable = true;
    bIsUsable = false;
    Delete();
}

// nNumber keeps its text. Clearing the list makes a second call harmless.
void CubeNode::Delete() {
    World& w = world();
    for (const Ref<GameObject>& model : goNumber) w.Destroy(model.get());
    goNumber.clear();
}

std::string CubeNode::CurrentAnswer() {
    if (AnswerManager* answers = AnswerManager::instance(world())) {
        return answers->fCurrentQuestionAnswer;
    }
    LogSkippedStep(world(), "AnswerManager", "reading the current answer");
    return {};
}

void CubeNode::ChangeAnswer() {
    World& w = world();
    const std::string answer = CurrentAnswer();
    // The first cube to get here while the flag is 1 takes the answer and clears it, so call order
    // decides which cube is correct. With answer 12 and three cubes dealt in turn, the first shows
    // 12 and the other two get decoys.
    if (w.prefs().GetInt(keys::kFirstQuestion) == 1) {
        SpawnNumber(answer);
        backupNumber = answer;
        w.prefs().SetInt(keys::kFirstQuestion, 0);
        return;
    }
    // The board's other number cubes, so this one does not offer a wrong value twice.
    std::vector<std::string> shown;
    // The list holds whatever the others show at this moment, the answer's cube included:
    // neighbours showing 12 and 15 give {12, 15}. Cubes dealt later in the same pass still count
    // with their old text.
    for (GameObject* object : w.FindGameObjectsWithTag("Ground")) {
        const CubeNode* other = object->GetComponent<CubeNode>();
        if (other && other != this && other->type == BlockType::normal) {
            shown.push_back(other->nNumber);
        }
    }
    const std::string decoy = MakeDistinctDecoy(w.random(), answer, shown);
    SpawnNumber(decoy);
    backupNumber = decoy;
}

}  // namespace calcora
