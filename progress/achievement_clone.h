#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"
#include "progress/achievement.h"

namespace calcora {

class GameObject;
class Image;
class Text;

// One entry of the achievement list; fills itself from `myAchievement` when it starts.
class AchievementClone : public Behaviour {
  public:
    Ref<Text> nameText;
    Ref<Text> descriptionText;
    Ref<Text> rewardExp;
    Ref<Text> rewardCurrency;
    Ref<Image> achievementIcon;
    Ref<Image> completeIcon;
    Ref<GameObject> progressBar;  // child 0 carries the fill Image; a Text below shows "n/m"
    Achievement myAchievement;

    void Start() override;

  private:
    // The value and target the bar shows: the star totals for the completionist achievements,
    // else the achievement's own progress.
    void ProgressOf(int32_t& value, int32_t& target) const;
};

}  // namespace calcora
