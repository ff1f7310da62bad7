/*
 * Turns one achievement into the texts, icon and progress bar of its list entry. Start reads
 * myAchievement once, so the creator of the entry must hand over the data before Start runs, and
 * later progress needs a new entry. The bar takes its numbers from ProgressOf, which swaps the
 * stored progress for star totals on four special names.
 */
#include "progress/achievement_clone.h"

#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/highscore_menu.h"
#include "progress/number_text.h"

namespace calcora {

void AchievementClone::ProgressOf(int32_t& value, int32_t& target) const {
    const std::string& name = myAchievement.name;
    const bool chapter = name == "Chapter 1 Completionist" || name == "Chapter 2 Completionist" ||
                         name == "Chapter 3 Completionist";
    // The comparison is exact, so renaming one of these four in the list content drops it back to
    // its stored progress.
    if (!chapter && name != "Calcora Completionist") {
        value = myAchievement.currentValue;
        target = myAchievement.requiredValue;
        return;
    }
    const HighscoreMenu::StarTotals& stars = HighscoreMenu::Totals(world());
    if (name == "Chapter 1 Completionist") {
        value = stars.totalStarsEasy;
    } else if (name == "Chapter 2 Completionist") {
        value = stars.totalStarsMed;
    } else if (name == "Chapter 3 Completionist") {
        value = stars.totalStarsHard;
    } else {
        value = stars.totalStarsEasy + stars.totalStarsMed + stars.totalStarsHard;
    }
    // One chapter counts against 24 and all three together against 72: totals of 10, 5 and 3 show
    // as 18/72.
    target = chapter ? 24 : 72;
}

void AchievementClone::Start() {
    const Achievement& a = myAchievement;
    if (Text* t = rewardExp.get()) t->text = NumberText(a.expReward);
    if (Text* t = rewardCurrency.get()) t->text = std::to_string(a.currencyReward);
    if (Text* t = nameText.get()) t->text = a.name;
    if (Text* t = descriptionText.get()) t->text = a.description;
    if (Image* icon = achievementIcon.get()) icon->sprite = world().resources().LoadSprite(a.icon);
    // AchievementDisplay finds the entries by this tag when it clears the list.
    gameObject().SetTag("AchievementClone");

    if (GameObject* bar = progressBar.get()) {
        const bool shown = a.showProgress && !a.isCompleted;
        bar->SetActive(shown);
        if (shown) {
            int32_t value = 0, target = 0;
            ProgressOf(value, target);
            if (!bar->children().empty()) {
                // A target of 0 leaves the bar empty instead of dividing by zero; 18 of 72 fills
                // 0.25.
                if (auto* fill = bar->children().front()->GetComponent<Image>())
                    fill->fillAmount =
                        target == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(target);
            }
            if (auto* label = bar->GetComponentInChildren<Text>(true))
                label->text = std::to_string(value) + "/" + std::to_string(target);
        }
    }
    if (Image* done = completeIcon.get()) done->color.a = a.isCompleted ? 1.0f : 0.0f;
}

}  // namespace calcora
