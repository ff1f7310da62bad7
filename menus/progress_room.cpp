/*
 * Draws the whole panel from one snapshot, `figures_`. `ShowDays` reads the answer log into it for
 * the chosen period, then fills the rows, the chart and the weak-skill lines, so all of them
 * describe the same days. `Practice` takes its skill from the same snapshot and so starts what the
 * panel names. Rows and dots are existing scene objects: each fill hides them all, then switches
 * on those it needs.
 */
#include "menus/progress_room.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "menus/chosen_round.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "progress/learning/answer_log.h"
#include "progress/learning/practice_round.h"
#include "scenes/palette.h"

namespace calcora {

namespace {

// One decimal place, so 3.27 becomes "3.3 s".
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

void SetText(const Ref<Text>& ref, std::string text) {
    if (Text* t = ref.get()) t->text = std::move(text);
}

}  // namespace

ProgressRoom* ProgressRoom::instance(World& world) {
    return world.instances().Get<ProgressRoom>();
}

void ProgressRoom::Awake() {
    world().instances().Set<ProgressRoom>(this);
    // Back in the hub, the next round is a round like any other.
    PracticeRound::End(world());
}

void ProgressRoom::OnDestroy() {
    world().instances().Clear<ProgressRoom>(this);
}

// Opens on the week each time, whichever period was shown before.
void ProgressRoom::Open() {
    if (GameObject* p = panel.get()) p->SetActive(true);
    ShowDays(kWeek);
}

void ProgressRoom::Practice() {
    // `front()` on an empty list is undefined, so nothing starts without a weak skill. The front
    // entry is the one written to `weak[0]`.
    if (figures_.weakest.empty()) return;
    PracticeRound::Begin(world(), figures_.weakest.front().skill);
    StartChosenRound(world());
}

void ProgressRoom::Close() {
    if (GameObject* p = panel.get()) p->SetActive(false);
}

void ProgressRoom::ShowDays(int days) {
    World& w = world();
    figures_ = LearningFigures::Read(AnswerLog::Book(w), AnswerLog::Today(w), days);
    SetText(summary, figures_.answers == 0
                         ? "No answers " + PeriodWords(days) + " yet: play a round!"
                         : std::to_string(figures_.answers) + " answers " + PeriodWords(days) +
                               ", " + std::to_string(figures_.right) + " right");
    const glm::vec4 chosen = palette::kBlue;
    const glm::vec4 other = palette::kPaleInk;
    // A period other than 7 or 30 days leaves both buttons pale.
    if (Image* week = weekButton.get()) week->color = days == kWeek ? chosen : other;
    if (Image* month = monthButton.get()) month->color = days == kMonth ? chosen : other;
    FillRows();
    FillLine();
    FillWeak();
    // The same condition as the guard in `Practice`, so the button is not offered when pressing it
    // would do nothing.
    if (GameObject* practice = practiceButton.get()) practice->SetActive(!figures_.weakest.empty());
}

void ProgressRoom::FillRows() {
    for (SkillRow& row : rows) {
        if (GameObject* r = row.row.get()) r->SetActive(false);
    }
    // The skills practised show from the top, in the order of the skills.
    size_t slot = 0;
    // `figures_.skills` must hold no more than `kSkillCount` entries, as `slot` is not checked
    // against `rows`. A row without its object still uses up its slot, so the later skills keep
    // their places.
    for (const SkillFigure& s : figures_.skills) {
        SkillRow& row = rows[slot++];
        GameObject* r = row.row.get();
        if (!r) continue;
        r->SetActive(true);
        SetText(row.name, std::string(SkillName(s.skill)));
        if (Image* bar = row.accuracy.get()) bar->fillAmount = s.Accuracy();
        SetText(row.figures, std::to_string(s.right) + "/" + std::to_string(s.answers) + "  " +
                                 Seconds(s.medianSeconds));
    }
}

void ProgressRoom::FillLine() {
    for (const Ref<GameObject>& dot : dots) {
        if (GameObject* d = dot.get()) d->SetActive(false);
    }
    const RectTransform* area = chart.get();
    const size_t days = figures_.line.size();
    bool any = false;
    if (area && days > 0) {
        const glm::vec2 size = area->sizeDelta;
        // The first and last day sit on the two edges: 7 days across a width of 600 are 600 / 6 =
        // 100 apart. A single day gets step 0, which avoids dividing by zero.
        const float step = days > 1 ? size.x / static_cast<float>(days - 1) : 0.0f;
        // Positions one dot, or does nothing if the pool is too short or the dot is missing. A
        // share of 0 lies at y 0, a share of 1 at minus the full chart height.
        auto place = [&](size_t index, float dayPosition, float share) {
            if (index >= dots.size()) return;
            GameObject* d = dots[index].get();
            if (!d) return;
            auto* rect = d->GetComponent<RectTransform>();
            if (!rect) return;
            rect->anchoredPosition = {dayPosition * step, -share * size.y};
            d->SetActive(true);
        };
        // Divides by the day's answers, so both days passed to it are first checked to have some.
        auto share = [](const DayFigure& d) {
            return static_cast<float>(d.right) / static_cast<float>(d.answers);
        };
        // Days without answers leave a gap; the line joins days next to each other.
        for (size_t i = 0; i < days; ++i) {
            const DayFigure& day = figures_.line[i];
            if (day.answers == 0) continue;
            any = true;
            // Day `i` owns dot `i * 4` and the three after it, so day 2 is dot 8 and 7 days need 6
            // * 4 + 1 = 25 dots. Dots of skipped days stay hidden and their indices unused.
            place(i * kLineSteps, static_cast<float>(i), share(day));
            if (i + 1 < days && figures_.line[i + 1].answers > 0) {
                const float from = share(day);
                const float to = share(figures_.line[i + 1]);
                // Fills in the points at a quarter, a half and three quarters of the way: from a
                // share of 0.4 to one of 0.8 the first lies at 0.5.
                for (int k = 1; k < kLineSteps; ++k) {
                    const float t = static_cast<float>(k) / kLineSteps;
                    place(i * kLineSteps + static_cast<size_t>(k), static_cast<float>(i) + t,
                          from + (to - from) * t);
                }
            }
        }
    }
    // `any` also stays false when no chart area is set, so the notice shows then too.
    if (Text* empty = chartEmpty.get()) empty->gameObject().SetActive(!any);
    // The last day of the period is today, so a week starts "6 days ago".
    SetText(chartFrom, std::to_string(figures_.days - 1) + " days ago");
}

void ProgressRoom::FillWeak() {
    // Lines past the end of the list are blanked, or text from the period shown before would
    // remain.
    for (size_t i = 0; i < weak.size(); ++i) {
        SetText(weak[i], i < figures_.weakest.size()
                             ? WeakSkillLine(figures_.weakest[i], figures_.days)
                             : std::string());
    }
    // Replaces the blank first line, but only if there were answers: a period without any earns no
    // praise.
    if (figures_.weakest.empty() && figures_.answers > 0) {
        SetText(weak[0], "Every skill all right " + PeriodWords(figures_.days) + "!");
    }
}

}  // namespace calcora
