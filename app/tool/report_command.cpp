/*
 * Prints a learner's answer figures for a span of days ending today. Report opens the answer book
 * for reading, turns the clock's time into a day number and has LearningFigures do the counting.
 * The three printers receive the same finished figures and differ in layout and rounding alone, so
 * a change to the counting does not belong in them.
 */
#include "app/tool/report_command.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/clock.h"
#include "platform/log.h"
#include "progress/learning/answer_book.h"
#include "progress/learning/answer_log.h"
#include "progress/learning/learning_figures.h"

namespace calcora::tool {
namespace {

struct ReportOptions {
    std::filesystem::path dataDir;
    int days = 7;
    std::string format = "text";
};

std::string Seconds(float seconds) {
    char text[32];
    // One decimal is kept, so 4.27 becomes "4.3". snprintf cuts off whatever would not fit in the
    // buffer.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

void PrintText(const LearningFigures& f) {
    std::cout << "Answers " << PeriodWords(f.days) << ": " << f.answers << ", " << f.right
              << " right\n";
    for (const SkillFigure& s : f.skills) {
        std::cout << "  " << SkillName(s.skill) << ": " << s.right << " of " << s.answers
                  << " right, median " << Seconds(s.medianSeconds) << " s\n";
    }
    // The heading is left out when no skill is listed as weak.
    if (!f.weakest.empty()) std::cout << "Needs practice:\n";
    for (const SkillFigure& s : f.weakest) std::cout << "  " << WeakSkillLine(s, f.days) << "\n";
}

void PrintCsv(const LearningFigures& f) {
    std::cout << "skill,answers,right,median_seconds\n";
    // The row for all skills has no median. Its last comma keeps the four columns: 20 answers with
    // 15 right give "all,20,15,".
    std::cout << "all," << f.answers << "," << f.right << ",\n";
    for (const SkillFigure& s : f.skills) {
        std::cout << SkillKey(s.skill) << "," << s.answers << "," << s.right << ","
                  << Seconds(s.medianSeconds) << "\n";
    }
}

void PrintJson(const LearningFigures& f) {
    nlohmann::json out = {{"days", f.days}, {"answers", f.answers}, {"right", f.right}};
    // Setting an empty object first makes a report without skills print {} instead of null; the
    // array for the weakest skills below is set for the same reason.
    out["skills"] = nlohmann::json::object();
    for (const SkillFigure& s : f.skills) {
        // The median goes out as a number without the rounding of the other formats. The library
        // sorts an object's keys, so skills may come in another order here than in the text and
        // CSV output.
        out["skills"][std::string(SkillKey(s.skill))] = {
            {"answers", s.answers}, {"right", s.right}, {"median_seconds", s.medianSeconds}};
    }
    out["weakest"] = nlohmann::json::array();
    for (const SkillFigure& s : f.weakest) out["weakest"].push_back(SkillKey(s.skill));
    std::cout << out.dump(2) << "\n";
}

int Report(const ReportOptions& options) {
    Log log;
    const std::unique_ptr<AnswerBook> book =
        AnswerBook::OpenToRead(options.dataDir / AnswerLog::kFileName, log);
    // No message is printed here; the log was handed to OpenToRead.
    if (!book) return 1;
    // The span is counted in whole days, so the time of day is dropped before the figures are
    // read.
    const int64_t today = DayNumber(SystemClock().Now().ToUnixSeconds());
    const LearningFigures figures = LearningFigures::Read(*book, today, options.days);
    if (options.format == "json") {
        PrintJson(figures);
    } else if (options.format == "csv") {
        PrintCsv(figures);
    } else {
        // The option's check admits three names, so what is left here is "text". A new format
        // needs both a branch here and a name in that check.
        PrintText(figures);
    }
    return 0;
}

}  // namespace

void AddReportCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<ReportOptions>();
    CLI::App* report = app.add_subcommand(
        "report",
        "Print the learner's answers over the last days: how many, how many right, and per skill "
        "the same with the median seconds to answer; the file is only read");
    report->add_option("--data-dir", options->dataDir, "The game's data folder")->required();
    // The lower bound of 1 means today alone; 0 is refused during parsing.
    report->add_option("--days", options->days, "The days counted, today included")
        ->check(CLI::Range(1, 3660));
    report->add_option("--format", options->format, "text, csv or json")
        ->check(CLI::IsMember({"text", "csv", "json"}));
    report->callback([options, &exitCode] { exitCode = Report(*options); });
}

}  // namespace calcora::tool
