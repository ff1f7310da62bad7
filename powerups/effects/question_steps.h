#pragma once

namespace calcora {

class World;

// The steps by which InstantAnswer and SkipQuestion move the round on to the next question.
// They stay separate steps because InstantAnswer rewards the answer in between. Each is left
// out, and logged, in a round without the part it needs.
void ClearAnswerSlots(World& world);
void ClearPickedFlag(World& world);
void GoToNextQuestion(World& world);
void ShowQuestionPanel(World& world);
void DealNumbers(World& world);

}  // namespace calcora
