#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/block_type.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "player/astar_node.h"

namespace calcora {

class GameObject;
struct Material;
struct NumberLayout;

// The cube on one cell of the board: its block type, the number or operator it shows (small
// character models on its top face), whether it can be stepped on, picked up or used, and the
// path-finding node of its cell. Every cell has one, a gap too.
class CubeNode : public Behaviour {
  public:
    static constexpr const char* kNumberModels = "Prefab/NumbersPrefabs/";
    static constexpr const char* kTeleporterTemplate = "Prefab/Teleportor/teleportor";
    static constexpr const char* kNormalMaterial = "Materials/Cube_Material_Normal";

    // What the cube shows and offers: a number, an operator, "" for nothing, "!" once used in
    // the arena, "?" while carried in the arena, "-777" while answers are re-dealt.
    std::string nNumber;
    // The last number or operator spawned, to put nNumber back after the arena's "?".
    std::string backupNumber;
    int nID = -1;
    BlockType type = BlockType::blank;
    bool bIsBlank = false;
    bool bIsNumberTaken = false;
    bool bAvaliable = true;
    bool bIsUsable = false;
    AstarNode Node;
    // The glowing placeholder above the cube.
    Ref<GameObject> Selectable;
    // The character models on show.
    std::vector<Ref<GameObject>> goNumber;
    std::string goTeleportor;
    std::shared_ptr<Material> Mat;
    // The plain cube's material and the stage's moving-cube material (none outside stages 0-7).
    std::array<std::shared_ptr<Material>, 2> BlockMaterial;

    void StartNow();
    void ConstructCube(BlockType _type);
    // An operator cube; the block type stays as it was.
    void ConstructCube(char symbol);
    void ConstructCube(const std::string& num);

    // Replace the character models by those of the text (or operator).
    void SpawnNumber(const std::string& num);
    void SpawnSymbol(char symbol);

    void PickUp();
    void Drop();
    void Used();
    void UnUsed();
    void OnSelectableBlock();
    void OffSelectableBlock();
    void MakeNormal();
    void MakeEmpty();
    void Delete();
    // The current question's answer while "FIRSTQUESTION" is 1 (which it then clears), else a
    // decoy of it.
    void ChangeAnswer();

    void SetUsable(bool usage) { bIsUsable = usage; }
    const std::string& getNumber() const { return nNumber; }
    int getnID() const { return nID; }
    BlockType getType() const { return type; }
    void setNumber(std::string number) { nNumber = std::move(number); }
    void setnID(int id) { nID = id; }
    void setType(BlockType _type) { type = _type; }

  private:
    GameObject* Obj() const;
    void SetModelsShown(bool shown);
    void Spawn(const NumberLayout& layout);
    std::string CurrentAnswer();
};

}  // namespace calcora
