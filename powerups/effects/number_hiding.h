#pragma once

namespace calcora {

class World;

// The mark of a number cube whose number RemoveHalf or ThreePossibleAnswers hid.
inline constexpr int kHiddenNumberMark = 666;

// The normal cubes among the active "Ground" cubes.
int CountNormalCubes(World& world);

// Hides the numbers of randomly picked normal cubes, never of one showing the current
// question's answer and never twice the same, until `count` picks have been made. Ends early
// when no cube is left that could be hidden: a board with too many cubes showing the answer
// would otherwise keep drawing forever. Without the answer manager nothing is hidden.
void HideNumbers(World& world, int count);

// Shows again every number hidden by either power-up and clears their marks.
void ShowHiddenNumbers(World& world);

}  // namespace calcora
