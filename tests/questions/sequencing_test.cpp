// The order of a stage's questions: drawing them, moving on after correct answers, skipping,
// and the end of the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "board/grid_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/timer_script.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"

namespace calcora {
namespace {

// Thirteen patterns whose text names their answer: "Question 7" expects 7.
std::string NumberedQuestionFile() {
    // One expression serves all the patterns: the answer is the single value of the question line.
    std::string file = "Easy\n@_#1\n";
    for (int k = 1; k <= 13; ++k) {
        // Gives lines such as "Question 7_7". The text has no "#", so its number is fixed, and the
        // field after "_" becomes the answer.
        file += "Question " + std::to_string(k) + "_" + std::to_string(k) + "\n";
    }
    return file;
}

// The defaults describe a playable round, and a test names just what it changes. Designated
// initializers must follow the order of these fields.
struct SequenceSetup {
    int mode = 1;
    int questions = 6;
    int difficulty = 0;
    bool arenaGrid = false;
    bool source = true;
};

// A round scene's question side only: file, source, sequencer, answers, timer and score.
class SequenceWorld {
  public:
    // Resources and preferences are filled in before any component exists, so they are in place
    // when Start() runs the first tick. The build scope lasts until the constructor ends and so
    // covers all the objects created here.
    explicit SequenceWorld(const SequenceSetup& setup, uint64_t seed = 7) : world(Options(seed)) {
        world.resources().RegisterText("QuestionsFile", NumberedQuestionFile());
        Prefs& prefs = world.prefs();
        prefs.SetInt(keys::kMode, setup.mode);
        prefs.SetInt(keys::kNumOfQuestion, setup.questions);
        prefs.SetInt(keys::kDifficulty, setup.difficulty);
        World::BuildScope scope(world);
        // Leaves out the loader together with the source, which gives a sequencer that has nowhere
        // to draw from.
        if (setup.source) {
            world.CreateObject("QuestionsFile")->AddComponent<QuestionsFile>();
            world.CreateObject("QuestionSource")->AddComponent<QuestionSource>();
        }
        if (setup.arenaGrid) {
            world.CreateObject("GridManager")->AddComponent<GridManager>()->isOtherGameModel = true;
        }
        GameObject* label = world.CreateObject("Question");
        text = label->AddComponent<Text>();
        questions = world.CreateObject("QuestionManager")->AddComponent<QuestionManager>();
        // The sequencer writes the question to this label, and the tests read it back through the
        // same pointer.
        questions->GO_Question = text;
        answers = world.CreateObject("AnswerPanel")->AddComponent<AnswerManager>();
        timer = world.CreateObject("Timer")->AddComponent<TimerScript>();
        world.CreateObject("PointSystem")->AddComponent<PointSystem>();
        GameObject* ranks = world.CreateObject("Achievements");
        achievements = ranks->AddComponent<AchievementController>();
        for (const char* name : {"Novice", "Apprentice", "Adept", "Expert", "Master"}) {
            Achievement rank;
            rank.name = name;
            // Far above the single count the tests expect, so no rank gets near its goal.
            rank.requiredValue = 50;
            achievements->achievements.push_back(rank);
        }
    }

    // Static, because it is called to initialise the world before the object is complete.
    static WorldOptions Options(uint64_t seed) {
        WorldOptions options;
        options.seed = seed;
        options.logToStderr = false;
        options.captureLog = true;
        return options;
    }

    // Scene start, then the count-down ends.
    void Start() {
        // A tick of zero length starts the components without using up any time. No later tick
        // follows in these tests, so the five seconds cannot run out and a stopped timer means
        // that the stage has ended.
        world.Tick(0.0f);
        timer->SetTimer(5.0f);
        timer->StartTimer();
    }

    // Meaningful after Start(): before that the timer is not running either.
    bool StageEnded() const { return !timer->bIsTimerStarted; }
    int Rank(const char* name) const {
        for (const Achievement& a : achievements->achievements) {
            if (a.name == name) return a.currentValue;
        }
        // No rank of that name; -1 cannot be mistaken for a count.
        return -1;
    }

    // Owns the objects whose components the pointers below refer to, so they are valid as long as
    // this member lives.
    World world;
    Text* text = nullptr;
    QuestionManager* questions = nullptr;
    AnswerManager* answers = nullptr;
    TimerScript* timer = nullptr;
    AchievementController* achievements = nullptr;
};

TEST(Sequencing, StartShowsTheFirstOfARandomOrder) {
    for (int n : {1, 2, 6, 13}) {
        SequenceWorld round({.questions = n});
        round.Start();
        QuestionManager& q = *round.questions;
        EXPECT_EQ(q.nNumOfQuestionOnBoard, n);
        EXPECT_EQ(q.numOfRatioQNS, n);
        EXPECT_EQ(q.totalNumofQns, n);
        // Position 0 is on show and no longer queued.
        EXPECT_EQ(q.QuestionLeft(), n - 1);
        // Sorts a copy, because the real order is still needed below to find the first question.
        std::vector<int> order = q.SelectedQns;
        std::sort(order.begin(), order.end());
        std::vector<int> all(static_cast<size_t>(n));
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(order, all) << n;
        ASSERT_EQ(q.RatioQNS.size(), static_cast<size_t>(n));
        // Two steps: SelectedQns turns a position in the stage into an index, and RatioQNS holds
        // the question at that index.
        const RatioQuestion& first = q.RatioQNS[static_cast<size_t>(q.SelectedQns[0])];
        EXPECT_EQ(round.text->text, first.GetQuestion());
        EXPECT_EQ(q.sCurrentQns, first.GetQuestion());
        EXPECT_EQ(round.answers->Answer(), first.GetAnswer());
        // The numbered file ties text and answer together, so this fails if the label and the
        // answer panel come from different questions.
        EXPECT_EQ(round.text->text, "Question " + round.answers->Answer());
    }
}

// The stage clears when a correct answer finds fewer than three positions queued: n - 2
// answers, and a single one for three questions or fewer.
TEST(Sequencing, CorrectAnswersNeededToClearAStage) {
    // With six questions five are queued at the start. Three correct answers bring that down to
    // two, and the fourth finds fewer than three and clears the stage. With three questions two
    // are queued from the start, so the first answer clears it.
    const struct {
        int questions;
        int answersToClear;
    } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 4}, {8, 6}, {13, 11}};
    for (const auto& c : cases) {
        SequenceWorld round({.mode = 1, .questions = c.questions});
        round.Start();
        std::vector<std::string> shown = {round.text->text};
        int answered = 0;
        // The limit of 50 turns a stage that does not end into a failed expectation and not an
        // endless loop.
        while (!round.StageEnded() && answered < 50) {
            round.questions->NextQuestion();
            ++answered;
            // Recorded only while the stage runs, since the answer that ends it brings no new
            // question and the old text would look like a repeat.
            if (!round.StageEnded()) shown.push_back(round.text->text);
        }
        EXPECT_EQ(answered, c.answersToClear) << c.questions;
        // Within one stage no question comes twice.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << c.questions;
        EXPECT_TRUE(
            round.world.log().Contains("HUDButtonScript not present: skipped stage clear screen"));
    }
}

TEST(Sequencing, SixQuestionsClearOnTheFourthCorrectAnswer) {
    SequenceWorld round({.mode = 1, .questions = 6});
    round.Start();
    for (int i = 0; i < 3; ++i) round.questions->NextQuestion();
    // Two queued questions do not end the stage by themselves; it takes another correct answer.
    EXPECT_EQ(round.questions->QuestionLeft(), 2);
    EXPECT_FALSE(round.StageEnded());
    round.questions->NextQuestion();
    EXPECT_TRUE(round.StageEnded());
}

TEST(Sequencing, ArenaQueuesNinetyNineAndKeepsTheBoardsTarget) {
    // A hundred questions from thirteen patterns have to repeat, so the queue length does not
    // depend on the size of the file.
    SequenceWorld round({.mode = 2, .questions = 100, .arenaGrid = true});
    // Set before the start as the board's own target. The sequencer still fills in sCurrentAns,
    // but must not copy it over this value as it does in the other modes tested here.
    round.answers->fCurrentQuestionAnswer = "12";
    round.Start();
    EXPECT_EQ(round.questions->QuestionLeft(), 99);
    EXPECT_EQ(round.answers->Answer(), "12");
    EXPECT_FALSE(round.questions->sCurrentAns.empty());
}

TEST(Sequencing, SkipSendsTheQuestionOnShowToTheBack) {
    SequenceWorld round({.questions = 8});
    round.Start();
    QuestionManager& q = *round.questions;
    q.NextQuestion();  // position 1 on show, 2 to 7 queued
    // A copy, since the label changes with the skip.
    const std::string skipped = round.text->text;

    q.SkipQuestion();
    EXPECT_EQ(q.CurrentIndex, 2);
    EXPECT_NE(round.text->text, skipped);
    // The answer panel has to move on with the label, or the player would be asked for the skipped
    // question's answer.
    EXPECT_EQ(round.answers->Answer(), q.sCurrentAns);
    // Position 2 has left the front of the queue and 1 has joined the back, so six are still
    // queued, as the log line below says.
    EXPECT_EQ(std::vector<int>(q.QuestionQueue.begin(), q.QuestionQueue.end()),
              (std::vector<int>{3, 4, 5, 6, 7, 1}));
    EXPECT_TRUE(round.world.log().Contains("QUESTION INDEX : 2"));
    EXPECT_TRUE(round.world.log().Contains("QUESTION Queue : 6"));

    // The skipped question returns after every question that was queued before it.
    std::vector<int> positions;
    // Stops with two left, because one more correct answer would end the stage. That is why 7 and
    // 1 are still in the queue at the end.
    while (q.QuestionLeft() >= 3) {
        q.NextQuestion();
        positions.push_back(q.CurrentIndex);
    }
    EXPECT_EQ(positions, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(std::vector<int>(q.QuestionQueue.begin(), q.QuestionQueue.end()),
              (std::vector<int>{7, 1}));
}

TEST(Sequencing, SkipWithTwoOrFewerQueuedDoesNothing) {
    // Three questions leave two queued, the largest number at which a skip is refused.
    SequenceWorld round({.questions = 3});
    round.Start();
    QuestionManager& q = *round.questions;
    const std::string before = round.text->text;
    q.SkipQuestion();
    EXPECT_EQ(q.CurrentIndex, 0);
    EXPECT_EQ(round.text->text, before);
    EXPECT_EQ(q.QuestionLeft(), 2);
    // A refused skip returns without logging, and the start writes no such line either, so the
    // count over the whole round is zero.
    EXPECT_EQ(round.world.log().CountContaining("QUESTION INDEX"), 0);
}

TEST(Sequencing, TimeAttackStageEndCountsTheRanksOnce) {
    // Four questions need two correct answers, so the second call below ends the stage.
    SequenceWorld round({.mode = 3, .questions = 4});
    round.Start();
    round.questions->NextQuestion();
    round.questions->NextQuestion();
    ASSERT_TRUE(round.StageEnded());
    EXPECT_EQ(round.world.prefs().GetString(keys::kNextLevel), "true");
    for (const char* name : {"Novice", "Apprentice", "Adept", "Expert", "Master"}) {
        // All five ranks go up together, by one for each stage and not for each answer.
        EXPECT_EQ(round.Rank(name), 1) << name;
    }

    // Answers that arrive before the next stage has loaded do not end the stage again.
    for (int i = 0; i < 5; ++i) round.questions->NextQuestion();
    EXPECT_EQ(round.Rank("Novice"), 1);
    // The scene does not exist in this world, so the attempt to load it is logged. A single line
    // means that the later answers did not try again.
    EXPECT_EQ(round.world.log().CountContaining("skipped loading GameScene"), 1);
}

TEST(Sequencing, NoQuestionsToShowIsLoggedNotFatal) {
    // The file has one group, so 0 is its only valid index. The last case has a valid index but no
    // source to ask.
    const struct {
        int difficulty;
        bool source;
    } cases[] = {{10, true}, {-1, true}, {5, true}, {0, false}};
    for (const auto& c : cases) {
        SequenceWorld round({.questions = 6, .difficulty = c.difficulty, .source = c.source});
        round.Start();
        EXPECT_TRUE(round.questions->RatioQNS.empty()) << c.difficulty;
        // The label must be empty, not showing a placeholder or an old question.
        EXPECT_EQ(round.text->text, "") << c.difficulty;
        EXPECT_GT(round.world.log().CountContaining("QuestionManager:"), 0) << c.difficulty;
        round.questions->NextQuestion();  // still safe
    }
}

TEST(Sequencing, UniqueRandomIntEndsWhenTheRangeIsUsedUp) {
    SequenceWorld round({.questions = 1});
    round.Start();
    QuestionManager& q = *round.questions;
    // Makes the whole range free again, whatever the start of the stage has already drawn.
    q.usedValues.clear();
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(q.UniqueRandomInt(3, 7));
    std::sort(drawn.begin(), drawn.end());
    // The upper bound is exclusive, so the range from 3 to 7 has four values and four draws use
    // them all.
    EXPECT_EQ(drawn, (std::vector<int>{3, 4, 5, 6}));
    // With nothing left the lower bound is returned and logged, so the search ends but the result
    // is no longer unique. An empty range such as 5 to 5 goes the same way, which makes two log
    // lines.
    EXPECT_EQ(q.UniqueRandomInt(3, 7), 3);
    EXPECT_EQ(q.UniqueRandomInt(5, 5), 5);
    EXPECT_EQ(round.world.log().CountContaining("UniqueRandomInt: no value left"), 2);
}

}  // namespace
}  // namespace calcora
