/*
 * Draws a stage's questions, keeps the order in which they appear and shows one at a time. A
 * position leads through SelectedQns, a random permutation, to a row of QuestionIndex and from
 * there to a question in RatioQNS; QuestionQueue holds the positions still waiting. Start must
 * size these lists before the init steps fill them, and the first question is shown last.
 * NextQuestion and SkipQuestion then move positions through the queue until Next ends the stage.
 */
#include "questions/question_manager.h"

#include <algorithm>
#include <string>

#include "board/grid_manager.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/stage_end.h"
#include "hud/hud_button_script.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/learning/answer_log.h"
#include "progress/learning/practice_round.h"
#include "questions/answer_manager.h"
#include "questions/number_redeal.h"
#include "questions/question_source.h"

namespace calcora {

namespace {

// Once fewer positions than this are queued, the next correct answer clears the stage.
constexpr int kQueuedToGoOn = 3;

constexpr const char* kRankAchievements[] = {"Novice", "Apprentice", "Adept", "Expert", "Master"};

}  // namespace

QuestionManager* QuestionManager::instance(World& world) {
    return world.instances().Get<QuestionManager>();
}

void QuestionManager::Awake() {
    world().instances().Set<QuestionManager>(this);
}

void QuestionManager::Start() {
    const int n = std::max(0, world().prefs().GetInt(keys::kNumOfQuestion));
    nNumOfQuestionOnBoard = numOfRatioQNS = totalNumofQns = n;
    // Rows beyond the questions actually drawn keep this default and lead to question 0.
    QuestionIndex.assign(static_cast<size_t>(n), {0, static_cast<int>(QuestionType::ratio)});
    RatioQNS.clear();
    SelectedQns.assign(static_cast<size_t>(n), 0);
    CurrentIndex = 0;
    bStageEnded = false;

    RandomSelectQnsForLevel();
    QuestionQueue.clear();
    for (int position = 1; position < n; ++position) QuestionQueue.push_back(position);
    initRatioQns();
    initializeQns();
    ShowPosition(CurrentIndex);
}

// Draws again until a value is missing from usedValues. Counting the unused values first
// guarantees that the loop can end: with 0 and 2 taken from the range 0 to 2, one is left and only
// 1 gets out. usedValues lasts across calls until RandomSelectQnsForLevel clears it.
int QuestionManager::UniqueRandomInt(int min, int max) {
    const auto unused = [&](int v) {
        return std::find(usedValues.begin(), usedValues.end(), v) == usedValues.end();
    };
    int left = 0;
    for (int v = min; v < max; ++v) left += unused(v) ? 1 : 0;
    if (left == 0) {
        world().log().Error("UniqueRandomInt: no value left from " + std::to_string(min) + " to " +
                            std::to_string(max - 1));
        return min;
    }
    int value = 0;
    do {
        value = world().random().Range(min, max);
    } while (!unused(value));
    usedValues.push_back(value);
    return value;
}

// With n as both the count and the range, the result is a permutation: n = 3 may give 2, 0, 1.
void QuestionManager::RandomSelectQnsForLevel() {
    const int n = static_cast<int>(SelectedQns.size());
    for (int i = 0; i < n; ++i) SelectedQns[static_cast<size_t>(i)] = UniqueRandomInt(0, n);
    usedValues.clear();
}

void QuestionManager::initRatioQns() {
    World& w = world();
    const int difficulty = w.prefs().GetInt(keys::kDifficulty);
    const int count = difficulty >= 0 && difficulty <= 9 ? numOfRatioQNS : 0;
    QuestionSource* source = QuestionSource::Instance(w);
    if (!source) {
        LogSkippedStep(w, "QuestionSource", "drawing the questions");
        RatioQNS.clear();
        return;
    }
    if (const auto practised = PracticeRound::Active(w)) {
        // Makes the groups ready even if the source's own Start has not run yet.
        source->BuildGroupsOnce();
        RatioQNS = DrawPracticeQuestions(*source, difficulty, *practised, count,
                                         {w.random(), w.log(), w.scenes().GetActiveScene().name});
        return;
    }
    RatioQNS = source->GetRandomQuestion(difficulty, count);
}

void QuestionManager::initializeQns() {
    const size_t rows = std::min(RatioQNS.size(), QuestionIndex.size());
    for (size_t i = 0; i < rows; ++i) {
        QuestionIndex[i] = {static_cast<int>(i), static_cast<int>(QuestionType::ratio)};
    }
}

void QuestionManager::ShowPosition(int position) {
    if (position < 0 || position >= static_cast<int>(SelectedQns.size())) {
        world().log().Error("QuestionManager: no question at position " + std::to_string(position));
        return;
    }
    const std::array<int, 2>& row = QuestionIndex[static_cast<size_t>(SelectedQns[position])];
    CurrentQuestion(row[0], static_cast<QuestionType>(row[1]));
}

void QuestionManager::CurrentQuestion(int _QuestionIndex, QuestionType type) {
    if (type != QuestionType::ratio) return;
    World& w = world();
    if (_QuestionIndex < 0 || _QuestionIndex >= static_cast<int>(RatioQNS.size())) {
        w.log().Error("QuestionManager: no question " + std::to_string(_QuestionIndex) +
                      " to show");
        return;
    }
    const RatioQuestion& question = RatioQNS[static_cast<size_t>(_QuestionIndex)];
    sCurrentAns = question.GetAnswer();
    // The arena's answers are the targets of its equations, which come from the board.
    const GridManager* grid = GridManager::instance(w);
    // Outside the arena the answer also goes to the AnswerManager, whose copy ChangeAnswer prefers
    // as the text to deal.
    if (!grid || !grid->isOtherGameModel) {
        if (AnswerManager* answers = AnswerManager::instance(w)) {
            answers->fCurrentQuestionAnswer = sCurrentAns;
        }
        AnswerLog::QuestionShown(w, question);
    }
    sCurrentQns = question.GetQuestion();
    SetQuestionText(sCurrentQns);
}

// The stage ends with two positions still queued. With 42 questions, 41 wait behind the first; 39
// correct answers bring that to 2 and the 40th ends the stage, so 42 - 2 = 40.
int QuestionManager::QuestionsToAnswer() const {
    return std::max(0, totalNumofQns - (kQueuedToGoOn - 1));
}

// 42 - 41 = 1 for the first question and 42 - 2 = 40 for the last; the lower bound turns the 0 of
// an empty stage into 1.
int QuestionManager::QuestionNumber() const {
    return std::clamp(totalNumofQns - QuestionLeft(), 1, std::max(1, QuestionsToAnswer()));
}

void QuestionManager::SetQuestionText(const std::string& _text) {
    if (Text* text = GO_Question.get()) text->text = _text;
}

void QuestionManager::NextQuestion() {
    if (QuestionLeft() < kQueuedToGoOn) {
        Next();
        return;
    }
    CurrentIndex = QuestionQueue.front();
    QuestionQueue.pop_front();
    ShowPosition(CurrentIndex);
}

// The push and the pop leave the queue length alone: 0 on show with 1, 2, 3 waiting becomes 1 on
// show with 2, 3, 0 waiting. With fewer than three queued nothing happens.
void QuestionManager::SkipQuestion() {
    if (QuestionLeft() < kQueuedToGoOn) return;
    QuestionQueue.push_back(CurrentIndex);
    CurrentIndex = QuestionQueue.front();
    QuestionQueue.pop_front();
    ShowPosition(CurrentIndex);
    Log& log = world().log();
    if (HUDButtonScript* hud = RoundHud(world(), "new question flash")) hud->NewQuestion();
    log.Info("QUESTION INDEX : " + std::to_string(CurrentIndex));
    log.Info("QUESTION Queue : " + std::to_string(QuestionQueue.size()));
    // ShowPosition has set the new answer by now; dealt earlier, the cubes would carry the old
    // one.
    ChangeAnswer();
}

void QuestionManager::ChangeAnswer() {
    World& w = world();
    const AnswerManager* answers = AnswerManager::instance(w);
    RedealNumberCubes(w, answers ? answers->fCurrentQuestionAnswer : sCurrentAns,
                      RedealVariant::QuestionManager);
}

void QuestionManager::Next() {
    // A correct answer that arrives while the stage is already over (before the next scene has
    // loaded) must not end it again: the run would pick another stage and count the
    // achievements twice.
    if (bStageEnded) return;
    // Set before EndStage, so a call made from within it returns as well.
    bStageEnded = true;
    World& w = world();
    EndStage(w);
    if (ReadRoundMode(w.prefs()) == RoundMode::TimeAttack) {
        for (const char* name : kRankAchievements) AchievementController::Advance(w, name, 1);
    }
}

}  // namespace calcora
