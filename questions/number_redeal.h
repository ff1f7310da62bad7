#pragma once

#include <string>
#include <vector>

namespace calcora {

class CubeNode;
class World;

// Who deals: the answer manager keeps each decoy as the cube's backup text; the question
// sequencer turns cells over with the cube's own MakeNormal and MakeEmpty and keeps no backup.
enum class RedealVariant { AnswerManager, QuestionManager };

// The cubes of the board that count for answers: the active objects tagged "Ground".
std::vector<CubeNode*> GroundCubes(World& world);

// Moves every number cube to a random free cell, then shows the answer on one of them, chosen
// at random, and decoys on the others.
void RedealNumberCubes(World& world, const std::string& answer, RedealVariant variant);

}  // namespace calcora
