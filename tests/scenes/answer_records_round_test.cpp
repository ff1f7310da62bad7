// A stage played by the bot, with wrong answers on purpose, leaves one learning record per
// checked answer: what was given, whether it was right, the pattern on show, its skills and
// the seconds the answer took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/autoplay_bot.h"
#include "flow/timer_script.h"
#include "platform/world.h"
#include "progress/learning/answer_log.h"
#include "questions/question_manager.h"
#include "questions/question_source.h"
#include "support/bot_round.h"

namespace calcora {
namespace {

using round_test::BotRound;

// The text of a pattern up to its first placeholder: what every question drawn from it begins
// with.
std::string Opening(const Question& pattern) {
    const std::string text = pattern.GetQuestionTemplate();
    return text.substr(0, text.find('#'));
}

TEST(AnswerRecords, AStagePlayedWithMistakesLeavesOneTimedRecordPerAnswer) {
    BotRound round(6, {.mode = 1, .difficulty = 0, .stage = 2}, {.wrongRate = 0.4f});
    World& world = round.world;
    AnswerBook& book = AnswerLog::Book(world);

    // What the learner saw: each question's text and when it showed (or the clock started);
    // each check seen as the pending records grow.
    struct Seen {
        std::string question;
        double answeredAt;
        double shownAt;
    };
    std::vector<Seen> seen;
    std::string onShow;
    double shownAt = 0.0;
    size_t pending = 0;
    size_t committed = 0;
    size_t commits = 0;
    const bool played = round.Play([&] {
        const QuestionManager* questions = QuestionManager::instance(world);
        const TimerScript* timer = TimerScript::instance(world);
        if (book.pendingCount() < pending) {
            committed = book.Records(AnswerLog::Today(world)).size();
            ++commits;
        }
        pending = book.pendingCount();
        while (seen.size() < committed + pending) {
            seen.push_back({onShow, world.time().time, shownAt});
        }
        if (questions && questions->sCurrentQns != onShow) {
            onShow = questions->sCurrentQns;
            shownAt = world.time().time;
        }
        if (timer && timer->bIsTimerStarted && shownAt < timer->fStartTime) {
            shownAt = timer->fStartTime;
        }
        return false;
    });
    ASSERT_TRUE(played);
    ASSERT_GE(round.Rights(), 1);
    ASSERT_LT(round.Rights(), static_cast<int>(round.answers.size()));

    // Committed once, with the round's result.
    EXPECT_EQ(commits, 1u);
    EXPECT_EQ(committed, seen.size());
    EXPECT_EQ(book.pendingCount(), 0u);
    const std::vector<AnswerRecord> records = book.Records(AnswerLog::Today(world));
    ASSERT_EQ(records.size(), round.answers.size());
    ASSERT_EQ(seen.size(), records.size());

    const std::vector<Question>& easy = *QuestionSource::Instance(world)->Group(0);
    for (size_t i = 0; i < records.size(); ++i) {
        const AnswerRecord& r = records[i];
        SCOPED_TRACE("answer " + std::to_string(i) + ": " + seen[i].question);
        EXPECT_EQ(r.given, round.answers[i].text);
        EXPECT_EQ(r.right, round.answers[i].right);
        EXPECT_EQ(r.mode, 1);
        EXPECT_EQ(r.chapter, 0);
        EXPECT_EQ(r.stage, 2);
        ASSERT_EQ(r.patternGroup, 0);
        ASSERT_GE(r.patternIndex, 0);
        ASSERT_LT(static_cast<size_t>(r.patternIndex), easy.size());
        const Question& pattern = easy[static_cast<size_t>(r.patternIndex)];
        EXPECT_EQ(seen[i].question.rfind(Opening(pattern), 0), 0u);
        // The easy chapter's sums are addition and nothing else.
        if (pattern.GetMathExpression() == std::vector<std::string>{"#1", "+", "#2"}) {
            EXPECT_EQ(r.skills, SkillBit(Skill::Addition));
        }
        EXPECT_NE(r.skills, 0);
        // The bot thinks for two seconds at least before it sets off.
        EXPECT_GE(r.seconds, 2.0f);
        EXPECT_NEAR(r.seconds, seen[i].answeredAt - seen[i].shownAt, 1.5 / 60.0);
    }
}

}  // namespace
}  // namespace calcora
