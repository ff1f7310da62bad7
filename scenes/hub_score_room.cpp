/*
 * Lays out the high-score card under a given canvas and hands its blank labels and pages to one
 * HighscoreMenu. BuildScoreRoom creates that menu first; StageCard and EndlessPages then append
 * their widgets to its lists while they build. The menu's lists carry no stage or chapter number
 * with an entry, so a widget's position comes from the order of the calls. Star images go to a
 * StageRecordStars on the card and endless rows to an EndlessTable. Afterwards the tabs switch
 * pages and tell the menu which chapter is showing.
 */
#include "scenes/hub_score_room.h"

#include <array>
#include <string>
#include <vector>

#include "menus/endless_table.h"
#include "menus/fit_to_width.h"
#include "menus/stage_record_stars.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/highscore_menu.h"
#include "scenes/chapter_looks.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// Four cards across take 3 * 287 + 272 = 1133 of the body's 1148, and two rows take 172 + 160 =
// 332 of its 376, which leaves 44 below them for the chapter's star total.
constexpr glm::vec2 kStageCard{272.0f, 160.0f};
constexpr glm::vec2 kStageStep{287.0f, 172.0f};
// Two pages of five give places 1 to 10. The last row of a page ends at 4 * 58 + 50 = 282, inside
// the page's height of 300.
constexpr int kEndlessPerPage = 5;

// One stage's record: its stars, best score and time, filled by the page.
void StageCard(World& world, GameObject* page, HighscoreMenu& menu, int d, int s,
               const std::array<std::shared_ptr<Sprite>, 2>& stars) {
    const std::string name =
        std::string(kChapterLooks[static_cast<size_t>(d)].title) + "Stage" + std::to_string(s + 1);
    // Stages fill rows of four from the left: s = 5 gives column 1 and row 1, so the card sits at
    // (287, 172).
    const glm::vec2 at{kStageStep.x * static_cast<float>(s % 4),
                       kStageStep.y * static_cast<float>(s / 4)};
    GameObject* card =
        MakePanel(world, page, name, At(kTopLeft, at, kStageCard), {kWhite, radius::kSlot, false});
    MakeLabel(world, card, name + "Title", At(kTopLeft, {14, 8}, {120, 30}),
              "STAGE " + std::to_string(s + 1),
              {.size = type::kCaption,
               .colour = kChapterLooks[static_cast<size_t>(d)].colour,
               .bold = true,
               .align = TextAnchor::MiddleLeft});
    // Difficulty and stage are stored counted from 0, while the title and the object names show s
    // + 1.
    auto* earned = card->AddComponent<StageRecordStars>();
    earned->difficulty = d;
    earned->stage = s;
    earned->sprites = stars;
    for (int i = 0; i < 3; ++i) {
        // The stars hang from the right edge but run left to right: i = 0 sits at -78, i = 1 at
        // -46 and i = 2 at -14, so stars[0] is the leftmost.
        GameObject* slot =
            MakePanel(world, card, name + "Star" + std::to_string(i + 1),
                      At(kTopRight, {-14.0f - 32.0f * static_cast<float>(2 - i), 8}, {28, 28}),
                      {kWhite, 14.0f, false});
        MakeLabel(world, slot, "StarMark", Fill(), "★",
                  {.size = type::kSmall, .colour = kWhite, .bold = true});
        earned->stars[static_cast<size_t>(i)] = slot->GetComponent<Image>();
    }
    Text* score = MakeLabel(world, card, name + "Score", At(kTop, {0, 40}, {250, 78}), "",
                            {.size = type::kCaption, .bold = true});
    Text* time = MakeLabel(world, card, name + "Time", At(kBottom, {0, -8}, {250, 30}), "",
                           {.size = type::kHint, .colour = kSoftInk});
    // The difficulty picks the pair of lists; a value other than 0 or 1 falls through to the hard
    // ones, so d has to stay within 0 to 2.
    auto* scores = d == 0   ? &menu.LevelHighscoreEasy
                   : d == 1 ? &menu.LevelHighscoreMedium
                            : &menu.LevelHighscoreHard;
    auto* times = d == 0   ? &menu.LevelTimeEasy
                  : d == 1 ? &menu.LevelTimeMedium
                           : &menu.LevelTimeHard;
    // Score and time are appended together, which keeps the two lists in step. Stages must be
    // built from 0 upwards, or an entry's position no longer matches its stage.
    scores->emplace_back(score);
    times->emplace_back(time);
}

// Both pages feed one table, whose rows run on in order of place; the split into pages matters
// just to what is visible.
void EndlessPages(World& world, HighscoreMenu& menu, GameObject* endless) {
    auto* table = endless->AddComponent<EndlessTable>();
    for (int p = 0; p < 2; ++p) {
        GameObject* page = MakeElement(world, endless, "EndlessPage" + std::to_string(p + 1),
                                       At(kTopLeft, {0, 0}, {1148, 300}));
        for (int r = 0; r < kEndlessPerPage; ++r) {
            // The place runs on across the pages: p = 1 and r = 2 give 1 * 5 + 2 + 1 = 8.
            const int place = p * kEndlessPerPage + r + 1;
            const std::string name = "EndlessRow" + std::to_string(place);
            GameObject* row = MakePanel(world, page, name,
                                        At(kTop, {0, 58.0f * static_cast<float>(r)}, {900, 50}),
                                        {kWhite, radius::kSlot, false});
            MakeLabel(world, row, name + "Rank", At(kLeft, {16, 0}, {60, 40}),
                      std::to_string(place) + ".",
                      {.size = type::kSmall, .colour = kSoftInk, .bold = true});
            EndlessTable::Row shown;
            shown.player = MakeLabel(world, row, name + "Player", At(kLeft, {96, 0}, {420, 40}), "",
                                     {.size = type::kSmall,
                                      .bold = true,
                                      .align = TextAnchor::MiddleLeft,
                                      .wrap = false});
            shown.score =
                MakeLabel(world, row, name + "Score", At(kRight, {-170, 0}, {180, 40}), "",
                          {.size = type::kSmall,
                           .colour = kDeepBlue,
                           .bold = true,
                           .align = TextAnchor::MiddleRight,
                           .wrap = false});
            shown.time = MakeLabel(world, row, name + "Time", At(kRight, {-20, 0}, {120, 40}), "",
                                   {.size = type::kSmall,
                                    .colour = kSoftInk,
                                    .align = TextAnchor::MiddleRight,
                                    .wrap = false});
            table->rows.push_back(shown);
        }
        // The second page starts hidden, in keeping with the display number 1 set below, and both
        // pages are registered so the menu can switch them.
        page->SetActive(p == 0);
        menu.EndlessScoreGO.emplace_back(page);
    }
    // The first press shows the second page.
    menu.nCurrentLevelDisplayEndless = 1;
    // The button keeps a Ref and asks it for the menu at each press, so a press does nothing once
    // the Ref gives null.
    const Ref<HighscoreMenu> pages(&menu);
    MakeButton(world, endless, "EndlessMore", At(kTop, {0, 300}, {240, 50}), "MORE PLACES",
               {.colour = kDeepBlue, .textSize = type::kSmall}, [pages] {
                   if (HighscoreMenu* m = pages.get()) m->ToggleDisplay2();
               });
}

}  // namespace

GameObject* BuildScoreRoom(World& world, GameObject* canvas) {
    GameObject* card = MakePanel(world, canvas, "ScoreCard", Centred({0, -4}, {1180, 470}),
                                 {kCream, radius::kCard});
    card->AddComponent<FitToWidth>();
    auto* menu = card->AddComponent<HighscoreMenu>();
    const auto stars = StarSprites(world);
    // Starts 80 down to clear the tabs, which end at 16 + 52 = 68, and is 1148 wide so that 16
    // stays free on both sides of the card.
    GameObject* body = MakeElement(world, card, "ScoreBody", At(kTopLeft, {16, 80}, {1148, 376}));
    std::vector<GameObject*> pages;
    for (int d = 0; d < 3; ++d) {
        GameObject* page = MakeElement(
            world, body, std::string(kChapterLooks[static_cast<size_t>(d)].title) + "Scores",
            Fill());
        for (int s = 0; s < 8; ++s) StageCard(world, page, *menu, d, s, stars);
        // The three chapter totals take the first places in StageStarsText and the overall total
        // is added after the loop. Moving that call up would shift the chapters' places.
        menu->StageStarsText.emplace_back(MakeLabel(
            world, page, std::string(kChapterLooks[static_cast<size_t>(d)].title) + "StarTotal",
            At(kBottom, {0, 10}, {400, 30}), "",
            {.size = type::kSmall, .colour = kSoftInk, .bold = true}));
        page->SetActive(d == 0);
        menu->LevelScoreGO.emplace_back(page);
        pages.push_back(page);
    }
    menu->StageStarsText.emplace_back(MakeLabel(
        world, card, "AllStarTotal", At(kTopRight, {-24, 18}, {220, 44}), "",
        {.size = type::kSmall, .colour = kInk, .bold = true, .align = TextAnchor::MiddleRight}));
    GameObject* endless = MakeElement(world, body, "EndlessScores", Fill());
    EndlessPages(world, *menu, endless);
    endless->SetActive(false);

    // A tab per chapter and one for the endless table.
    const Ref<HighscoreMenu> shown(menu);
    // The raw pointers are turned into Refs, which the tab callbacks copy and check before use.
    std::vector<Ref<GameObject>> chapterPages(pages.begin(), pages.end());
    const Ref<GameObject> endlessPage(endless);
    for (int t = 0; t < 4; ++t) {
        // The fourth tab has no chapter behind it, so its label and colour must not be read from
        // kChapterLooks.
        const bool endlessTab = t == 3;
        const char* label = endlessTab ? "ENDLESS" : kChapterLooks[static_cast<size_t>(t)].title;
        const glm::vec4 colour =
            endlessTab ? kDeepBlue : kChapterLooks[static_cast<size_t>(t)].colour;
        MakeButton(world, card, std::string(label) + "Tab",
                   At(kTopLeft, {24.0f + 196.0f * static_cast<float>(t), 16}, {180, 52}), label,
                   {.colour = colour, .textSize = type::kSmall},
                   [shown, chapterPages, endlessPage, t] {
                       // For t = 3 no index matches, so the three chapter pages are hidden and
                       // just the endless one shows.
                       for (size_t i = 0; i < chapterPages.size(); ++i)
                           if (GameObject* p = chapterPages[i].get())
                               p->SetActive(static_cast<int>(i) == t);
                       if (GameObject* p = endlessPage.get()) p->SetActive(t == 3);
                       // The endless tab leaves the campaign number alone, so the menu still holds
                       // the chapter chosen last.
                       if (HighscoreMenu* m = shown.get(); m && t < 3)
                           m->nCurrentLevelDisplayCampaign = t;
                   });
    }
    return canvas;
}

}  // namespace calcora
