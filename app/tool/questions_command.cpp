/*
 * Checks a question file or draws sample questions from it. Both commands read the whole file into
 * memory through ReadFile. Check passes the text to QuestionFileCheck and prints its report, while
 * Sample splits it into lines, builds a QuestionSource from them and then draws. Either one
 * returns 1 when the file cannot be read or the result falls short.
 */
#include "app/tool/questions_command.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/tool/round_options.h"
#include "platform/log.h"
#include "platform/random.h"
#include "questions/question_file_check.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"

namespace calcora::tool {
namespace {

// One object serves both subcommands: samples belongs to check, difficulty and count belong to
// sample, and file and seed are used by both.
struct QuestionsOptions {
    std::string file;
    int samples = 500;
    uint64_t seed = 1;
    int difficulty = 0;
    int count = 1;
};

// The game finds its text resources as "name" or "name.txt"; the tool takes either.
std::optional<std::string> ReadFile(const std::string& path) {
    // The name as given comes first, so "sums" opens a file of that name if there is one and
    // "sums.txt" otherwise.
    for (const std::filesystem::path candidate : {path, path + ".txt"}) {
        std::ifstream in(candidate, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        // The text is taken over as raw bytes, line endings included; splitting it into lines is
        // left to the caller.
        text << in.rdbuf();
        return text.str();
    }
    std::cerr << "error: cannot read " << path << "\n";
    return std::nullopt;
}

int Check(const QuestionsOptions& options) {
    const auto text = ReadFile(options.file);
    if (!text) return 1;
    // The seed is passed on and printed again with the verdict, so a failed check can be repeated
    // with the same numbers.
    const QuestionFileReport report = QuestionFileCheck::Run(*text, options.samples, options.seed);
    for (const QuestionGroupReport& group : report.groups)
        std::cout << "group \"" << group.name << "\": " << group.patterns << " patterns\n";
    for (const std::string& problem : report.problems) std::cout << "problem: " << problem << "\n";
    std::cout << (report.ok() ? "ok" : "FAILED") << " (" << options.samples
              << " samples per pattern, seed " << options.seed << ")\n";
    // Verdict and exit code both come from ok(), so they cannot disagree.
    return report.ok() ? 0 : 1;
}

int Sample(const QuestionsOptions& options) {
    const auto text = ReadFile(options.file);
    if (!text) return 1;
    Log log;
    QuestionLines lines;
    QuestionsFile::ReadQuestionLines(*text, lines);
    QuestionSource source;
    // The source has to be filled from the lines before anything is drawn from it.
    source.CreateQuestionsAndSplitDifficulty(lines, log);
    Random random(options.seed);
    const auto questions =
        source.GetRandomQuestion(options.difficulty, options.count, DrawContext{random, log, ""});
    for (const RatioQuestion& question : questions)
        std::cout << question.GetQuestion() << "\t" << question.GetAnswer() << "\n";
    // The questions drawn are printed even when there are too few: with a count of 10 and 7 drawn,
    // 7 lines appear and the exit code is 1. The cast relies on the option's check that count is
    // not negative.
    return questions.size() == static_cast<size_t>(options.count) ? 0 : 1;
}

}  // namespace

void AddQuestionsCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<QuestionsOptions>();
    CLI::App* questions = app.add_subcommand("questions", "Check and sample a question file");
    questions->require_subcommand(1);

    CLI::App* check = questions->add_subcommand(
        "check", "Load the file, sample every pattern and check that cubes can show the answers");
    check->add_option("FILE", options->file, "The question file")->required();
    check->add_option("--samples", options->samples, "Draws per pattern")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    check->add_option("--seed", options->seed, "Random seed")->capture_default_str();
    check->callback([options, &exitCode] { exitCode = Check(*options); });

    CLI::App* sample =
        questions->add_subcommand("sample", "Draw questions as question<TAB>answer lines");
    sample->add_option("FILE", options->file, "The question file")->required();
    // The option is required here, so the default of 0 in the options never decides the
    // difficulty.
    AddDifficultyOption(*sample, options->difficulty, "The questions' difficulty")->required();
    sample->add_option("--count", options->count, "Number of questions")
        ->required()
        ->check(CLI::NonNegativeNumber);
    sample->add_option("--seed", options->seed, "Random seed")->capture_default_str();
    sample->callback([options, &exitCode] { exitCode = Sample(*options); });
}

}  // namespace calcora::tool
