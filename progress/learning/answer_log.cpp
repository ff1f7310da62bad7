/*
 * Holds, for each World, what is on show and the book that checked answers go into. QuestionShown
 * and EquationShown overwrite the time, pattern and skills; Answered joins them with the round's
 * place from the prefs and adds a record that waits in memory; Commit writes the waiting records
 * and then folds old days. A show call has to come before its answer, because the answer is filed
 * under whatever was shown last.
 */
#include "progress/learning/answer_log.h"

#include <algorithm>

#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "flow/timer_script.h"
#include "platform/world.h"
#include "progress/world_state.h"
#include "questions/question_source.h"
#include "questions/ratio_question.h"

namespace calcora {

AnswerLog& AnswerLog::Of(World& world) {
    return WorldState<AnswerLog>::Of(world);
}

int64_t AnswerLog::Today(World& world) {
    return DayNumber(world.clock().Now().ToUnixSeconds());
}

AnswerBook& AnswerLog::Book(World& world) {
    AnswerLog& log = Of(world);
    if (!log.book_) {
        // An empty data folder must pass through as an empty path, which keeps the book in memory;
        // joined with the file name it would become a relative path to a real file.
        const auto& dir = world.dataDir();
        log.book_ = std::make_unique<AnswerBook>(dir.empty() ? dir : dir / kFileName, world.log(),
                                                 Today(world));
    }
    return *log.book_;
}

void AnswerLog::QuestionShown(World& world, const RatioQuestion& question) {
    AnswerLog& log = Of(world);
    log.shownAt_ = world.time().time;
    log.group_ = question.nPatternGroup;
    log.pattern_ = question.nPatternIndex;
    // Cleared first, so that a question whose pattern is not found below is recorded without
    // skills instead of with those of the question before.
    log.skills_ = 0;
    // Opened as the round's questions show, not at the first answer.
    Book(world);
    const QuestionSource* source = QuestionSource::Instance(world);
    const std::vector<Question>* group = source ? source->Group(log.group_) : nullptr;
    if (group && log.pattern_ >= 0 && static_cast<size_t>(log.pattern_) < group->size()) {
        log.skills_ =
            SkillsOfPattern((*group)[static_cast<size_t>(log.pattern_)], question.GetAnswer());
    }
}

void AnswerLog::EquationShown(World& world) {
    AnswerLog& log = Of(world);
    log.shownAt_ = world.time().time;
    log.group_ = -1;
    log.pattern_ = -1;
    log.skills_ = 0;
}

void AnswerLog::Answered(World& world, const std::string& given, bool right,
                         SkillSet equationSkills) {
    AnswerLog& log = Of(world);
    const double now = world.time().time;
    // The first question shows before the count-down: its time runs from the start of the clock.
    double from = log.shownAt_;
    if (const TimerScript* timer = TimerScript::instance(world); timer && timer->bIsTimerStarted) {
        // Shown at 10.0, clock started at 13.0, answered at 15.5: 2.5 seconds. A later question
        // shows after the start, so its own time wins.
        from = std::max(from, static_cast<double>(timer->fStartTime));
    }
    const Prefs& prefs = world.prefs();
    AnswerRecord record;
    record.moment = world.clock().UtcNow().ToUnixSeconds();
    record.day = Today(world);
    record.mode = static_cast<int>(ReadRoundMode(prefs));
    record.chapter = prefs.GetInt(keys::kDifficulty);
    record.stage = prefs.GetInt(keys::kLevelToLoad);
    record.patternGroup = log.group_;
    record.patternIndex = log.pattern_;
    record.skills = log.skills_ | equationSkills;
    record.given = given;
    record.right = right;
    record.seconds = static_cast<float>(std::max(0.0, now - from));
    Book(world).Add(std::move(record));
}

bool AnswerLog::Commit(World& world) {
    AnswerBook& book = Book(world);
    const bool committed = book.Commit();
    // The first kept day is today - 89, so today and the 89 days before it stay single records.
    // The fold runs even after a failed commit and does not change the result returned.
    book.Fold(Today(world) - AnswerBook::kKeptDays + 1);
    return committed;
}

}  // namespace calcora
