/*
 * Turns single answer records and folded daily totals into the figures of one period. Read fetches
 * both from the book; Compute does the arithmetic on plain vectors and checks the period's bounds
 * itself. Both sources add into the same counters per day and per skill, and the skills that end
 * up with answers are then listed and ranked for the weakest.
 */
#include "progress/learning/learning_figures.h"

#include <algorithm>
#include <array>

#include "progress/learning/answer_book.h"
#include "progress/learning/median.h"

namespace calcora {

LearningFigures LearningFigures::Compute(const std::vector<AnswerRecord>& records,
                                         const std::vector<DayTotal>& totals, int64_t today,
                                         int days) {
    LearningFigures f;
    f.days = days;
    f.today = today;
    // With today 100 and 7 days, first is 94 and the line holds days 94 to 100 at indexes 0 to 6.
    // With 0 days or fewer, first lies after today, so no day is in the period and the empty line
    // is never indexed.
    const int64_t first = FirstDay(today, days);
    f.line.resize(static_cast<size_t>(std::max(days, 0)));
    for (int i = 0; i < days; ++i) f.line[static_cast<size_t>(i)].day = first + i;
    auto inPeriod = [&](int64_t day) { return day >= first && day <= today; };
    auto lineDay = [&](int64_t day) -> DayFigure& {
        // Valid only for a day that passed inPeriod; any other would index outside the line.
        return f.line[static_cast<size_t>(day - first)];
    };

    std::array<SkillFigure, kSkillCount> bySkill{};
    std::array<std::vector<Weighted>, kSkillCount> seconds;
    for (const AnswerRecord& r : records) {
        if (!inPeriod(r.day)) continue;
        ++f.answers;
        f.right += r.right ? 1 : 0;
        DayFigure& d = lineDay(r.day);
        ++d.answers;
        d.right += r.right ? 1 : 0;
        // An answer with two skills counts once under each, so the skills' answers can add up to
        // more than the period's.
        for (Skill skill : SkillsIn(r.skills)) {
            const auto i = static_cast<size_t>(skill);
            ++bySkill[i].answers;
            bySkill[i].right += r.right ? 1 : 0;
            seconds[i].push_back({r.seconds, 1});
        }
    }
    for (const DayTotal& t : totals) {
        if (!inPeriod(t.day)) continue;
        // Only the row for all skills feeds the period and day counts; adding the rows per skill
        // as well would count the same answers again.
        if (t.skill < 0) {
            f.answers += t.answers;
            f.right += t.right;
            DayFigure& d = lineDay(t.day);
            d.answers += t.answers;
            d.right += t.right;
            continue;
        }
        if (t.skill >= kSkillCount) continue;
        const auto i = static_cast<size_t>(t.skill);
        bySkill[i].answers += t.answers;
        bySkill[i].right += t.right;
        // The spread within a folded day is gone, so a median that includes such days is an
        // approximation.
        seconds[i].push_back({t.medianSeconds, t.answers});
    }
    for (int i = 0; i < kSkillCount; ++i) {
        SkillFigure& s = bySkill[static_cast<size_t>(i)];
        if (s.answers == 0) continue;
        s.skill = static_cast<Skill>(i);
        s.medianSeconds = WeightedMedian(std::move(seconds[static_cast<size_t>(i)]));
        f.skills.push_back(s);
    }
    for (const SkillFigure& s : f.skills) {
        if (s.right < s.answers) f.weakest.push_back(s);
    }
    std::stable_sort(f.weakest.begin(), f.weakest.end(),
                     [](const SkillFigure& a, const SkillFigure& b) {
                         // a/A < b/B without rounding: a*B < b*A.
                         const int64_t left = int64_t{a.right} * b.answers;
                         // 4 of 10 against 1 of 2 compares 4*2 = 8 with 1*10 = 10, so 4 of 10
                         // comes first. Every entry here has at least one answer, which the
                         // cross-multiplying relies on. Skills equal in share and count keep the
                         // order of Skill.
                         const int64_t right = int64_t{b.right} * a.answers;
                         if (left != right) return left < right;
                         return a.answers > b.answers;
                     });
    if (f.weakest.size() > 3) f.weakest.resize(3);
    return f;
}

LearningFigures LearningFigures::Read(const AnswerBook& book, int64_t today, int days) {
    const int64_t first = FirstDay(today, days);
    return Compute(book.Records(first), book.Totals(first), today, days);
}

std::string PeriodWords(int days) {
    if (days == 7) return "this week";
    if (days == 1) return "today";
    return "in the last " + std::to_string(days) + " days";
}

// The figure does not carry its period, so `days` must be the number it was computed with.
std::string WeakSkillLine(const SkillFigure& figure, int days) {
    return std::string(SkillName(figure.skill)) + ": " + std::to_string(figure.right) + " of " +
           std::to_string(figure.answers) + " right " + PeriodWords(days);
}

}  // namespace calcora
