// The progress room's practice: from the hub's first screen to a story board whose questions
// all exercise the weakest skill, where the clock stands still and a clear saves no record but
// gives experience.
#include "progress/learning/practice_round.h"

#include <gtest/gtest.h>

#include <string>

#include "bot/autoplay_bot.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "platform/clock.h"
#include "progress/level_controller.h"
#include "progress/progress_keepers.h"
#include "progress/save_load.h"
#include "questions/question_manager.h"
#include "questions/question_source.h"
#include "support/answer_fixture.h"
#include "support/hub_world.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

using hub_test::HubWorld;
using test_support::KnownAnswers;
using test_support::ScratchDir;

TEST(PracticeRound, PracticesTheWeakestSkillUntimedAndSavesNoRecord) {
    ScratchDir dir;
    // The answers are dated today and written before the hub is built on the same folder, so that
    // they are there when it reads its data.
    KnownAnswers::Write(dir.path(), DayNumber(SystemClock().Now().ToUnixSeconds()));
    // The second stage of the hard chapter is the furthest open.
    HubWorld hub(17, dir.path());
    World& world = *hub.world;
    CreateProgressKeepers(world);
    hub.Tap("ProgressButton");
    hub.Frames(2);
    hub.Tap("ProgressPractice");
    hub.AwaitLoad();
    // An assertion, since the code below dereferences objects of the round and could not go on in
    // another scene.
    ASSERT_EQ(hub.scene(), kGameScene.name);
    EXPECT_EQ(PracticeRound::Active(world), Skill::Fractions);
    EXPECT_EQ(world.prefs().GetInt(keys::kDifficulty), 2);
    EXPECT_EQ(world.prefs().GetInt(keys::kLevelToLoad), 1);

    const QuestionManager& questions = *QuestionManager::instance(world);
    const std::vector<Question>& hard = *QuestionSource::Instance(world)->Group(2);
    // Without questions the loop would pass having checked nothing.
    ASSERT_FALSE(questions.RatioQNS.empty());
    for (const RatioQuestion& q : questions.RatioQNS) {
        // The pattern index only has meaning within its group, so the group is settled before the
        // index is used on the hard list.
        ASSERT_EQ(q.nPatternGroup, 2);
        const Question& pattern = hard.at(static_cast<size_t>(q.nPatternIndex));
        EXPECT_TRUE(HasSkill(SkillsOfPattern(pattern, q.GetAnswer()), Skill::Fractions))
            << q.GetQuestion();
    }

    const float experienceBefore = LevelController::Instance(world)->lb.GetCurrentExp();
    const float levelBefore = LevelController::Instance(world)->lb.GetLevel();
    // The bot errs in about three answers of ten, so the clock is watched through mistakes too;
    // the fixed seed makes its choices repeatable.
    AutoplayBot bot({.seed = 3, .wrongRate = 0.3f});
    const TimerScript& timer = *TimerScript::instance(world);
    // The clock never runs down (a right answer still adds its seconds).
    float clockAtStart = -1.0f;
    float clockLast = 0.0f;
    // A bot that gets stuck is stopped after 72,000 frames, 20 minutes at 60 a second, and fails
    // the check after the loop.
    for (int frame = 0; frame < 60 * 60 * 20 && !bot.finished(); ++frame) {
        bot.Step(world);
        hub.Frame();
        // The -1 stands until the timer first runs; that frame's reading becomes the start for the
        // comparisons.
        if (timer.bIsTimerStarted && clockAtStart < 0.0f) {
            clockAtStart = clockLast = timer.fLevelStartTime;
        }
        if (timer.bIsTimerStarted) {
            ASSERT_GE(timer.fLevelStartTime, clockLast);
            clockLast = timer.fLevelStartTime;
        }
    }
    ASSERT_TRUE(bot.finished());
    // Searching backwards from position 0 can match only at the very beginning, so this tests for
    // a prefix.
    ASSERT_EQ(bot.outcome()->rfind("stage-clear", 0), 0u) << *bot.outcome();
    // Still -1 if the timer never started, in which case the clock was never compared.
    EXPECT_GT(clockAtStart, 0.0f);

    const LevelHighscoreSaveData& record = SaveLoad::Of(world).HighScores(2)->at(1);
    EXPECT_EQ(record.Highscore, 0);
    EXPECT_EQ(record.Stars, 0);
    EXPECT_EQ(world.prefs().GetInt(keys::kNewLevel), 17);
    EXPECT_EQ(SaveLoad::Of(world).savedMaxlevel.nMaxStageHard, 0);
    LevelBase& levels = LevelController::Instance(world)->lb;
    // A rise in either counts, so the check holds whether or not a new level resets the
    // experience.
    EXPECT_TRUE(levels.GetCurrentExp() > experienceBefore || levels.GetLevel() > levelBefore);
}

}  // namespace
}  // namespace calcora
