/*
 * Builds the hub's achievement section in two parts: a reusable template for one entry, and the
 * card that shows entries in a paged grid. The template fixes an entry's layout and hands its
 * changeable parts to an AchievementClone, so whoever fills an entry goes through that component.
 * BuildTrophyRoom registers the template first, then builds the card, its holder and its pager,
 * and attaches the pop-up and the list last, once the holder exists. The holder links the two
 * sides: the list is attached to it, and the pager is pointed at it.
 */
#include "scenes/hub_trophy_room.h"

#include "menus/achievement_page.h"
#include "menus/fade_with.h"
#include "menus/fit_to_width.h"
#include "menus/list_pager.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/achievement_clone.h"
#include "scenes/achievement_views.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// The template is stored under this string, so code that creates entries must ask for exactly the
// same one.
constexpr const char* kEntry = "UI/AchievementEntry";
constexpr glm::vec2 kEntrySize{566.0f, 90.0f};
// The step is the entry's size plus the gap: 582 - 566 leaves 16 between columns and 99 - 90
// leaves 9 between rows. Change it together with the size, or entries overlap.
constexpr glm::vec2 kEntryStep{582.0f, 99.0f};

void RegisterEntry(World& world) {
    world.resources().RegisterTemplate(kEntry, [](World& w, GameObject* parent) {
        GameObject* root =
            MakePanel(w, parent, "AchievementEntry", At(kTopLeft, {0, 0}, kEntrySize),
                      {kWhite, radius::kSlot, false});
        // Labels created empty below are placeholders; their pointers go into this component so
        // that each entry made from the template has its own set.
        auto* clone = root->AddComponent<AchievementClone>();
        GameObject* icon =
            MakePanel(w, root, "Icon", At(kLeft, {14, 0}, {64, 64}), {kGold, 32.0f, false});
        MakeLabel(w, icon, "IconMark", Fill(), "★",
                  {.size = type::kNumber, .colour = kWhite, .bold = true, .outline = kTextShade});
        clone->achievementIcon = icon->GetComponent<Image>();
        clone->nameText = MakeLabel(w, root, "Name", At(kTopLeft, {92, 8}, {300, 32}), "",
                                    {.size = type::kSmall,
                                     .bold = true,
                                     .align = TextAnchor::MiddleLeft,
                                     .minSize = type::kSmallest,
                                     .wrap = false});
        clone->descriptionText =
            MakeLabel(w, root, "Description", At(kTopLeft, {92, 40}, {300, 44}), "",
                      {.size = type::kHint,
                       .colour = kSoftInk,
                       .align = TextAnchor::UpperLeft,
                       .minSize = type::kSmallest});
        clone->rewardExp = MakeLabel(w, root, "RewardExp", At(kTopRight, {-84, 10}, {74, 26}), "",
                                     {.size = type::kCaption,
                                      .colour = kGreen,
                                      .bold = true,
                                      .align = TextAnchor::MiddleRight,
                                      .wrap = false});
        // The unit is a separate fixed label, so the amount can change alone. The amount ends 84
        // from the right edge and this box starts at 46 + 36 = 82, leaving 2 between them.
        MakeLabel(w, root, "RewardExpUnit", At(kTopRight, {-46, 10}, {36, 26}), "XP",
                  {.size = type::kHint, .colour = kGreen, .bold = true, .wrap = false});
        clone->rewardCurrency =
            MakeLabel(w, root, "RewardCalc", At(kTopRight, {-84, 36}, {74, 26}), "",
                      {.size = type::kCaption,
                       .colour = kOrange,
                       .bold = true,
                       .align = TextAnchor::MiddleRight,
                       .wrap = false});
        GameObject* coin = MakePanel(w, root, "RewardCoin", At(kTopRight, {-54, 38}, {22, 22}),
                                     {kGold, 11.0f, false});
        MakeLabel(w, coin, "RewardCoinMark", Fill(), "C",
                  {.size = type::kSmallest + 4, .colour = kInk, .bold = true, .wrap = false});
        // The bar's first child is its fill; its text is below the fill.
        GameObject* bar = MakePanel(w, root, "Progress", At(kBottomRight, {-14, -10}, {150, 18}),
                                    {WithAlpha(kPaleInk, 0.25f), 9.0f, false});
        Image* fill =
            AddImage(MakeElement(w, bar, "ProgressFill", Fill()), {kBarFill, 9.0f, false});
        // The fill covers the whole bar and is cut horizontally, so progress changes how much of
        // it is drawn and not its size.
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        // No field of the clone is set to this count; from there it can be reached only through
        // progressBar's children.
        MakeLabel(w, bar, "ProgressCount", Fill(), "",
                  {.size = type::kSmallest + 2, .colour = kInk, .bold = true, .wrap = false});
        // The bar starts hidden because it shares the lower right corner with the DONE badge, and
        // the two would overlap if shown together.
        bar->SetActive(false);
        clone->progressBar = bar;
        GameObject* done = MakePanel(w, root, "Done", At(kBottomRight, {-14, -8}, {110, 24}),
                                     {kGreen, 12.0f, false});
        Text* doneMark =
            MakeLabel(w, done, "DoneMark", Fill(), "✓ DONE",
                      {.size = type::kHint, .colour = kWhite, .bold = true, .wrap = false});
        clone->completeIcon = done->GetComponent<Image>();
        // completeIcon holds only the badge's image, while its text is a separate graphic, so this
        // component is given both to tie the text to the image.
        auto* fade = done->AddComponent<FadeWith>();
        fade->source = done->GetComponent<Image>();
        fade->target = doneMark;
        return root;
    });
}

}  // namespace

GameObject* BuildTrophyRoom(World& world, GameObject* canvas) {
    RegisterEntry(world);
    GameObject* card = MakePanel(world, canvas, "TrophyCard", Centred({0, -4}, {1180, 470}),
                                 {kCream, radius::kCard});
    card->AddComponent<FitToWidth>();
    // Two columns take 582 + 566 = 1148 of the 1150 width and four rows take 3 * 99 + 90 = 387 of
    // the 396 height. The holder ends at 14 + 396 = 410, just above the page buttons, which start
    // at 470 - 10 - 44 = 416.
    GameObject* holder =
        MakeElement(world, card, "AchievementHolder", At(kTopLeft, {15, 14}, {1150, 396}));
    card->AddComponent<AchievementPage>();
    auto* pager = card->AddComponent<ListPager>();
    pager->holder = holder;
    // Columns, rows and step must suit the holder's size: a 2 by 4 grid gives eight places, and a
    // further row would run past its bottom.
    pager->columns = 2;
    pager->rows = 4;
    pager->step = kEntryStep;
    pager->pageText = MakeLabel(world, card, "TrophyPage", At(kBottom, {0, -12}, {160, 40}), "",
                                {.size = type::kSmall, .colour = kSoftInk, .bold = true});
    // The buttons keep a Ref instead of the raw pointer and test it on each press, so a press
    // after the pager is gone does nothing.
    const Ref<ListPager> pages(pager);
    MakeButton(world, card, "TrophyPrevious", At(kBottom, {-140, -10}, {96, 44}), "‹",
               {.colour = kGold, .textSize = type::kLabel}, [pages] {
                   if (ListPager* p = pages.get()) p->PreviousPage();
               });
    MakeButton(world, card, "TrophyNext", At(kBottom, {140, -10}, {96, 44}), "›",
               {.colour = kGold, .textSize = type::kLabel}, [pages] {
                   if (ListPager* p = pages.get()) p->NextPage();
               });
    AttachAchievementPopup(world);
    AttachAchievementList(world, card, holder);
    return canvas;
}

}  // namespace calcora
