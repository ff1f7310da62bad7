// The figures the progress room and the report share: medians, the period's edges, the order
// of the skills that need practice.
#include "progress/learning/learning_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "progress/learning/median.h"

namespace calcora {
namespace {

TEST(Medians, AWeightCountsAsThatManyEqualValues) {
    struct Case {
        std::vector<Weighted> values;
        float median;
    };
    const Case cases[] = {
        {{}, 0.0f},
        {{{7, 1}}, 7.0f},
        {{{3, 1}, {1, 1}, {2, 1}}, 2.0f},
        {{{4, 1}, {1, 1}, {3, 1}, {2, 1}}, 2.5f},
        // 1 1 1 9: the two middle values are 1 and 1.
        {{{9, 1}, {1, 3}}, 1.0f},
        // 2 2 8 8: between the two.
        {{{2, 2}, {8, 2}}, 5.0f},
        {{{5, 0}, {6, 1}}, 6.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WeightedMedian(c.values), c.median);
        std::vector<float> copies;
        for (const Weighted& w : c.values) copies.insert(copies.end(), w.weight, w.value);
        EXPECT_FLOAT_EQ(Median(copies), c.median);
    }
}

AnswerRecord On(int64_t day, SkillSet skills, bool right, float seconds = 1.0f) {
    AnswerRecord r;
    r.day = day;
    r.skills = skills;
    r.right = right;
    r.seconds = seconds;
    return r;
}

TEST(Figures, ThePeriodEndsTodayAndTheWeakestComeLowestShareFirst) {
    constexpr int64_t today = 1000;
    const SkillSet add = SkillBit(Skill::Addition);
    const SkillSet both = add | SkillBit(Skill::Decimals);
    const std::vector<AnswerRecord> records = {
        On(today - 7, add, false),  // a day before the week
        On(today - 6, add, true),
        On(today, both, false),
        On(today, both, true),
        On(today + 1, add, false),  // a clock set back: not yet
        On(today, SkillBit(Skill::Rounding), false),
    };
    const LearningFigures f = LearningFigures::Compute(records, {}, today, 7);
    EXPECT_EQ(f.answers, 4);
    EXPECT_EQ(f.right, 2);
    ASSERT_EQ(f.line.size(), 7u);
    EXPECT_EQ(f.line.front().day, today - 6);
    EXPECT_EQ(f.line.front().answers, 1);
    EXPECT_EQ(f.line.back().answers, 3);
    ASSERT_EQ(f.skills.size(), 3u);
    EXPECT_EQ(f.skills[0].answers, 3);  // addition, the decimal answers included
    // Rounding 0 of 1, then decimals and addition: one of two and two of three.
    ASSERT_EQ(f.weakest.size(), 3u);
    EXPECT_EQ(f.weakest[0].skill, Skill::Rounding);
    EXPECT_EQ(f.weakest[1].skill, Skill::Decimals);
    EXPECT_EQ(f.weakest[2].skill, Skill::Addition);
    EXPECT_EQ(WeakSkillLine(f.weakest[1], 7), "Decimals: 1 of 2 right this week");
    EXPECT_EQ(WeakSkillLine(f.weakest[0], 30), "Rounding: 0 of 1 right in the last 30 days");
}

}  // namespace
}  // namespace calcora
