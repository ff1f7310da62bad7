/*
 * Runs a question file through QuestionSource, the same code that builds and draws questions in a
 * round, and gathers what goes wrong into a report. Run loads the text with a captured log, turns
 * the loader's messages into problems, then hands the loaded patterns to PatternProblem, which
 * generates samples and tests their answers. Both steps share the log, whose last line serves as
 * the reason for a failure.
 */
#include "questions/question_file_check.h"

#include <algorithm>
#include <optional>

#include "platform/log.h"
#include "platform/random.h"
#include "questions/constant.h"
#include "questions/cube_answer_check.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"

namespace calcora {
namespace {

// The loader and the generator log their error right before they give up, so directly after a
// failure the newest line holds its reason.
std::string LastLogLine(const Log& log) {
    return log.captured().empty() ? std::string("no reason logged") : log.captured().back().text;
}

// The first fault of one pattern; one line per pattern keeps the report readable.
std::optional<std::string> PatternProblem(const Question& pattern, int samples,
                                          const DrawContext& draw) {
    const std::string text = pattern.GetQuestionTemplate();
    const auto marks = std::count(text.begin(), text.end(), Constant::HASH.front());
    // SubStringValues fills one mark per value and leaves the rest, so three marks with two values
    // would show a "#" to the player without any generation error.
    if (static_cast<size_t>(marks) > pattern.GetValues().size())
        return "has more \"#\" marks than values";
    for (int i = 0; i < samples; ++i) {
        const auto question = QuestionSource::GenerateQuestionAnswer(pattern, draw);
        if (!question) return "fails to generate: " + LastLogLine(draw.log);
        if (auto problem = CubeAnswerCheck::Problem(question->GetAnswer()))
            return *problem + " (from \"" + question->GetQuestion() + "\")";
    }
    return std::nullopt;
}

}  // namespace

QuestionFileReport QuestionFileCheck::Run(std::string_view text, int samples, uint64_t seed) {
    QuestionFileReport report;
    Log log;
    log.SetEchoToStderr(false);
    log.SetCapture(true);

    QuestionLines lines;
    QuestionsFile::ReadQuestionLines(text, lines);
    QuestionSource source;
    // A failed load keeps the groups completed before the bad line, and the checks below still go
    // over them.
    if (!source.CreateQuestionsAndSplitDifficulty(lines, log))
        report.problems.push_back("the file does not load: " + LastLogLine(log));
    // The game leaves such patterns out when it loads the file; the report names them.
    for (const LogLine& line : log.captured()) {
        // This text must match the message in CreateQuestionsAndSplitDifficulty, or skipped
        // patterns vanish from the report.
        if (line.text.find("skipped the pattern") != std::string::npos)
            report.problems.push_back(line.text);
    }

    Random random(seed);
    const DrawContext draw{random, log, ""};
    const auto& names = source.DifficultyLevel();
    for (size_t index = 0; index < names.size(); ++index) {
        const std::vector<Question>& patterns = *source.Group(static_cast<int>(index));
        const std::string where = "group " + std::to_string(index) + " \"" + names[index] + "\"";
        report.groups.push_back({names[index], static_cast<int>(patterns.size())});
        if (static_cast<int>(patterns.size()) < kMinPatterns)
            report.problems.push_back(where + " has " + std::to_string(patterns.size()) +
                                      " patterns, fewer than " + std::to_string(kMinPatterns));
        for (size_t p = 0; p < patterns.size(); ++p) {
            // The number counts kept patterns from 1, so a skipped pattern shifts those after it.
            if (auto problem = PatternProblem(patterns[p], samples, draw))
                report.problems.push_back(where + " pattern " + std::to_string(p + 1) + " \"" +
                                          patterns[p].GetQuestionTemplate() + "\": " + *problem);
        }
    }
    if (static_cast<int>(names.size()) < kMinGroups)
        report.problems.push_back("the file has " + std::to_string(names.size()) +
                                  " groups, fewer than " + std::to_string(kMinGroups));
    return report;
}

}  // namespace calcora
