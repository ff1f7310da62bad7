#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;

// Per story stage, how many of the three chapters have reached it: "(n/3)".
class AchievementMenu : public Behaviour {
  public:
    std::vector<Ref<Text>> LevelCompeltion;  // one text per stage, from stage 0

    // Each time the menu is shown.
    void OnEnable() override;
};

}  // namespace calcora
