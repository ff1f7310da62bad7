#include "progress/progress_keepers.h"

#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/level_controller.h"
#include "progress/save_notice.h"
#include "progress/task_controller.h"

namespace calcora {

void CreateProgressKeepers(World& world) {
    // Each keeper makes itself the one instance and survives scene loads; a second one would
    // remove itself, so this is safe to call when they already exist.
    world.CreateObject("LevelController")->AddComponent<LevelController>();
    world.CreateObject("TaskController")->AddComponent<TaskController>();
    world.CreateObject("AchievementController")->AddComponent<AchievementController>();
    world.CreateObject("SaveNotice")->AddComponent<SaveNotice>();
}

}  // namespace calcora
