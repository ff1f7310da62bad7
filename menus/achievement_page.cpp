#include "menus/achievement_page.h"

#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/achievement_window.h"

namespace calcora {

void AchievementPage::OnEnable() {
    AchievementController* controller = AchievementController::Instance(world());
    if (!controller) return;
    auto* window = controller->gameObject().GetComponent<AchievementWindow>();
    if (!window) return;
    // Every entry of the holder, not only those found by their tag: an entry made while the
    // page was hidden has not started, so it carries no tag yet.
    if (GameObject* holder = window->achievementHolder.get()) {
        for (GameObject* entry : holder->children()) world().Destroy(entry);
    }
    window->RefreshAchievementDisplay();
}

}  // namespace calcora
