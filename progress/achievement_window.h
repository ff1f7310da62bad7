#pragma once

#include <string>

#include "platform/object.h"
#include "progress/singleton.h"

namespace calcora {

class AchievementController;
class GameObject;

// The achievement page's list, on the controller's object: one entry per achievement, made
// from the entry template (a registered template whose tree carries an AchievementClone).
class AchievementWindow : public Singleton<AchievementWindow> {
  public:
    static constexpr const char* kClassName = "AchievementWindow";

    Ref<GameObject> windowUI;
    std::string entryTemplate = "UI/AchievementEntry";
    Ref<GameObject> achievementHolder;
    Ref<AchievementController> controller;

    void Awake() override;
    void RefreshAchievementDisplay();
};

}  // namespace calcora
