/*
 * Turns the words for a round's mode and difficulty into values and hands a chosen round to
 * WriteRoundStart, passing its result back. Both parsers compare a lower-cased copy, so "HARD" and
 * "hard" both give 2.
 */
#include "app/round_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "flow/round_start.h"

namespace calcora {

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: a negative char passed to std::tolower is undefined
    // behaviour.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<RoundMode> ParseMode(std::string_view text) {
    const std::string t = Lower(text);
    if (t == "story" || t == "1") return RoundMode::Story;
    if (t == "arena" || t == "2") return RoundMode::Arena;
    if (t == "time-attack" || t == "timeattack" || t == "3") return RoundMode::TimeAttack;
    return std::nullopt;
}

std::optional<int> ParseDifficulty(std::string_view text) {
    const std::string t = Lower(text);
    if (t == "easy" || t == "0") return 0;
    if (t == "medium" || t == "1") return 1;
    if (t == "hard" || t == "2") return 2;
    return std::nullopt;
}

std::string PrepareRound(Prefs& prefs, const RoundChoice& choice) {
    // The stage goes from 1-based to 0-based after clamping: 3 becomes 2, 0 becomes 0 and 12
    // becomes 7.
    return std::string(
        WriteRoundStart(prefs, choice.mode, choice.difficulty, std::clamp(choice.stage, 1, 8) - 1));
}

}  // namespace calcora
