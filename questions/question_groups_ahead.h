#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "questions/question.h"
#include "questions/questions_file.h"

namespace calcora {

// A round's question source builds its groups from the question file when the round starts,
// and trying out every pattern is most of that work. A game starts building them on another
// thread as it opens, beside its other start-up work; the source takes them when its lines are
// the same, and builds its own otherwise.
struct QuestionGroups {
    std::map<std::string, std::vector<Question>> dictionary;
    std::vector<std::string> difficultyLevel;
    // What building them logged, to be logged by the world that takes them.
    std::vector<LogLine> logged;
};

// Starts building the groups of the question file at this path (none when it cannot be read).
void BuildQuestionGroupsAhead(const std::filesystem::path& file);
// The groups built ahead from exactly these lines, waiting for them if they are still being
// built; nothing when none were. Once taken they are gone.
std::optional<QuestionGroups> TakeQuestionGroupsBuiltAhead(const QuestionLines& lines);

}  // namespace calcora
