// Checking answers: the single answer of story and time attack, the arena's equation, their
// rewards and penalties, and the re-deal of the number cubes after each answer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/grid_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "platform/ui/graphic.h"
#include "player/player_control.h"
#include "progress/level_controller.h"
#include "progress/task_controller.h"
#include "questions/answer_manager.h"
#include "support/round_world.h"

namespace calcora {
namespace {

using round_test::RoundWorld;

// One round ready to answer in. Mode 2, the arena, plays in its own scene and the other modes
// share one. Difficulty and stage are fixed, so tests differ only in the mode, the seed and what
// they set afterwards.
struct Round {
    explicit Round(int mode, uint64_t seed = 9) : round(seed) {
        round.Play({.mode = mode, .difficulty = 0, .stage = 3},
                   mode == 2 ? "GameScene2" : "GameScene");
        round.timer().StartTimer();
    }
    AnswerManager& answers() { return round.answers(); }
    PointSystem& score() { return *PointSystem::instance(*round.world); }
    Prefs& prefs() { return round.world->prefs(); }
    RoundWorld round;
};

// Answers are compared as text, so 12.0 does not match 12 and 6/8 does not match 3/4. A right
// answer adds 100. A wrong one takes 100 from a score above zero, so 50 becomes -50, while a score
// at or below zero ends at 0, so -10 becomes 0. With nothing picked the score and the question
// stay.
TEST(CheckAnswer, ComparesTextsAndScores) {
    const struct {
        int mode;
        const char* expected;
        const char* picked;
        int scoreBefore;
        int scoreAfter;
        bool correct;
    } cases[] = {
        {1, "12", "12", 0, 100, true},       {1, "12", "12.0", 0, 0, false},
        {1, "12", "13", 50, -50, false},     {1, "12", "13", -10, 0, false},
        {1, "12", "13", 300, 200, false},    {1, "3/4", "3/4", -20, 80, true},
        {1, "3/4", "6/8", 100, 0, false},    {1, "0.25", "0.250", 100, 0, false},
        {3, "7:30", "7:30", 200, 300, true}, {1, "12", "", 100, 100, false},
        {1, "", "", 100, 100, false},  // no question and nothing picked: no answer
    };
    for (const auto& c : cases) {
        Round r(c.mode);
        r.score().SetScore(c.scoreBefore);
        r.prefs().SetInt(keys::k3Score, 500);
        const float timeBefore = r.round.timer().fLevelStartTime;
        const std::string questionBefore = r.round.questions().sCurrentQns;
        const int queuedBefore = r.round.questions().QuestionLeft();
        // Replaces the dealt answer, so the case does not depend on which question the seed
        // brought up.
        r.answers().fCurrentQuestionAnswer = c.expected;
        if (*c.picked) r.answers().SetAnswer(c.picked);

        r.answers().CheckAnswer();

        const std::string what = std::string(c.expected) + " / " + c.picked;
        EXPECT_EQ(r.score().GetScore(), c.scoreAfter) << what;
        // A right answer is worth 7 more on the timer; a wrong or missing one leaves it alone.
        EXPECT_FLOAT_EQ(r.round.timer().fLevelStartTime, timeBefore + (c.correct ? 7.0f : 0.0f))
            << what;
        EXPECT_EQ(r.round.questions().QuestionLeft(), queuedBefore - (c.correct ? 1 : 0)) << what;
        // The reward reaches the stored score in mode 3, taking 500 to 600; right answers in mode
        // 1 leave it at 500.
        EXPECT_EQ(r.prefs().GetInt(keys::k3Score), c.correct && c.mode == 3 ? 600 : 500) << what;
        // A right answer moves on to the next question: the slot empties, Answer() follows the new
        // question and exactly one cube shows it. Otherwise the same question stays up.
        if (c.correct) {
            EXPECT_EQ(r.answers().fSelectedAnswer, "") << what;
            EXPECT_EQ(r.answers().go_Answer->text, "") << what;
            EXPECT_EQ(r.answers().Answer(), r.round.questions().sCurrentAns) << what;
            EXPECT_EQ(r.round.CubesShowingAnswer().size(), 1u) << what;
        } else {
            EXPECT_EQ(r.round.questions().sCurrentQns, questionBefore) << what;
        }
    }
}

// The setting doubles as the expected count: a wrong answer vibrates once with 1 and not at all
// with 0.
TEST(CheckAnswer, AWrongAnswerVibratesOnlyWhenAllowed) {
    for (int vibration : {0, 1}) {
        Round r(1);
        r.prefs().SetInt(keys::kVibration, vibration);
        r.answers().SetAnswer("wrong");
        r.answers().CheckAnswer();
        EXPECT_EQ(r.round.world->device().vibrationCount(), vibration);

        // A wrong answer keeps its question, so Answer() still fits it; answering right must leave
        // the count unchanged.
        r.answers().SetAnswer(r.answers().Answer());
        r.answers().CheckAnswer();
        EXPECT_EQ(r.round.world->device().vibrationCount(), vibration);
    }
}

// The S key gives the usual 100 points and the next question but no extra time; in mode 3 the
// points also reach the stored score.
TEST(CheckAnswer, DeveloperKeyCountsAsCorrectWithoutTime) {
    for (int mode : {1, 3}) {
        Round r(mode);
        r.score().SetScore(0);
        r.prefs().SetInt(keys::k3Score, 0);
        r.round.world->input().developerKeys = true;
        const float timeBefore = r.round.timer().fLevelStartTime;
        const int queuedBefore = r.round.questions().QuestionLeft();
        r.round.world->input().PressKey(Key::S);
        // The key press is taken up during a frame; a length of zero keeps elapsed time out of the
        // timer comparison.
        r.round.Frame(0.0f);
        EXPECT_EQ(r.score().GetScore(), 100);
        EXPECT_EQ(r.round.timer().fLevelStartTime, timeBefore);
        EXPECT_EQ(r.round.questions().QuestionLeft(), queuedBefore - 1);
        EXPECT_EQ(r.prefs().GetInt(keys::k3Score), mode == 3 ? 100 : 0);
        EXPECT_EQ(r.round.CubesShowingAnswer().size(), 1u);
    }
}

// Measures the experience for one plain right answer, then expects twice that with BonusReward
// set, so the test does not depend on the amount itself.
TEST(CheckAnswer, BonusRewardGivesExperienceTwice) {
    Round r(1);
    {
        World::BuildScope scope(*r.round.world);
        r.round.world->CreateObject("LevelController")->AddComponent<LevelController>();
    }
    r.round.Frame();
    Prefs& prefs = r.prefs();
    const float start = prefs.GetFloat(keys::kExperience);
    r.answers().SetAnswer(r.answers().Answer());
    r.answers().CheckAnswer();
    const float once = prefs.GetFloat(keys::kExperience) - start;
    // A gain of zero would let the doubled comparison below pass without proving anything.
    ASSERT_GT(once, 0.0f);

    r.answers().BonusReward = true;
    const float before = prefs.GetFloat(keys::kExperience);
    r.answers().SetAnswer(r.answers().Answer());
    r.answers().CheckAnswer();
    EXPECT_FLOAT_EQ(prefs.GetFloat(keys::kExperience) - before, 2.0f * once);
}

// Progress is kept in a pref whose key is the task's own text. Two right answers bring the
// matching task to 2, and tasks of another kind stay at 0.
TEST(CheckAnswer, CountsTheDailyTaskOfItsKindOnly) {
    const struct {
        const char* task;
        bool counted;
    } cases[] = {{"Answer 10 Questions Correct", true},
                 {"Answer 10 Questions in Arena", false},
                 {"Use 10 Powerups", false}};
    for (const auto& c : cases) {
        Round r(1);
        r.prefs().SetString(keys::kCurrentTask3, c.task);
        {
            World::BuildScope scope(*r.round.world);
            r.round.world->CreateObject("Tasks")->AddComponent<TaskController>();
        }
        r.round.Frame();
        for (int i = 0; i < 2; ++i) {
            // Answer() is read anew each time because a right answer brings a new question.
            r.answers().SetAnswer(r.answers().Answer());
            r.answers().CheckAnswer();
        }
        EXPECT_EQ(r.prefs().GetFloat(c.task), c.counted ? 2.0f : 0.0f) << c.task;
    }
}

// Fills the arena slots as the three pick-ups would.
void Pick(AnswerManager& answers, const char* a, const char* op, const char* b) {
    // An empty string leaves its slot untouched. The pointers are dereferenced, so none may be
    // null.
    if (*a) answers.SetMultipleAnswer(a);
    if (*op) answers.SetSymbolANswer(op);
    // Written straight into the second slot, so it lands there whatever the other two hold.
    if (*b) answers.go_Answer2->text = b;
}

// The arithmetic is on whole numbers: division drops the fraction toward zero, so 7 / 2 matches 3
// and -7 / 2 matches -3, and 4 / 0 counts as 0. Scores move as for single answers: 9 + 9 is 18,
// not 17, which takes 50 to -50, and 3 + 4 against 8 leaves 0 at 0.
TEST(CheckMultipleAnswer, ComputesTheEquationAndComparesItsText) {
    const struct {
        const char *a, *op, *b, *target;
        int scoreBefore;
        int scoreAfter;
    } cases[] = {
        {"7", "/", "2", "3", 0, 100},   {"5", "-", "9", "-4", 0, 100},
        {"6", "*", "7", "42", 10, 110}, {"9", "+", "9", "17", 50, -50},
        {"4", "/", "0", "0", 0, 100},   {"-7", "/", "2", "-3", 0, 100},
        {"4", "%", "2", "0", 0, 100},   {"3", "+", "4", "8", 0, 0},
    };
    for (const auto& c : cases) {
        Round r(2);
        r.score().SetScore(c.scoreBefore);
        r.answers().fCurrentQuestionAnswer = c.target;
        Pick(r.answers(), c.a, c.op, c.b);
        r.answers().CheckMultipleAnswer();
        const std::string what = std::string(c.a) + c.op + c.b + "=" + c.target;
        EXPECT_EQ(r.score().GetScore(), c.scoreAfter) << what;
        // Either way the slots empty and a new board with a new target is dealt.
        EXPECT_EQ(r.answers().go_Answer->text, "") << what;
        EXPECT_EQ(r.answers().go_Answer2->text, "") << what;
        EXPECT_EQ(r.answers().go_SymbolAnswer->text, "") << what;
        EXPECT_EQ(r.round.questions().GO_Question->text,
                  "____  __  ____  =  " + r.answers().Answer());
        EXPECT_EQ(r.round.world->device().vibrationCount(), 0);
    }
}

// The line shows four underscores for a missing number and one for a missing operator. The score
// of 40 would become 140 or -60 if the equation were checked.
TEST(CheckMultipleAnswer, AnEmptySlotShowsThePlaceholderAndChecksNothing) {
    const struct {
        const char *a, *op, *b;
        const char* line;
    } cases[] = {
        {"7", "", "2", "7 _ 2 = 3"},
        {"7", "/", "", "7 / ____ = 3"},
        {"", "", "", "____ _ ____ = 3"},
    };
    for (const auto& c : cases) {
        Round r(2);
        r.score().SetScore(40);
        r.answers().fCurrentQuestionAnswer = "3";
        Pick(r.answers(), c.a, c.op, c.b);
        r.answers().CheckMultipleAnswer();
        EXPECT_EQ(r.round.questions().GO_Question->text, c.line);
        EXPECT_EQ(r.score().GetScore(), 40);
        EXPECT_EQ(r.answers().Answer(), "3");
    }
}

// Covers a decimal, a symbol, a value beyond 32 bits and a fraction, the last in the second slot.
// One line is logged even when both numbers fail, and the score and target stay.
TEST(CheckMultipleAnswer, ANumberThatIsNotWholeIsLoggedAndNotChecked) {
    const struct {
        const char *a, *b;
    } cases[] = {{"1.5", "2"}, {"?", "2"}, {"99999999999", "99999999999"}, {"7", "3/4"}};
    for (const auto& c : cases) {
        Round r(2);
        r.score().SetScore(40);
        r.answers().fCurrentQuestionAnswer = "3";
        Pick(r.answers(), c.a, "*", c.b);
        r.answers().CheckMultipleAnswer();
        EXPECT_EQ(r.score().GetScore(), 40) << c.a;
        EXPECT_EQ(r.answers().Answer(), "3") << c.a;
        EXPECT_EQ(r.round.world->log().CountContaining("are not whole numbers"), 1) << c.a;
    }
}

// Removal undoes the picks from the last: second number, operator, first number. Filling the last
// slot does not check the equation, so 4 + 9 stays in place although it equals 13.
TEST(ArenaSlots, FillAndEmptyInPickOrderAndTheLineShowsWhatIsLeft) {
    Round r(2);
    AnswerManager& a = r.answers();
    a.fCurrentQuestionAnswer = "13";
    a.SetMultipleAnswer("4");
    a.SetSymbolANswer("+");
    a.SetMultipleAnswer("9");
    EXPECT_EQ(a.go_Answer->text, "4");
    EXPECT_EQ(a.go_SymbolAnswer->text, "+");
    EXPECT_EQ(a.go_Answer2->text, "9");
    const Text& line = *r.round.questions().GO_Question;
    a.RemoveMultipleAnswer();
    EXPECT_EQ(a.go_Answer2->text, "");
    EXPECT_EQ(line.text, "4 + ____ = 13");
    a.RemoveMultipleAnswer();
    EXPECT_EQ(a.go_SymbolAnswer->text, "");
    EXPECT_EQ(line.text, "4 _ ____ = 13");
    a.RemoveMultipleAnswer();
    EXPECT_EQ(a.go_Answer->text, "");
    EXPECT_EQ(line.text, "____  __  ____  =  13");  // the question as dealt
}

// The score may pass below zero, 5 - 10 = -5, and a number already picked is dropped from its
// slot.
TEST(ArenaSkip, CostsTenPointsAndDealsANewBoard) {
    Round r(2);
    r.score().SetScore(5);
    r.answers().SetMultipleAnswer("4");
    r.answers().SkipQuestion();
    EXPECT_EQ(r.score().GetScore(), -5);
    EXPECT_EQ(r.answers().go_Answer->text, "");
}

// What a new arena board holds: each operator once, a target from 0 to 49, and positive
// numbers on every other cell; cells already used keep their mark.
TEST(ChangeMultiAnswer, DealsOperatorsTargetAndNumbers) {
    Round r(2);
    std::vector<CubeNode*> cubes = GroundCubes(*r.round.world);
    ASSERT_EQ(cubes.size(), 25u);
    // Marks one cell as used before the first deal; all 20 deals must leave it alone.
    cubes[0]->setNumber("!");
    for (int deal = 0; deal < 20; ++deal) {
        r.answers().ChangeMultiAnswer();
        const int target = std::stoi(r.answers().Answer());
        EXPECT_GE(target, 0);
        EXPECT_LE(target, 49);
        // A multiset keeps duplicates, so an operator dealt twice fails the comparison; a set
        // would hide it.
        std::multiset<std::string> operators;
        for (CubeNode* cube : cubes) {
            const std::string& n = cube->nNumber;
            if (cube == cubes[0]) {
                EXPECT_EQ(n, "!");
            } else if (n == "+" || n == "-" || n == "*" || n == "/") {
                operators.insert(n);
                EXPECT_EQ(cube->backupNumber, n);
            } else {
                EXPECT_GE(std::stoi(n), 1) << n;
                // The upper bound moves with the target: a target of 0 allows 1 to 9, one of 49
                // allows up to 58.
                EXPECT_LE(std::stoi(n), target + 9) << n;
                EXPECT_EQ(cube->backupNumber, n);
            }
        }
        EXPECT_EQ(operators, (std::multiset<std::string>{"*", "+", "-", "/"}));
    }
}

TEST(ReSpawn, PutsThePlayerOnAFreeCellOfTheBoard) {
    for (int mode : {1, 2}) {
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " seed " + std::to_string(seed));
            Round r(mode, seed);
            GameObject* player = r.round.world->FindWithTag("Player");
            ASSERT_NE(player, nullptr);
            r.answers().ReSpawn();
            const glm::vec3 at = player->transform().position();
            const auto& cells = GridManager::instance(*r.round.world)->GridArray;
            // Turns the position into grid indices, x first and z second, one unit a cell: x 2 and
            // z 3 read GridArray[2][3]. Rounding absorbs small float errors, where a plain cast
            // would turn 1.9999 into 1.
            GameObject* cell = cells[static_cast<size_t>(std::lround(at.x))]
                                    [static_cast<size_t>(std::lround(at.z))]
                                        .get();
            ASSERT_NE(cell, nullptr);
            const CubeNode* cube = cell->GetComponent<CubeNode>();
            EXPECT_TRUE(cell->activeInHierarchy());
            // The story board's free cells are its plain floor; the arena's are its cubes but
            // the one whose number stands in the equation.
            if (mode == 1) {
                EXPECT_EQ(cube->type, BlockType::empty);
            } else {
                EXPECT_NE(cube->nNumber, "!");
            }
        }
    }
}

}  // namespace
}  // namespace calcora
