/*
 * Shows a completed achievement in a panel that is faded through its CanvasGroup.
 * DisplayAchievement fills the widgets and starts a routine that sets shown_, waits displayTime
 * and clears it again. Update does the visible part by moving the alpha towards whatever shown_
 * asks for, so the routine never touches the panel. Awake must have found or added the group
 * first; without a panel the fade is skipped.
 */
#include "progress/achievement_display.h"

#include <glm/glm.hpp>

#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/scene_names.h"
#include "platform/audio.h"
#include "platform/scene_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/achievement_window.h"
#include "progress/number_text.h"

namespace calcora {

void AchievementDisplay::Awake() {
    if (GameObject* panel = displayUI.get()) {
        // The title is optional: with fewer than two children, or no Text on the second,
        // displayText keeps what the scene assigned.
        if (panel->children().size() > 1) {
            if (auto* title = panel->children()[1]->GetComponent<Text>()) displayText = title;
        }
        auto* group = panel->GetComponent<CanvasGroup>();
        if (!group) group = panel->AddComponent<CanvasGroup>();
        group->alpha = 0.0f;
        group_ = group;
    } else {
        LogSkippedStep(world(), "Achievement panel", "hiding the panel");
    }
    if (GameObject* burst = particlesSystem.get()) ps_ = burst->GetComponent<ParticleSystem>();
}

float AchievementDisplay::opacity() const {
    CanvasGroup* group = group_.get();
    return group ? group->alpha : 0.0f;
}

void AchievementDisplay::Update() {
    if (CanvasGroup* group = group_.get()) {
        // Each update covers the fraction t of the remaining distance. With a fixedDeltaTime of
        // 0.02, t is 0.2 and the alpha runs 0, 0.2, 0.36, 0.488, quick at first and then slowing.
        const float t = 10.0f * world().time().fixedDeltaTime;
        group->alpha = glm::mix(group->alpha, shown_ ? 1.0f : 0.0f, t);
    }
}

void AchievementDisplay::DisplayAchievement(const std::string& name, const std::string& description,
                                            const std::string& icon, int32_t calReward,
                                            float expReward) {
    if (Image* image = iconn.get()) image->sprite = world().resources().LoadSprite(icon);
    if (Text* t = displayText.get()) t->text = name;
    if (Text* t = displayDesc.get()) t->text = description;
    if (Text* t = displayCalc.get()) t->text = std::to_string(calReward);
    if (Text* t = displayExp.get()) t->text = NumberText(expReward);
    StartRoutine(ShowAchievementUI());
    if (ParticleSystem* ps = ps_.get()) {
        // The burst grows with the coin reward: 500 gives a duration of 2.5, and 0 gives 0.
        ps->duration = static_cast<float>(calReward) / 200.0f;
        ps->Play();
    }
}

void AchievementDisplay::RemoveAchievementClones() {
    for (GameObject* clone : world().FindGameObjectsWithTag("AchievementClone"))
        world().Destroy(clone);
}

Routine AchievementDisplay::ShowAchievementUI() {
    // In the hub scene the list is rebuilt so that its entry shows the completion. The old entries
    // go first because the refresh only adds new ones and would otherwise double the list.
    if (world().scenes().GetActiveScene().name == kHubScene.name) {
        RemoveAchievementClones();
        if (AchievementWindow* window = AchievementWindow::Instance(world()))
            window->RefreshAchievementDisplay();
    }
    shown_ = true;
    if (world().prefs().GetInt(keys::kSoundEffect) == 1) {
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(completeSound);
    }
    co_await Wait(displayTime);
    shown_ = false;
}

}  // namespace calcora
