/*
 * Fills the page from the save data once, in Start, and adds up the stars on the way. The totals
 * go into state kept per World, where they outlast the page, and they decide the completion
 * achievements. It reads what SaveLoad already holds and does not load it, so the saves must be
 * loaded beforehand. After that, the two toggles only switch which table objects are active.
 */
#include "progress/highscore_menu.h"

#include <string>

#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/save_load.h"
#include "progress/world_state.h"

namespace calcora {

namespace {

void SetText(const Ref<Text>& text, std::string value) {
    // A reference that is not set is passed over, so a scene may leave texts out.
    if (Text* t = text.get()) t->text = std::move(value);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

// Fills a chapter's texts and returns its stars. Texts beyond the stored stages stay as
// they are.
int32_t FillChapter(const std::vector<LevelHighscoreSaveData>& records,
                    const std::vector<Ref<Text>>& scores, const std::vector<Ref<Text>>& times) {
    int32_t stars = 0;
    // Stops at the shorter list. Stars are summed in the same loop, so a stage without a score
    // entry also adds nothing to the chapter's total.
    for (size_t i = 0; i < scores.size() && i < records.size(); ++i) {
        const LevelHighscoreSaveData& r = records[i];
        stars += r.Stars;
        SetText(scores[i], "Highscore\n\n" + std::to_string(r.Highscore));
        // The list of times may be shorter than the list of scores.
        if (i < times.size()) {
            SetText(times[i], std::to_string(r.Minutes) + " Minutes " + std::to_string(r.Seconds) +
                                  " Seconds");
        }
    }
    return stars;
}

}  // namespace

HighscoreMenu::StarTotals& HighscoreMenu::Totals(World& world) {
    return WorldState<StarTotals>::Of(world);
}

void HighscoreMenu::Start() {
    World& w = world();
    StarTotals& totals = Totals(w);
    SaveLoad& saves = SaveLoad::Of(w);
    // The state survives from an earlier opening, so it starts again from zero.
    totals = StarTotals{};
    totals.totalStarsEasy =
        FillChapter(saves.savedHighScoresEasy, LevelHighscoreEasy, LevelTimeEasy);
    totals.totalStarsMed =
        FillChapter(saves.savedHighScoresMedium, LevelHighscoreMedium, LevelTimeMedium);
    totals.totalStarsHard =
        FillChapter(saves.savedHighScoresHard, LevelHighscoreHard, LevelTimeHard);

    // 24 is three stars on each of 8 stages; the 72 below is the same for three chapters.
    if (totals.totalStarsEasy >= 24)
        AchievementController::Advance(w, "Chapter 1 Completionist", 1);
    if (totals.totalStarsMed >= 24) AchievementController::Advance(w, "Chapter 2 Completionist", 1);
    if (totals.totalStarsHard >= 24)
        AchievementController::Advance(w, "Chapter 3 Completionist", 1);
    const int32_t sum = totals.totalStarsEasy + totals.totalStarsMed + totals.totalStarsHard;
    if (sum >= 72) AchievementController::Advance(w, "Calcora Completionist", 1);

    const int32_t shown[] = {totals.totalStarsEasy, totals.totalStarsMed, totals.totalStarsHard};
    for (size_t i = 0; i < 3 && i < StageStarsText.size(); ++i) {
        SetText(StageStarsText[i], std::to_string(shown[i]) + "/24 Stars");
    }
    // The fourth text takes the sum and is optional, like the three before it.
    if (StageStarsText.size() > 3) SetText(StageStarsText[3], std::to_string(sum) + "/72 Stars");
}

void HighscoreMenu::Update() {
    if (world().input().GetKeyDown(Key::Alpha0)) ToggleDisplay();
}

void HighscoreMenu::ToggleDisplay() {
    if (LevelScoreGO.empty()) return;
    ++nCurrentLevelDisplayCampaign;
    // Past the last page the index wraps: with 3 pages, 2 becomes 3 and then 0.
    if (nCurrentLevelDisplayCampaign >= static_cast<int>(LevelScoreGO.size())) {
        nCurrentLevelDisplayCampaign = 0;
    }
    for (size_t i = 0; i < LevelScoreGO.size(); ++i) {
        // Sets each page and not just the old and new one, so exactly one is active whatever the
        // scene started with.
        SetActive(LevelScoreGO[i], static_cast<int>(i) == nCurrentLevelDisplayCampaign);
    }
}

void HighscoreMenu::ToggleDisplay2() {
    if (EndlessScoreGO.size() < 2) return;
    // Here the index names the page to show next, not the one on view. The first call, with index
    // 0, shows page 0 and sets the index to 1; the second shows page 1.
    const bool showFirst = nCurrentLevelDisplayEndless == 0;
    SetActive(EndlessScoreGO[0], showFirst);
    SetActive(EndlessScoreGO[1], !showFirst);
    nCurrentLevelDisplayEndless = showFirst ? 1 : 0;
}

}  // namespace calcora
