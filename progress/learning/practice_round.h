#pragma once

#include <optional>
#include <vector>

#include "progress/learning/skill.h"
#include "questions/ratio_question.h"

namespace calcora {

class Question;
class QuestionSource;
class World;
struct DrawContext;

// A practice round: a story board, untimed, whose questions all exercise one skill, the one the
// learner most needs to practise. It gives experience; it saves no stars, high scores or
// stages. It lasts from its start in the progress room until the hub is entered again, so a
// retry from the round's own screens practises on.
struct PracticeRound {
    static constexpr const char* kStateName = "PracticeRound";

    // Writes the keys of a story round at the stage the learner has reached and marks it as
    // practice of the skill; the caller loads the round.
    static void Begin(World& world, Skill skill);
    static void End(World& world);
    // The skill practised, while a practice round is on.
    static std::optional<Skill> Active(World& world);

    // The chapter and stage of the furthest open stage ("NEWLEVEL").
    struct Place {
        int chapter = 0;
        int stage = 0;
    };
    static Place Reached(World& world);

    std::optional<Skill> skill;
};

// The skills of a pattern over a few of its questions (a decimal answer may come only now and
// then).
SkillSet PatternSkills(const Question& pattern, const DrawContext& draw);

// The questions of a practice round: every pattern of the group that exercises the skill once
// in random order before any repeats. A group with none takes the nearest group that has some,
// the harder first. Empty (logged) when no group has any.
std::vector<RatioQuestion> DrawPracticeQuestions(const QuestionSource& source, int group,
                                                 Skill skill, int count, const DrawContext& draw);

}  // namespace calcora
