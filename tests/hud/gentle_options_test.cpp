// The two gentle options, each doing only what it says: the right answer shown after a
// mistake, and the relaxed timer. Both off, a round is as it always was.
#include "flow/gentle_options.h"

#include <gtest/gtest.h>

#include <string>

#include "board/block_type.h"
#include "board/cube_node.h"
#include "flow/timer_script.h"
#include "hud/answer_reveal.h"
#include "hud/hud_button_script.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "progress/learning/answer_log.h"
#include "questions/answer_manager.h"
#include "questions/number_redeal.h"
#include "questions/question_manager.h"
#include "support/bot_round.h"

namespace calcora {
namespace {

using round_test::BotRound;

// The glow of the cube that shows the text, or none.
glm::vec4 GlowOf(World& world, const std::string& answer) {
    // The first normal cube with this text decides the result; a cube of another type is passed
    // over even if it carries the same text.
    for (CubeNode* cube : GroundCubes(world)) {
        if (cube->type != BlockType::normal || cube->nNumber != answer) continue;
        const auto* renderer = cube->gameObject().Find("OBJ")->GetComponent<MeshRenderer>();
        // A renderer without a material counts as dark, so callers can compare with a zero vector
        // either way.
        return renderer->material ? renderer->material->emission : glm::vec4(0.0f);
    }
    // The failure has to be recorded here: the zero returned below would otherwise satisfy the
    // checks that expect no glow.
    ADD_FAILURE() << "no cube shows " << answer;
    return glm::vec4(0.0f);
}

TEST(GentleOptions, TheRightAnswerGlowsAndShowsInTheQuestionForTwoSecondsOnlyWhenChosen) {
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen" : "not chosen");
        BotRound round(4, {.mode = 1, .difficulty = 0, .stage = 0}, {.wrongRate = 1.0f});
        World& world = round.world;
        // Set before the round is played, so the choice is in place when the mistake happens.
        if (chosen) world.prefs().SetInt(keys::kShowRightAnswer, 1);
        AnswerBook& book = AnswerLog::Book(world);
        ASSERT_TRUE(round.Play([&] { return book.pendingCount() > 0; }));

        const QuestionManager& questions = *QuestionManager::instance(world);
        // Answer and text are copied at the moment of the mistake; the same answer finds the same
        // cube again once the reveal is over.
        const std::string answer = AnswerManager::instance(world)->Answer();
        const std::string shown = questions.GO_Question->text;
        const glm::vec4 glow = GlowOf(world, answer);
        if (chosen) {
            // The answer is added to the displayed text alone. sCurrentQns stays bare, which is
            // why it can also serve as the expected text after the reveal.
            EXPECT_EQ(shown, questions.sCurrentQns + "  = " + answer);
            EXPECT_GT(glow.r, 0.5f);
        } else {
            EXPECT_EQ(shown, questions.sCurrentQns);
            EXPECT_EQ(glow, glm::vec4(0.0f));
            EXPECT_EQ(world.Find(AnswerReveal::kObjectName), nullptr);
        }
        // Two seconds on, everything is as before the mistake.
        round.round.Seconds(AnswerReveal::kSeconds + 0.1);
        EXPECT_EQ(questions.GO_Question->text, questions.sCurrentQns);
        EXPECT_EQ(GlowOf(world, answer), glm::vec4(0.0f));
    }
}

// Plays a fresh round until its timer has started and returns the full time it was given, not the
// time left. The check is an EXPECT because ASSERT macros cannot be used in a function that
// returns a value.
float StageSeconds(bool relaxed, int mode) {
    BotRound round(2, {.mode = mode, .difficulty = 0, .stage = 1});
    if (relaxed) round.world.prefs().SetInt(keys::kRelaxedTimer, 1);
    const TimerScript& timer = *TimerScript::instance(round.world);
    EXPECT_TRUE(round.Play([&] { return timer.bIsTimerStarted; }));
    return timer.fMaxTimerTime;
}

// Each side of a comparison is its own round. If a story stage gave 200 seconds, the relaxed one
// would have to give 400, while mode 3 must give the same time with and without the option.
TEST(GentleOptions, TheRelaxedTimerDoublesAStoryStagesTimeOnly) {
    EXPECT_FLOAT_EQ(StageSeconds(true, 1), 2.0f * StageSeconds(false, 1));
    EXPECT_FLOAT_EQ(StageSeconds(true, 3), StageSeconds(false, 3));
}

TEST(GentleOptions, TheRelaxedClockStandsStillWhileTheQuestionOrTheHelpIsOpen) {
    for (const bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed ? "relaxed" : "as ever");
        BotRound round(2, {.mode = 1, .difficulty = 0, .stage = 1});
        World& world = round.world;
        if (relaxed) world.prefs().SetInt(keys::kRelaxedTimer, 1);
        const TimerScript& timer = *TimerScript::instance(world);
        HUDButtonScript& hud = round.hud();
        // Waits for the question panel to close as well, since an open one would hold the relaxed
        // clock and spoil the first measurement.
        ASSERT_TRUE(round.Play([&] { return timer.bIsTimerStarted && !hud.bIsQnsShown; }));

        // Closed panel: the clock runs either way.
        float before = timer.fLevelStartTime;
        round.round.Seconds(1.0);
        // fLevelStartTime counts down, so the earlier reading minus the later one is the time used
        // up.
        EXPECT_NEAR(before - timer.fLevelStartTime, 1.0f, 0.05f);

        hud.DisplayQnsScreenAlways();
        before = timer.fLevelStartTime;
        round.round.Seconds(3.0);
        EXPECT_NEAR(before - timer.fLevelStartTime, relaxed ? 0.0f : 3.0f, 0.05f);
        // Closed before the help opens, so that the next measurement sees the help alone.
        hud.TapClose();

        hud.SetTutorialToTrue();
        before = timer.fLevelStartTime;
        round.round.Seconds(2.0);
        EXPECT_NEAR(before - timer.fLevelStartTime, relaxed ? 0.0f : 2.0f, 0.05f);
        hud.SetTutorialToFalse();
        before = timer.fLevelStartTime;
        round.round.Seconds(1.0);
        // Read from the moment the help closes: the clock must run on at its usual pace, without
        // taking off the time it stood still.
        EXPECT_NEAR(before - timer.fLevelStartTime, 1.0f, 0.05f);
    }
}

}  // namespace
}  // namespace calcora
