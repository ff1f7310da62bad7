/*
 * Starts and ends rounds that practise one skill, and draws their questions. Begin writes an
 * ordinary story start and marks the skill in the World's state, where Active reads it until End
 * clears it. DrawPracticeQuestions looks through the question groups, nearest first, for patterns
 * that showed the skill in trial draws, and then draws the round from the first group that has
 * some.
 */
#include "progress/learning/practice_round.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "flow/pref_keys.h"
#include "flow/round_start.h"
#include "platform/world.h"
#include "progress/world_state.h"
#include "questions/question_source.h"

namespace calcora {

namespace {

constexpr int kStages = 8;
constexpr int kChapters = 3;

// The answer form belongs to a drawn question ("(#1 + #2) / 2" is a decimal only now and
// then), so a pattern's skills are those of a few trial draws together.
constexpr int kTrialDraws = 6;

// Gives indexes into `patterns`, in their order. The skill was seen in at least one trial, so
// where it hangs on the answer form, a question drawn later may still come without it.
std::vector<int> PatternsOf(const std::vector<Question>& patterns, Skill skill,
                            const DrawContext& draw) {
    std::vector<int> found;
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (HasSkill(PatternSkills(patterns[i], draw), skill)) found.push_back(static_cast<int>(i));
    }
    return found;
}

}  // namespace

SkillSet PatternSkills(const Question& pattern, const DrawContext& draw) {
    SkillSet skills = 0;
    for (int i = 0; i < kTrialDraws; ++i) {
        // A failed trial adds nothing; a pattern whose trials all fail has no skills and is never
        // picked.
        if (const auto trial = QuestionSource::GenerateQuestionAnswer(pattern, draw)) {
            skills |= SkillsOfPattern(pattern, trial->GetAnswer());
        }
    }
    return skills;
}

// Only the marked skill tells this round from a story round, so without a call to End, Active goes
// on reporting it in the rounds that follow.
void PracticeRound::Begin(World& world, Skill skill) {
    const Place at = Reached(world);
    WriteRoundStart(world.prefs(), RoundMode::Story, at.chapter, at.stage);
    WorldState<PracticeRound>::Of(world).skill = skill;
}

// Asked every frame of every round: it makes no state where none is.
void PracticeRound::End(World& world) {
    if (auto* state = world.instances().Get<WorldState<PracticeRound>>())
        state->value.skill.reset();
}

std::optional<Skill> PracticeRound::Active(World& world) {
    const auto* state = world.instances().Get<WorldState<PracticeRound>>();
    return state ? state->value.skill : std::nullopt;
}

PracticeRound::Place PracticeRound::Reached(World& world) {
    // Stages are numbered through all chapters, 0 to 23: 13 is chapter 1, stage 5, and a stored 24
    // is held at 23, chapter 2, stage 7.
    const int open = std::clamp(world.prefs().GetInt(keys::kNewLevel), 0, kChapters * kStages - 1);
    return {open / kStages, open % kStages};
}

std::vector<RatioQuestion> DrawPracticeQuestions(const QuestionSource& source, int group,
                                                 Skill skill, int count, const DrawContext& draw) {
    const int groups = static_cast<int>(source.DifficultyLevel().size());
    std::vector<int> patterns;
    int from = group;
    // The group itself, then one harder, one easier, two harder, two easier...
    for (int step = 0; step <= 2 * groups && patterns.empty(); ++step) {
        // From group 2 the steps visit 2, 3, 1, 4, 0. Running to 2 * groups reaches that many
        // groups away on both sides, so a start at either end still covers them all.
        const int away = (step + 1) / 2;
        from = group + (step % 2 == 1 ? away : -away);
        if (const std::vector<Question>* list = source.Group(from)) {
            patterns = PatternsOf(*list, skill, draw);
        }
    }
    if (patterns.empty()) {
        draw.log.Error("Practice: no question exercises " + std::string(SkillName(skill)));
        return {};
    }
    if (from != group) {
        draw.log.Info("Practice: " + std::string(SkillName(skill)) + " is practised with group " +
                      std::to_string(from) + ", group " + std::to_string(group) + " has none");
    }
    // The search stops as soon as patterns are found, so `from` is still the group they belong to.
    const std::vector<Question>& list = *source.Group(from);
    std::vector<RatioQuestion> questions;
    const int m = static_cast<int>(patterns.size());
    std::vector<int> pool = patterns;
    for (int i = 0; i < count; ++i) {
        // A shuffle done one slot per question: no pattern repeats until all m are used. With m =
        // 3 and count = 5, j runs 0, 1, 2, 0, 1; the second pass shuffles anew, so its first pick
        // may equal the last one before it.
        const int j = i % m;
        const int a = draw.random.Range(j, m);
        std::swap(pool[static_cast<size_t>(j)], pool[static_cast<size_t>(a)]);
        const int pick = pool[static_cast<size_t>(j)];
        auto question =
            QuestionSource::GenerateQuestionAnswer(list[static_cast<size_t>(pick)], draw);
        // One failed draw drops the whole set: the caller gets `count` questions or none.
        if (!question) return {};
        question->nPatternGroup = from;
        // AnswerLog::QuestionShown looks the pattern up by these two numbers, so this must be the
        // index in the group's full list, not the place in the pool.
        question->nPatternIndex = pick;
        questions.push_back(std::move(*question));
    }
    return questions;
}

}  // namespace calcora
