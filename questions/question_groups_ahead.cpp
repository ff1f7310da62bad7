/*
 * Builds the question groups on a second thread and parks the result in one mutex-guarded slot.
 * BuildQuestionGroupsAhead reads and splits the file on the caller's thread before starting the
 * task; TakeQuestionGroupsBuiltAhead empties the slot, then waits for the result outside the lock.
 */
#include "questions/question_groups_ahead.h"

#include <future>
#include <mutex>

#include "platform/data_file.h"
#include "questions/question_source.h"

namespace calcora {

namespace {

// Far above the shipped file; a file larger than this is left to the round to read.
constexpr size_t kMaxFileBytes = 4 << 20;

struct Ahead {
    QuestionLines lines;
    std::future<QuestionGroups> groups;
};
std::mutex aheadLock;
std::optional<Ahead> ahead;

QuestionGroups Build(const QuestionLines& lines) {
    QuestionSource source;
    Log log;
    log.SetEchoToStderr(false);
    log.SetCapture(true);
    source.CreateQuestionsAndSplitDifficulty(lines, log);
    return {source.Dictionary(), source.DifficultyLevel(), log.captured()};
}

}  // namespace

void BuildQuestionGroupsAhead(const std::filesystem::path& file) {
    const FileRead read = ReadRegularFile(file, kMaxFileBytes);
    if (read.status != FileRead::Status::Read) return;
    QuestionLines lines;
    QuestionsFile::ReadQuestionLines(read.bytes, lines);
    const std::lock_guard hold(aheadLock);
    // The task captures its own copy, as the next statement moves lines into the slot.
    auto groups = std::async(std::launch::async, [lines] { return Build(lines); });
    ahead = Ahead{std::move(lines), std::move(groups)};
}

std::optional<QuestionGroups> TakeQuestionGroupsBuiltAhead(const QuestionLines& lines) {
    std::optional<Ahead> taken;
    {
        const std::lock_guard hold(aheadLock);
        taken.swap(ahead);
    }
    // A mismatch drops the build, yet destroying a std::async future still waits for its task.
    if (!taken || taken->lines != lines) return std::nullopt;
    return taken->groups.get();
}

}  // namespace calcora
