/*
 * Slides the daily panel and the options bar, opens the mode submenus and writes the round to
 * continue. Toggling a panel resets the shared clock and raises a flag; Update then resizes the
 * panel each frame and flips its open state once the slide ends. Both panels share currentLerpTime
 * and perc, so the handlers that reset the clock ignore presses while Sliding() holds. Start reads
 * the saved level once, and LastPlayed works from that copy.
 */
#include "menus/gamemode_selector.h"

#include <algorithm>

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "flow/round_start.h"
#include "menus/glide_easing.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"

namespace calcora {

// Eight stages make a chapter, both counted from 1: level 17 gives 17 / 8 + 1 = 3 and 17 % 8 + 1 =
// 2, so "Chapter 3 | Stage 2".
std::string ContinueLabel(int newLevel) {
    return "Chapter " + std::to_string(newLevel / 8 + 1) + " | Stage " +
           std::to_string(newLevel % 8 + 1);
}

GamemodeSelector* GamemodeSelector::instance(World& world) {
    return world.instances().Get<GamemodeSelector>();
}

void GamemodeSelector::Awake() {
    world().instances().Set<GamemodeSelector>(this);
}

void GamemodeSelector::OnDestroy() {
    world().instances().Clear<GamemodeSelector>(this);
}

void GamemodeSelector::Start() {
    level = world().prefs().GetInt(keys::kNewLevel);
    if (Text* label = HighestPlayed.get()) label->text = ContinueLabel(level);
    ShowOptionsExtra(false);
}

void GamemodeSelector::ShowOptionsExtra(bool shown) {
    RectTransform* bar = OptionsBar.get();
    if (!bar) return;
    const auto& children = bar->gameObject().children();
    if (children.size() > kOptionsExtraChild) children[kOptionsExtraChild]->SetActive(shown);
}

void GamemodeSelector::LerpMe(glm::vec2 pos1, glm::vec2 pos2, bool reverse, RectTransform* image) {
    // Time advances before the null check, so a slide whose panel is missing still ends and clears
    // its flag.
    currentLerpTime += world().time().deltaTime;
    if (!image) return;
    const float t = GlideProgress(currentLerpTime, kSlideTime);
    image->sizeDelta = reverse ? glm::mix(pos2, pos1, t) : glm::mix(pos1, pos2, t);
}

void GamemodeSelector::Update() {
    currentLerpTime = std::min(currentLerpTime, kSlideTime);
    perc = GlideProgress(currentLerpTime, kSlideTime);
    if (lerpDaily) {
        const bool open = isOpen_Daily;
        if (Image* button = butDaily.get()) {
            button->color = open ? glm::vec4(1.0f) : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
        }
        LerpMe(open ? kDailyOpen : kDailyClosed, open ? kDailyClosed : kDailyOpen, false,
               DailyMenu.get());
        // perc was taken before LerpMe added this frame's time, so it reaches 1 a frame after the
        // clock does; the panel then stands exactly at its end.
        if (perc >= 1.0f) {
            lerpDaily = false;
            isOpen_Daily = !open;
        }
    }
    if (RectTransform* panel = DailyMenu.get()) {
        // Rows and buttons scale with the panel's width, so they shrink to nothing as it closes.
        const float w = panel->sizeDelta.x;
        for (RectTransform* row : {Daily1.get(), Daily2.get(), Daily3.get()}) {
            if (row) row->sizeDelta = {w, 74.3f};
        }
        if (RectTransform* reward = DailyReward.get()) reward->sizeDelta = {w * 1.4f, 30.0f};
        if (RectTransform* claim = DailyClaim.get()) claim->sizeDelta = {w * 1.941f, 30.0f};
    }
    if (lerpOptions) {
        const bool open = isOpen_Options;
        // The extra child appears as opening starts but goes only once closing has finished.
        if (!open) ShowOptionsExtra(true);
        LerpMe(open ? kOptionsOpen : kOptionsClosed, open ? kOptionsClosed : kOptionsOpen, false,
               OptionsBar.get());
        if (perc >= 1.0f) {
            lerpOptions = false;
            if (open) ShowOptionsExtra(false);
            isOpen_Options = !open;
        }
    }
}

void GamemodeSelector::ToggleDaily() {
    // A reset in mid-slide would throw the moving panel back to its starting size.
    if (Sliding()) return;
    currentLerpTime = 0.0f;
    AchievementController::Advance(world(), "Rewards for Days", 1);
    lerpDaily = true;
}

void GamemodeSelector::OpenOptions() {
    if (Sliding()) return;
    currentLerpTime = 0.0f;
    lerpOptions = true;
    world().prefs().Save();
}

void GamemodeSelector::OpenLegacy() {
    if (Sliding()) return;
    currentLerpTime = 0.0f;
    if (GameObject* menu = LegacyMenu.get()) menu->SetActive(true);
}

void GamemodeSelector::OpenArena() {
    if (Sliding()) return;
    currentLerpTime = 0.0f;
    if (GameObject* menu = ArenaMenu.get()) menu->SetActive(true);
}

void GamemodeSelector::OpenTimeAttack() {
    if (Sliding()) return;
    currentLerpTime = 0.0f;
    if (GameObject* menu = TimeAttackMenu.get()) menu->SetActive(true);
}

// Splits the level as the label does, but from 0: level 17 gives 2 and stage 1. Levels from 16 up
// all give 2.
void GamemodeSelector::LastPlayed() {
    WriteRoundStart(world().prefs(), RoundMode::Story,
                    level >= 16  ? 2
                    : level >= 8 ? 1
                                 : 0,
                    level % 8);
}

}  // namespace calcora
