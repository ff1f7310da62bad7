#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/learning/answer_record.h"
#include "progress/learning/skill.h"

namespace calcora {

class AnswerBook;

struct SkillFigure {
    Skill skill = Skill::Addition;
    int answers = 0;
    int right = 0;
    float medianSeconds = 0.0f;
    float Accuracy() const { return answers > 0 ? static_cast<float>(right) / answers : 0.0f; }
};

struct DayFigure {
    int64_t day = 0;
    int answers = 0;
    int right = 0;
};

// What the learning records say about a period of days ending today: the figures the progress
// room draws and the report prints, computed in one place so that the two always agree.
struct LearningFigures {
    int days = 0;
    int64_t today = 0;
    int answers = 0;
    int right = 0;
    // Every skill with answers in the period, in the order of Skill.
    std::vector<SkillFigure> skills;
    // One entry per day of the period, the oldest first, days without answers included.
    std::vector<DayFigure> line;
    // Up to three skills with a wrong answer in the period: the lowest share right first, and
    // of two alike the one with more answers.
    std::vector<SkillFigure> weakest;

    // Folded days count with their totals; their median time counts as that many answers.
    static LearningFigures Compute(const std::vector<AnswerRecord>& records,
                                   const std::vector<DayTotal>& totals, int64_t today, int days);
    static LearningFigures Read(const AnswerBook& book, int64_t today, int days);
    static int64_t FirstDay(int64_t today, int days) { return today - days + 1; }
};

// "Fractions: 4 of 10 right this week".
std::string WeakSkillLine(const SkillFigure& figure, int days);
// "this week", "in the last 30 days".
std::string PeriodWords(int days);

}  // namespace calcora
