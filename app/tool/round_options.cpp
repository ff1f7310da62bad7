/*
 * Defines the round options that several commands share, so their names, ranges and help texts
 * stay the same. Words are turned into numbers by a transform before CLI11 stores them in the
 * bound variable.
 */
#include "app/tool/round_options.h"

#include <optional>
#include <string>
#include <string_view>

namespace calcora::tool {
namespace {

// Turns the name into the number the option stores, or says what the option takes.
template <class Value>
CLI::Validator NameOf(std::optional<Value> (*parse)(std::string_view), const std::string& names) {
    return CLI::Validator(
        [parse, names](std::string& text) {
            const std::optional<Value> value = parse(text);
            if (!value) return "takes " + names;
            // The text is replaced in place: "HARD" becomes "2", which CLI11 then converts. For a
            // mode it is the enum's own number, which need not be the digit the user typed.
            text = std::to_string(static_cast<int>(*value));
            return std::string();
        },
        "");
}

}  // namespace

CLI::Option* AddDifficultyOption(CLI::App& command, int& difficulty,
                                 const std::string& description) {
    // The option is returned so that a caller can add to it, for example make it required.
    return command.add_option("--difficulty", difficulty, description)
        ->transform(NameOf(ParseDifficulty, "easy|medium|hard"))
        ->type_name("easy|medium|hard");
}

void AddStageOption(CLI::App& command, int& stage, const std::string& description) {
    command.add_option("--stage", stage, description)
        ->check(CLI::Range(1, 8))
        ->capture_default_str();
}

void AddRoundOptions(CLI::App& command, RoundChoice& choice) {
    command.add_option("--mode", choice.mode, "The round to play (default: story)")
        ->transform(NameOf(ParseMode, "story|arena|time-attack"))
        ->type_name("story|arena|time-attack");
    // Not being required, an option left out keeps the value already in choice.
    AddDifficultyOption(command, choice.difficulty, "The chapter in story mode (default: easy)");
    AddStageOption(command, choice.stage, "Stage of the chapter, 1 to 8 (not used in the arena)");
}

}  // namespace calcora::tool
