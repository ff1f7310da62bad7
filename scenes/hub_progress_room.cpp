/*
 * Builds the card that shows the learner's progress and the round button that opens it. The build
 * makes a fixed pool of rows, chart dots and labels, mostly empty or hidden, and hands them to the
 * ProgressRoom component on the canvas, which receives the button presses. Callbacks hold the room
 * through a Ref and check it at each press. Two option switches are added when the side bar
 * carries an OptionsScript, and their ticks are stored in that component, so the options must be
 * set up before this runs.
 */
#include "scenes/hub_progress_room.h"

#include <functional>
#include <string>

#include "menus/fit_to_width.h"
#include "menus/options_script.h"
#include "menus/progress_room.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

using namespace anchor;
using namespace palette;

// Sizes are in canvas units. The card's size is used twice, for the scaling frame and for the card
// inside it, and the two have to agree.
constexpr glm::vec2 kCard{1120, 640};
constexpr float kRowTop = 150.0f;
constexpr float kRowStep = 44.0f;
constexpr glm::vec2 kChart{440, 200};
// The size of a whole day's dot; the dots between two days are half of it.
constexpr float kDot = 12.0f;

// Wraps a ProgressRoom method as a callback. The room is held by a Ref, which is asked again at
// each press, and a null answer makes the press do nothing.
std::function<void()> OnRoom(ProgressRoom* room, void (ProgressRoom::*operation)()) {
    return [ref = Ref<ProgressRoom>(room), operation] {
        if (ProgressRoom* r = ref.get()) (r->*operation)();
    };
}

// The same with the number of days bound in, so the week and the month button share one method.
std::function<void()> ShowDays(ProgressRoom* room, int days) {
    return [ref = Ref<ProgressRoom>(room), days] {
        if (ProgressRoom* r = ref.get()) r->ShowDays(days);
    };
}

// One bar per skill down the left half: its name, the share right, and the count and median.
void SkillRows(World& world, GameObject* card, ProgressRoom& room) {
    // Across the 520 wide row the name takes 0 to 200, the bar 200 to 380 and the figures 392 to
    // 520. Widening one means moving those to its right.
    const TextStyle name{.size = type::kSmall,
                         .colour = kInk,
                         .bold = true,
                         .align = TextAnchor::MiddleLeft,
                         .wrap = false};
    const TextStyle figures{
        .size = type::kCaption, .colour = kSoftInk, .align = TextAnchor::MiddleLeft, .wrap = false};
    // One row is made for each skill, whether or not it has answers. The rows start hidden, with
    // empty texts, and the room gets them by skill index.
    for (int i = 0; i < kSkillCount; ++i) {
        const std::string id = "ProgressSkill" + std::to_string(i);
        // Rows start 150 below the card's top and follow every 44, so row 0 is at 150, row 1 at
        // 194 and row 2 at 238; being 40 high, they leave 4 between them.
        GameObject* row =
            MakeElement(world, card, id, At(kTopLeft, {40, kRowTop + kRowStep * i}, {520, 40}));
        // A reference into the room's own array: the assignments below fill the room's slot, not a
        // copy.
        ProgressRoom::SkillRow& slot = room.rows[static_cast<size_t>(i)];
        slot.row = row;
        slot.name = MakeLabel(world, row, id + "Name", At(kLeft, {0, 0}, {200, 36}), "", name);
        slot.accuracy = MakeBar(world, row, id + "Bar", At(kLeft, {200, 0}, {180, 22}),
                                {.track = WithAlpha(kPaleInk, 0.25f), .fill = kGreen});
        slot.figures =
            MakeLabel(world, row, id + "Figures", At(kLeft, {392, 0}, {128, 36}), "", figures);
        row->SetActive(false);
    }
}

// The share right day by day: a frame with its 0 and 100 % lines and the line's dots.
void DayLine(World& world, GameObject* card, ProgressRoom& room) {
    // The frame is 480 by 264, the chart plus 40 and 64. Of the extra height, 24 lies under the
    // chart for the day labels and 40 above it for the title.
    GameObject* frame = MakePanel(world, card, "ProgressChart",
                                  At(kTopRight, {-40, 150}, kChart + glm::vec2(40, 64)),
                                  {WithAlpha(kPaleInk, 0.12f), radius::kSlot, false});
    MakeLabel(world, frame, "ProgressChartTitle", At(kTop, {0, 4}, {400, 26}),
              "Right answers, day by day",
              {.size = type::kCaption, .colour = kSoftInk, .bold = true});
    // The line's area: its lower-left corner is a day's 0 %, the upper edge 100 %.
    GameObject* area =
        MakeElement(world, frame, "ProgressChartArea", At(kBottom, {0, -24}, kChart));
    MakePanel(world, area, "ProgressChartBase", At(kBottom, {0, 1}, {kChart.x, 2}),
              {WithAlpha(kPaleInk, 0.6f), 0.0f, false});
    MakePanel(world, area, "ProgressChartTop", At(kTop, {0, -1}, {kChart.x, 2}),
              {WithAlpha(kPaleInk, 0.3f), 0.0f, false});
    // The dots hang from this element's lower-left corner, so a dot's position is its offset from
    // the start of the 0 % line. It has the chart's full size, from which the extent of both axes
    // can be read.
    GameObject* origin =
        MakeElement(world, area, "ProgressChartOrigin", At(kBottomLeft, {0, 0}, kChart));
    room.chart = origin->GetComponent<RectTransform>();
    // Enough dots for the longer view are made once, kLineSteps for each day of the month, so
    // changing the span needs no new objects.
    const int points = ProgressRoom::kMonth * ProgressRoom::kLineSteps;
    for (int i = 0; i < points; ++i) {
        // The first dot of every group of kLineSteps stands for the day itself, in full blue and
        // 12 across. The others fill the line towards the next day, fainter and 6 across.
        const bool day = i % ProgressRoom::kLineSteps == 0;
        const float size = day ? kDot : kDot * 0.5f;
        GameObject* dot = MakePanel(world, origin, "ProgressDot" + std::to_string(i),
                                    At(kBottomLeft, kCentre, {0, 0}, {size, size}),
                                    {day ? kBlue : WithAlpha(kBlue, 0.7f), size * 0.5f, false});
        // Dots start hidden and are stored in the order of their index, so the day dots are the
        // entries whose index divides by kLineSteps. Inserting anything else into the list would
        // break that.
        dot->SetActive(false);
        room.dots.push_back(dot);
    }
    // Unlike the dots, this notice is left visible, so a chart that has not been filled yet shows
    // it.
    room.chartEmpty = MakeLabel(world, area, "ProgressChartEmpty", Fill(), "No answers yet",
                                {.size = type::kSmall, .colour = kPaleInk});
    // Both sides of the axis share one style; the copies differ in alignment alone, so that each
    // text sits against its own edge of the chart.
    const TextStyle axis{.size = type::kHint, .colour = kSoftInk, .wrap = false};
    TextStyle left = axis;
    left.align = TextAnchor::MiddleLeft;
    TextStyle right = axis;
    right.align = TextAnchor::MiddleRight;
    MakeLabel(world, area, "ProgressChartAll", At(kTopLeft, {0, 2}, {80, 18}), "all right", left);
    // Offsets grow downwards, so 14 puts the label under the chart, ending 10 above the frame's
    // lower edge. The text is empty because the first day depends on the span shown.
    room.chartFrom =
        MakeLabel(world, area, "ProgressChartFrom", At(kBottomLeft, {0, 14}, {200, 16}), "", left);
    MakeLabel(world, area, "ProgressChartToday", At(kBottomRight, {0, 14}, {120, 16}), "today",
              right);
}

// Describes one switch as data. The member pointers name the OptionsScript method to call and the
// field that keeps the tick, so one loop can build both switches.
struct GentleSwitch {
    const char* name;
    const char* caption;
    const char* mark;
    glm::vec2 corner;
    float side;  // -1 on the left, 1 on the right
    void (OptionsScript::*flip)();
    Ref<GameObject> OptionsScript::*tick;
};

// The options' gentle switches, where a parent reads how the learner does: the hub's options
// keep them (their ticks show the options' state).
void GentleSwitches(World& world, GameObject* card, OptionsScript* options) {
    // A new switch needs a free corner and a side that matches it, as the side decides which way
    // the button and its caption are inset.
    const GentleSwitch switches[] = {
        {"ProgressShowAnswer", "Show the right answer after a mistake", "=", kBottomLeft, -1.0f,
         &OptionsScript::ShowRightAnswerToggle, &OptionsScript::showRightAnswerTick},
        {"ProgressRelaxedTimer", "Relaxed timer", "◷", kBottomRight, 1.0f,
         &OptionsScript::RelaxedTimerToggle, &OptionsScript::relaxedTimerTick},
    };
    for (const GentleSwitch& s : switches) {
        IconButtonStyle style;
        style.iconColour = kPlum;
        style.iconSize = 44;
        // The side's sign is turned round to inset the button towards the middle: -1 gives +40
        // from the left edge, 1 gives -40 from the right edge.
        GameObject* button =
            MakeIconButton(world, card, s.name, At(s.corner, {-s.side * 40.0f, -32.0f}, {52, 52}),
                           style, [ref = Ref<OptionsScript>(options), flip = s.flip] {
                               if (OptionsScript* o = ref.get()) (o->*flip)();
                           });
        MakeLabel(world, button->Find("Icon"), std::string(s.name) + "Mark", Fill(), s.mark,
                  {.size = type::kBody, .colour = kWhite, .bold = true});
        GameObject* tick =
            MakePanel(world, button, std::string(s.name) + "Tick",
                      At(kTopRight, kCentre, {-4, 4}, {22, 22}), {kGreen, 11.0f, false});
        MakeLabel(world, tick, std::string(s.name) + "TickMark", Fill(), "✓",
                  {.size = 16, .colour = kWhite, .bold = true});
        tick->SetActive(false);
        // The tick is written into the options' own field, so the OptionsScript can switch a tick
        // that lies on this card. It starts hidden.
        options->*s.tick = tick;
        // The button ends 92 from the card's edge and the caption runs from 100 to 296. On the
        // 1120 wide card that is 264 from the middle, 4 clear of the 240 wide buttons centred at
        // 140 either side, so there is no room for a wider caption.
        MakeLabel(world, card, std::string(s.name) + "Caption",
                  At(s.corner, {-s.side * 100.0f, -26.0f}, {196, 60}), s.caption,
                  {.size = type::kHint,
                   .colour = kSoftInk,
                   .bold = true,
                   .align = s.side < 0 ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight});
    }
}

}  // namespace

// Puts the room's component on the canvas, which stays active, and makes the dim panel the part
// that opens and closes. The three object arguments must be valid, as both bars are used without a
// check.
ProgressRoom* BuildProgressRoom(World& world, GameObject* topBar, GameObject* sideBar) {
    GameObject* canvas = MakeCanvas(world, "ProgressCanvas", 30);
    auto* room = canvas->AddComponent<ProgressRoom>();
    GameObject* dim = MakePanel(world, canvas, "ProgressPanel", Fill(), {kDim});
    room->panel = dim;
    // The card and its shadow scale down together on a screen narrower than 16:9.
    GameObject* frame = MakeElement(world, dim, "ProgressFrame", Centred({0, 0}, kCard));
    frame->AddComponent<FitToWidth>();
    GameObject* card =
        MakeCard(world, frame, "ProgressCard", Centred({0, 0}, kCard), "MY PROGRESS",
                 {.banner = kDeepBlue, .bannerHeight = 84, .titleSize = type::kTitle});
    room->summary = MakeLabel(world, card, "ProgressSummary", At(kTopLeft, {40, 96}, {560, 44}), "",
                              {.size = type::kBody,
                               .colour = kInk,
                               .bold = true,
                               .align = TextAnchor::MiddleLeft,
                               .wrap = false});
    // Measured from the right edge, the month button covers 40 to 230 and this one 250 to 440,
    // leaving 20 between them.
    GameObject* week =
        MakeButton(world, card, "ProgressWeek", At(kTopRight, {-250, 96}, {190, 48}), "7 DAYS",
                   {.textSize = type::kSmall}, ShowDays(room, ProgressRoom::kWeek));
    room->weekButton = week->GetComponent<Image>();
    GameObject* month =
        MakeButton(world, card, "ProgressMonth", At(kTopRight, {-40, 96}, {190, 48}), "30 DAYS",
                   {.textSize = type::kSmall}, ShowDays(room, ProgressRoom::kMonth));
    room->monthButton = month->GetComponent<Image>();
    SkillRows(world, card, *room);
    DayLine(world, card, *room);

    MakeLabel(
        world, card, "ProgressWeakTitle", At(kTopRight, {-40, 420}, {480, 30}), "Needs practice",
        {.size = type::kSmall, .colour = kRed, .bold = true, .align = TextAnchor::MiddleLeft});
    // The object names count from 1 while the array counts from 0. Lines sit at 452, 484, 516 and
    // so on, 32 apart and 30 high; the array's size alone decides how many are made.
    for (size_t i = 0; i < room->weak.size(); ++i) {
        room->weak[i] = MakeLabel(world, card, "ProgressWeak" + std::to_string(i + 1),
                                  At(kTopRight, {-40, 452 + 32.0f * i}, {480, 30}), "",
                                  {.size = type::kCaption,
                                   .colour = kInk,
                                   .align = TextAnchor::MiddleLeft,
                                   .wrap = false});
    }
    room->practiceButton =
        MakeButton(world, card, "ProgressPractice", At(kBottom, {-140, -24}, {240, 64}), "PRACTICE",
                   {.colour = kGreen}, OnRoom(room, &ProgressRoom::Practice));
    MakeButton(world, card, "ProgressClose", At(kBottom, {140, -24}, {240, 64}), "CLOSE",
               {.colour = kPaleInk}, OnRoom(room, &ProgressRoom::Close));
    // The options bar is made before its OptionsScript is attached, so both are checked. Without
    // either, the card is built with no gentle switches, and the rest works as before.
    GameObject* optionsBar = sideBar->Find("OptionsBar");
    OptionsScript* options = optionsBar ? optionsBar->GetComponent<OptionsScript>() : nullptr;
    if (options) GentleSwitches(world, card, options);
    // Hidden at the end of the card's build. The button that opens it goes on the top bar, outside
    // this panel, and so stays in reach.
    dim->SetActive(false);

    IconButtonStyle button;
    button.colour = kWhite;
    button.iconColour = kDeepBlue;
    button.iconSize = 56;
    button.caption = "Progress";
    button.captionStyle = {
        .size = type::kHint, .colour = kWhite, .bold = true, .outline = kOutline};
    button.captionSize = {120, 22};
    button.captionGap = 2;
    GameObject* open =
        MakeIconButton(world, topBar, "ProgressButton", At(kTopLeft, kTopLeft, {24, 246}, {84, 84}),
                       button, OnRoom(room, &ProgressRoom::Open));
    MakeLabel(world, open->Find("Icon"), "ProgressMark", Fill(), "▤",
              {.size = type::kNumber, .colour = kWhite, .bold = true});
    // The canvas's object holds the component; the pointer is for the caller's convenience, and
    // the hub's builder makes no use of it.
    return room;
}

}  // namespace calcora
