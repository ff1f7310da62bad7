#pragma once

#include "platform/behaviour.h"

namespace calcora {

// The hub's achievement page: each time it shows, its list is made again, so progress made
// since the list was last made (in the hub or in a round) is what the player sees.
class AchievementPage : public Behaviour {
  public:
    void OnEnable() override;
};

}  // namespace calcora
