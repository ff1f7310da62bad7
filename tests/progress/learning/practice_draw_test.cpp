// The questions of a practice round, drawn from the shipped question file: only patterns that
// exercise the skill, from the chapter asked for or, when it has none, the nearest that has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "progress/learning/practice_round.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"

namespace calcora {
namespace {

// Loads the question file anew for each test and draws with a fixed seed, so a failing draw fails
// the same way again.
class PracticeDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        log.SetEchoToStderr(false);
        log.SetCapture(true);
        // The environment variable wins when it is set and not empty; otherwise the path built
        // into the test is used.
        const char* env = std::getenv("CALCORA_ASSETS");
        const std::filesystem::path assets = env && *env ? env : CALCORA_SOURCE_ASSETS;
        // Binary mode hands the line ends to the reader exactly as the file has them, on every
        // platform.
        std::ifstream in(assets / "QuestionsFile.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        QuestionLines lines;
        QuestionsFile::ReadQuestionLines(text.str(), lines);
        // A failed assertion in SetUp keeps the test body from running, so no test goes on with a
        // source that was not filled.
        ASSERT_TRUE(source.CreateQuestionsAndSplitDifficulty(lines, log));
        ASSERT_EQ(source.DifficultyLevel().size(), 3u);
    }
    DrawContext Draw() { return {random, log, ""}; }

    Log log;
    Random random{7};
    QuestionSource source;
};

TEST_F(PracticeDraw, EveryQuestionExercisesTheSkillAndNamesItsPattern) {
    for (int group = 0; group < 3; ++group) {
        for (int s = 0; s < kSkillCount; ++s) {
            const auto skill = static_cast<Skill>(s);
            SCOPED_TRACE("group " + std::to_string(group) + ", " + std::string(SkillName(skill)));
            const std::vector<RatioQuestion> questions =
                DrawPracticeQuestions(source, group, skill, 12, Draw());
            ASSERT_EQ(questions.size(), 12u);
            for (const RatioQuestion& q : questions) {
                // The question's own group is looked up, not the one asked for, because a skill
                // the chapter lacks is drawn from another. The group comes as a pointer and is
                // checked before use.
                const std::vector<Question>* patterns = source.Group(q.nPatternGroup);
                ASSERT_NE(patterns, nullptr);
                // A negative index turns into a huge number in the cast, so this one comparison
                // catches both ends.
                ASSERT_LT(static_cast<size_t>(q.nPatternIndex), patterns->size());
                const Question& pattern = (*patterns)[static_cast<size_t>(q.nPatternIndex)];
                // Every skill but decimals shows in each question of its patterns; a decimal
                // answer only in some.
                const SkillSet shown = skill == Skill::Decimals
                                           ? PatternSkills(pattern, Draw())
                                           : SkillsOfPattern(pattern, q.GetAnswer());
                EXPECT_TRUE(HasSkill(shown, skill)) << q.GetQuestion();
                // The text before the first # holds no drawn value and must open the question
                // unchanged: from "Mia has # stickers" that is "Mia has ". Searching backwards
                // from position 0 can match only at the start. A template without a # is compared
                // whole.
                const std::string text = pattern.GetQuestionTemplate();
                EXPECT_EQ(q.GetQuestion().rfind(text.substr(0, text.find('#')), 0), 0u);
            }
        }
    }
}

TEST_F(PracticeDraw, TheChapterAskedForIsUsedWhenItHasTheSkillElseTheNearestThatHas) {
    // Sums are in every chapter; fractions only in the hard one, two chapters on from easy.
    for (int group = 0; group < 3; ++group) {
        for (const RatioQuestion& q :
             DrawPracticeQuestions(source, group, Skill::Addition, 8, Draw())) {
            EXPECT_EQ(q.nPatternGroup, group);
        }
    }
    // The easy chapter has no fractions and the middle one has none either, so the draw has to go
    // on to group 2 and say so in the log.
    const auto easyFractions = DrawPracticeQuestions(source, 0, Skill::Fractions, 8, Draw());
    ASSERT_FALSE(easyFractions.empty());
    EXPECT_EQ(easyFractions.front().nPatternGroup, 2);
    EXPECT_TRUE(log.Contains("Practice: Fractions is practised with group 2, group 0 has none"));
}

TEST_F(PracticeDraw, EachPatternOfTheSkillComesOnceBeforeAnyComesAgain) {
    const std::vector<Question>& hard = *source.Group(2);
    // The expected patterns are worked out here from the whole chapter, apart from the draw, so
    // the two can be held against each other.
    std::set<int> ofSkill;
    for (size_t i = 0; i < hard.size(); ++i) {
        if (HasSkill(SkillsOfPattern(hard[i], ""), Skill::Percentages)) {
            ofSkill.insert(static_cast<int>(i));
        }
    }
    // With only one or two patterns the test would say little about repeats.
    ASSERT_GE(ofSkill.size(), 3u);
    // Exactly as many questions as patterns: one repeat must leave another pattern out. With three
    // patterns, a draw of A B A gives the set A B and not A B C.
    const auto questions = DrawPracticeQuestions(source, 2, Skill::Percentages,
                                                 static_cast<int>(ofSkill.size()), Draw());
    std::set<int> drawn;
    for (const RatioQuestion& q : questions) drawn.insert(q.nPatternIndex);
    EXPECT_EQ(drawn, ofSkill);
}

}  // namespace
}  // namespace calcora
