#include "app/tool/round_options.h"

#include <optional>
#include <string>
#include <string_view>

namespace calcora::tool {
namespace {

// Turns the name into the number the option stores, or says what the option takes.
CLI::Validator NameOf(std::optional<int> (*parse)(std::string_view), const std::string& names) {
    return CLI::Validator(
        [parse, names](std::string& text) {
            const std::optional<int> value = parse(text);
            if (!value) return "takes " + names;
            text = std::to_string(*value);
            return std::string();
        },
        names);
}

}  // namespace

void AddDifficultyOption(CLI::App& command, int& difficulty) {
    command.add_option("--difficulty", difficulty, "easy, medium or hard")
        ->transform(NameOf(ParseDifficulty, "easy|medium|hard"));
}

void AddStageOption(CLI::App& command, int& stage) {
    command.add_option("--stage", stage, "Stage of the chapter, 1 to 8")
        ->check(CLI::Range(1, 8))
        ->capture_default_str();
}

void AddRoundOptions(CLI::App& command, RoundChoice& choice) {
    command.add_option("--mode", choice.mode, "story, arena or time-attack")
        ->transform(NameOf(ParseMode, "story|arena|time-attack"));
    AddDifficultyOption(command, choice.difficulty);
    AddStageOption(command, choice.stage);
}

}  // namespace calcora::tool
