// Whole rounds through the real round scenes and the shipped question file: a bot reads the
// expected answer, finds the cube that shows it and hands it in as the pick-up would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/grid_manager.h"
#include "flow/game_manager.h"
#include "flow/point_system.h"
#include "flow/stage_table.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundKeys;
using round_test::RoundWorld;

// Hands in the one cube that shows the answer; fails the test when there is not exactly one.
void AnswerRight(RoundWorld& round) {
    const std::vector<CubeNode*> right = round.CubesShowingAnswer();
    ASSERT_EQ(right.size(), 1u) << "answer " << round.answers().Answer();
    round.answers().SetAnswer(right.front()->getNumber());
    round.answers().CheckAnswer();
    round.Frame();
}

// Plays a single-answer stage until its timer stops (the stage is over); the number of answers.
int PlayUntilStageEnds(RoundWorld& round) {
    round.timer().StartTimer();  // what the storyboard's count-down does when it ends
    int answered = 0;
    while (round.timer().bIsTimerStarted && answered < 100) {
        AnswerRight(round);
        if (::testing::Test::HasFatalFailure()) return answered;
        ++answered;
    }
    return answered;
}

TEST(RoundScenario, StoryStageClearsAfterItsQuestions) {
    RoundWorld round(11);
    round.Play({.mode = 1, .difficulty = 0, .stage = 0});
    EXPECT_EQ(round.world->prefs().GetInt(keys::kNumOfQuestion), 6);
    ASSERT_FALSE(round.questions().sCurrentQns.empty());
    EXPECT_EQ(round.timer().fLevelStartTime, 400.0f);
    const int scoreBefore = PointSystem::instance(*round.world)->GetScore();

    const int answered = PlayUntilStageEnds(round);

    EXPECT_EQ(answered, 4);  // six questions: the last two queued are never shown
    // Four right answers, then the stage-clear screen adds its bonus for the time left.
    for (int i = 0; i < 30; ++i) round.Frame();
    EXPECT_TRUE(round.world->Find("StageClear")->activeInHierarchy());
    EXPECT_GT(PointSystem::instance(*round.world)->GetScore(), scoreBefore + 400);
    // The stopped timer no longer runs, nor takes the last answer's seven seconds.
    EXPECT_FALSE(round.timer().bIsTimerStarted);
    EXPECT_EQ(round.timer().fLevelStartTime, 0.0f);
    EXPECT_EQ(round.world->prefs().GetString(keys::kNextLevel), "");
}

TEST(RoundScenario, TimeAttackStageCarriesTimeAndScoreIntoTheNextStage) {
    RoundWorld round(5);
    round.world->prefs().DeleteKey(keys::kCarryOverTime);
    round.Play({.mode = 3, .difficulty = 1, .stage = 3});
    EXPECT_EQ(round.timer().fLevelStartTime, 300.0f);  // 5 minutes whatever the stage says
    round.timer().StartTimer();
    for (int i = 0; i < 30; ++i) round.Frame(1.0f);  // half a minute passes

    const int answered = PlayUntilStageEnds(round);
    EXPECT_EQ(answered, 8);  // stage 3 has ten questions

    Prefs& prefs = round.world->prefs();
    EXPECT_EQ(prefs.GetString(keys::kNextLevel), "true");
    EXPECT_EQ(prefs.GetInt(keys::k3Score), 800);
    const int next = prefs.GetInt(keys::kLevelToLoad);
    EXPECT_GE(next, 0);
    EXPECT_LE(next, 6);
    const float carried = prefs.GetFloat(keys::kCarryOverTime);
    EXPECT_GT(carried, 4.0f);
    EXPECT_LT(carried, 5.0f + 7.0f * 8 / 60.0f);
    const int carriedScore = prefs.GetInt(keys::kCarryOverScore);

    // The audio component loads the run's next stage in the background.
    Ref<GameManager> stage = GameManager::instance(*round.world);
    EXPECT_TRUE(stage->goLoading->activeSelf());
    for (int i = 0; i < 10 && stage; ++i) round.Frame();
    ASSERT_FALSE(stage);  // the old scene is gone
    ASSERT_NE(GameManager::instance(*round.world), nullptr);
    round.Frame();  // the new scene's first frame builds its board
    EXPECT_FLOAT_EQ(round.timer().GetTime(), carried);
    EXPECT_EQ(PointSystem::instance(*round.world)->GetScore(), carriedScore);
    EXPECT_EQ(prefs.GetInt(keys::kNumOfQuestion), StoryStageRow(next)->questions);
    EXPECT_EQ(round.CubesShowingAnswer().size(), 1u);
}

// RETRY, NEXT and PLAY AGAIN reload a round scene while the score keeper lives on: the new round
// must not start from, and have its bonus multiply, the last round's total.
TEST(RoundScenario, EveryNewRoundStartsItsScoreAtZero) {
    struct Case {
        const char* name;
        RoundKeys keys;
        bool next;  // NEXT instead of RETRY
    };
    const Case cases[] = {
        {"story retry", {.mode = 1, .difficulty = 0, .stage = 0}, false},
        {"story next", {.mode = 1, .difficulty = 0, .stage = 0}, true},
        {"arena retry", {.mode = 2, .difficulty = 0, .stage = 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundWorld round(11);
        round.Play(c.keys, c.keys.mode == 2 ? "GameScene2" : "GameScene");
        PointSystem::instance(*round.world)->SetScore(1737);
        Ref<GameManager> game = GameManager::instance(*round.world);
        if (c.next) {
            game->StateNextLevel();
        } else {
            game->StateRetry();
        }
        ASSERT_TRUE(round.RunUntil([&] { return !game; }, 5.0));
        round.Frame();  // the new scene's first frame builds its board
        EXPECT_EQ(PointSystem::instance(*round.world)->GetScore(), 0);
    }
}

TEST(RoundScenario, ARetriedTimeAttackRunIsANewRun) {
    RoundWorld round(5);
    round.world->prefs().DeleteKey(keys::kCarryOverTime);
    round.Play({.mode = 3, .difficulty = 0, .stage = 0});
    round.timer().StartTimer();
    PlayUntilStageEnds(round);  // into the run's second stage, score and time carried
    Ref<GameManager> first = GameManager::instance(*round.world);
    ASSERT_TRUE(round.RunUntil([&] { return !first; }, 5.0));
    round.Frame();
    Prefs& prefs = round.world->prefs();
    ASSERT_GT(prefs.GetInt(keys::k3Score), 0);
    // The run's time runs out; its end screen's RETRY starts a new one.
    round.timer().StartTimer();
    ASSERT_TRUE(round.RunUntil([&] { return !round.timer().bIsTimerStarted; }, 400.0, 0.25f));
    round.Frames(30);
    Ref<GameManager> second = GameManager::instance(*round.world);
    second->StateRetry();
    ASSERT_TRUE(round.RunUntil([&] { return !second; }, 5.0));
    round.Frame();
    EXPECT_EQ(prefs.GetInt(keys::k3Score), 0);
    EXPECT_EQ(PointSystem::instance(*round.world)->GetScore(), 0);
    EXPECT_EQ(round.timer().fLevelStartTime, 300.0f);  // a new run's five minutes
}

// A picked equation that gives the target, from the numbers and operators on the board.
struct Equation {
    std::string a, op, b;
};

std::optional<Equation> FindEquation(RoundWorld& round) {
    std::vector<std::string> numbers, operators;
    for (CubeNode* cube : GroundCubes(*round.world)) {
        const std::string& n = cube->nNumber;
        if (n == "+" || n == "-" || n == "*" || n == "/") {
            operators.push_back(n);
        } else if (!n.empty() && n != "!") {
            numbers.push_back(n);
        }
    }
    const std::string target = round.answers().Answer();
    for (size_t i = 0; i < numbers.size(); ++i) {
        for (size_t j = 0; j < numbers.size(); ++j) {
            if (i == j) continue;
            const long a = std::stol(numbers[i]);
            const long b = std::stol(numbers[j]);
            for (const std::string& op : operators) {
                const long r = op == "+"   ? a + b
                               : op == "-" ? a - b
                               : op == "*" ? a * b
                                           : (b == 0 ? 0 : a / b);
                if (std::to_string(r) == target) return Equation{numbers[i], op, numbers[j]};
            }
        }
    }
    return std::nullopt;
}

TEST(RoundScenario, ArenaEquationsScoreUntilTheTimeRunsOut) {
    RoundWorld round(3);
    round.Play({.mode = 2, .difficulty = 0, .stage = 0}, "GameScene2");
    ASSERT_TRUE(GridManager::instance(*round.world)->isOtherGameModel);
    EXPECT_EQ(round.timer().fLevelStartTime, 180.0f);
    PointSystem& score = *PointSystem::instance(*round.world);
    score.SetScore(0);
    round.timer().StartTimer();

    // The first deal is always solvable; later ones are skipped when they are not.
    ASSERT_TRUE(FindEquation(round).has_value());
    int solved = 0;
    for (int turn = 0; turn < 40 && solved < 5; ++turn) {
        std::optional<Equation> eq = FindEquation(round);
        if (!eq) {
            round.answers().SkipQuestion();
            score.AddScore(10);  // keep the tally to the equations alone
            continue;
        }
        AnswerManager& answers = round.answers();
        answers.SetMultipleAnswer(eq->a);
        answers.SetSymbolANswer(eq->op);
        answers.SetMultipleAnswer(eq->b);
        answers.CheckMultipleAnswer();
        ++solved;
        round.Frame();
    }
    EXPECT_EQ(solved, 5);
    EXPECT_EQ(score.GetScore(), 500);

    round.world->time().timeScale = 100.0f;
    for (int i = 0; i < 200 && round.timer().bIsTimerStarted; ++i) round.Frame(0.1f);
    EXPECT_FALSE(round.timer().bIsTimerStarted);
    EXPECT_EQ(round.timer().fLevelStartTime, 0.0f);
    for (int i = 0; i < 30; ++i) round.Frame();
    EXPECT_TRUE(round.world->Find("ClearEndless")->activeInHierarchy());
}

}  // namespace
}  // namespace calcora
