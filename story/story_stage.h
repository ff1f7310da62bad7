#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Button;

// The highest campaign index (0 to 23) that may be played for a stored "NewLevel": −1, like the
// developer's unlock, opens every stage.
int UnlockBound(int newLevel, bool unlockAll);

// The stage-select page: which of the 24 stage buttons may be chosen, and the choice of one.
class StoryStage : public Behaviour {
  public:
    static constexpr int kStages = 24;

    // Each time the page is shown the buttons follow "NewLevel" again.
    void OnEnable() override;
    void Update() override;

    // The stage's index within its chapter (0 to 7); the chapter is the menu's "DIFFICULTY".
    void SelectLevel(int level);
    void Unlock();

    // Set in the scene: the stage buttons in campaign order.
    std::vector<Ref<Button>> Levels;
    bool unlockall = false;

  private:
    int newLevel = 0;
};

}  // namespace calcora
