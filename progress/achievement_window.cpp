/*
 * Fills the achievement page with one entry per achievement in the controller's list. Awake claims
 * the shared instance, takes the controller from its own object, makes the panel opaque and builds
 * the list. Later refreshes only append, so the caller has to remove the old entries first.
 */
#include "progress/achievement_window.h"

#include "flow/round_links.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"
#include "progress/achievement_clone.h"
#include "progress/achievement_controller.h"

namespace calcora {

void AchievementWindow::Awake() {
    if (!ClaimInstance()) return;
    controller = GetComponent<AchievementController>();
    if (GameObject* panel = windowUI.get()) {
        auto* group = panel->GetComponent<CanvasGroup>();
        if (!group) group = panel->AddComponent<CanvasGroup>();
        group->alpha = 1.0f;
    }
    RefreshAchievementDisplay();
}

void AchievementWindow::RefreshAchievementDisplay() {
    AchievementController* list = controller.get();
    GameObject* holder = achievementHolder.get();
    if (!list || !holder) {
        LogSkippedStep(world(), "Achievement controller or holder", "refreshing the list");
        return;
    }
    for (const Achievement& achievement : list->achievements) {
        GameObject* entry = world().resources().Instantiate(entryTemplate, holder);
        if (!entry) return;  // unknown template, logged by Resources
        entry->transform().SetPosition(holder->transform().position());
        entry->transform().SetRotation(holder->transform().rotation());
        if (auto* clone = entry->GetComponentInChildren<AchievementClone>(true)) {
            // Hands over a copy that must be in place before the entry's Start, which fills the
            // widgets from it. Later changes in the controller do not reach this entry.
            clone->myAchievement = achievement;
        } else {
            world().log().Warning("Achievement entry template has no AchievementClone");
        }
    }
}

}  // namespace calcora
