#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "progress/learning/answer_book.h"
#include "progress/learning/skill.h"

namespace calcora {

class RatioQuestion;
class World;

// The learning records of one World: the book in the data folder ("answers.db"), and the
// question on show, so that a checked answer knows its pattern, its skills and how long the
// learner took. The round tells it when a question shows and when an answer is checked; the
// round's settlement commits what the round recorded.
class AnswerLog {
  public:
    static constexpr const char* kStateName = "AnswerLog";
    static constexpr const char* kFileName = "answers.db";

    static AnswerBook& Book(World& world);
    // The local calendar day of the World's clock.
    static int64_t Today(World& world);

    // A question of the question file is on show.
    static void QuestionShown(World& world, const RatioQuestion& question);
    // A new arena equation is to be found; its skill is the operator the learner picks.
    static void EquationShown(World& world);
    // An answer was checked. An equation passes the skills of its operator.
    static void Answered(World& world, const std::string& given, bool right,
                         SkillSet equationSkills = 0);
    static bool Commit(World& world);

  private:
    static AnswerLog& Of(World& world);

    std::unique_ptr<AnswerBook> book_;
    double shownAt_ = 0.0;
    int group_ = -1;
    int pattern_ = -1;
    SkillSet skills_ = 0;
};

}  // namespace calcora
