/*
 * Turns the lines of the question file into groups of patterns and generates questions from them
 * on demand. BuildGroupsOnce fills _difficultyLevel, the group names in file order, and
 * _dictionary, the patterns by name, either from the groups built ahead or through
 * CreateQuestionsAndSplitDifficulty; a difficulty index is a place in the former. The
 * GetRandomQuestion overloads pick patterns from a group and pass them to GenerateQuestionAnswer,
 * which draws the values, works out the expression and fills the template. Random numbers and log
 * come in with a DrawContext, so the static steps run without a world, as the trial and the file
 * check need.
 */
#include "questions/question_source.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <numeric>
#include <utility>

#include "flow/round_links.h"
#include "flow/scene_names.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/world.h"
#include "questions/constant.h"
#include "questions/expression.h"
#include "questions/question_groups_ahead.h"

namespace calcora {
namespace {

// Accepts whole-token numbers only: "-3" passes, while "5x", "+5", empty text and values beyond
// int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// "#n" stands for the n-th drawn value (1-based).
std::optional<std::string> ReferencedValue(const std::string& token,
                                           const std::vector<std::string>& values, Log& log) {
    // For "#2" this leaves "2", which picks values[1]; "#0" or a number above the count of values
    // is an error.
    std::string digits;
    for (char c : token)
        if (c != Constant::HASH[0]) digits += c;
    const auto n = ParseInt(digits);
    if (!n || *n < 1 || static_cast<size_t>(*n) > values.size()) {
        log.Error("QuestionSource: value reference \"" + token + "\" names no value of its line");
        return std::nullopt;
    }
    return values[static_cast<size_t>(*n - 1)];
}

// The rounded value of a rounding group's collected tokens.
std::optional<std::string> RoundedGroupValue(const std::vector<std::string>& collected, Log& log) {
    if (collected.empty()) {
        log.Error("QuestionSource: empty rounding group");
        return std::nullopt;
    }
    // A single token is its own value. Groups of three or more are evaluated, which already
    // applies the decimal cut, and the text is parsed back before rounding.
    const auto text =
        collected.size() >= 3 ? Expression::EvaluateExpression(collected) : collected.front();
    const auto value = text ? Expression::ParseNumber(*text) : std::nullopt;
    if (!value) {
        log.Error("QuestionSource: rounding group has no numeric value");
        return std::nullopt;
    }
    // Halves go to the even neighbour: 3.5 becomes "4" and 2.5 becomes "2".
    return Expression::FormatNumber(
        static_cast<float>(Expression::RoundHalfEven(static_cast<double>(*value), 0)));
}

}  // namespace

QuestionSource* QuestionSource::Instance(World& world) {
    return world.instances().Get<QuestionSource>();
}

void QuestionSource::Awake() {
    world().instances().Set<QuestionSource>(this);
}

void QuestionSource::Start() {
    BuildGroupsOnce();
}

// Called from Start and again before draws, so whichever comes first does the work. The flag is
// set before the file is looked up: a missing QuestionsFile is logged once and not tried again.
void QuestionSource::BuildGroupsOnce() {
    if (_groupsBuilt) return;
    _groupsBuilt = true;
    QuestionsFile* file = QuestionsFile::Instance(world());
    if (!file) {
        LogSkippedStep(world(), "QuestionsFile", "building the question groups");
        return;
    }
    file->LoadQuestionFile();
    if (auto built = TakeQuestionGroupsBuiltAhead(file->QuestionFileList())) {
        // Replays what the other thread logged, so skipped patterns show up in this world's log as
        // they would after building here.
        for (const LogLine& line : built->logged) world().log().Write(line.level, line.text);
        _dictionary = std::move(built->dictionary);
        _difficultyLevel = std::move(built->difficultyLevel);
        return;
    }
    CreateQuestionsAndSplitDifficulty(file->QuestionFileList(), world().log());
}

DrawContext QuestionSource::WorldDraw() {
    return DrawContext{world().random(), world().log(), world().scenes().GetActiveScene().name};
}

std::optional<std::string> QuestionSource::TrialProblem(const Question& pattern) {
    // A few draws from a fixed seed: enough to meet a value field that is no range or an
    // expression that does not evaluate, the same on every start.
    constexpr int kTrials = 4;
    // Copied from one seeded engine: seeding anew for each pattern cost more than its trials.
    static const Random seeded(0x5eed);
    // A fresh copy gives each pattern the same draws, whatever its place in the file. C++ lets a
    // single thread initialise the static above, which this relies on since
    // BuildQuestionGroupsAhead can run it on another thread.
    Random random = seeded;
    Log quiet;
    quiet.SetEchoToStderr(false);
    quiet.SetCapture(true);
    const DrawContext draw{random, quiet, ""};
    for (int i = 0; i < kTrials; ++i) {
        if (!GenerateQuestionAnswer(pattern, draw)) {
            return quiet.captured().empty() ? std::string("it does not generate")
                                            : quiet.captured().back().text;
        }
    }
    return std::nullopt;
}

// Reads the lines as a small state machine: a line with fewer than two fields starts a group, an
// expression line sets the expression, and other lines become patterns with the expression in
// force. The expression carries over to later lines and groups until another replaces it. A
// question line without expression or group stops the load with false, leaving the groups
// completed so far in place.
bool QuestionSource::CreateQuestionsAndSplitDifficulty(const QuestionLines& lines, Log& log) {
    _dictionary.clear();
    _difficultyLevel.clear();
    std::optional<std::string> groupName;
    std::vector<Question> group;
    std::optional<std::vector<std::string>> expression;
    const auto completeGroup = [&] {
        if (!groupName) return;
        _dictionary[*groupName] = std::move(group);
        _difficultyLevel.push_back(*groupName);
        group.clear();
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string>& fields = lines[i];
        if (fields.size() < 2) {
            completeGroup();
            groupName = fields.empty() ? std::string() : fields.front();
        } else if (Contains(fields.front(), Constant::MATH_EXPRESSION_NOTATION)) {
            expression = RemoveFirstElementInArray(fields);
        } else {
            const std::string where = " (line " + std::to_string(i + 1) + ")";
            if (!expression) {
                log.Error("QuestionSource: question line before any expression line" + where);
                return false;
            }
            // Such a line has no group to go to.
            if (!groupName) {
                log.Error("QuestionSource: question line before any group line" + where);
                return false;
            }
            Question pattern;
            pattern.ConstructQuestionTemplate(fields.front(), RemoveFirstElementInArray(fields),
                                              *expression);
            // One bad pattern would empty the whole draw of its stage when it came up: it is
            // found here and left out instead.
            if (auto problem = TrialProblem(pattern)) {
                log.Error("QuestionSource: skipped the pattern \"" + fields.front() + "\"" + where +
                          ", it fails to generate: " + *problem);
                continue;
            }
            group.push_back(std::move(pattern));
        }
    }
    // No group line follows the last group, so it is stored here.
    completeGroup();
    return true;
}

// The pointer leads into _dictionary and holds at most until the next
// CreateQuestionsAndSplitDifficulty clears it.
const std::vector<Question>* QuestionSource::Group(int difficultyIndex) const {
    if (difficultyIndex < 0 || static_cast<size_t>(difficultyIndex) >= _difficultyLevel.size())
        return nullptr;
    const auto it = _dictionary.find(_difficultyLevel[static_cast<size_t>(difficultyIndex)]);
    return it == _dictionary.end() ? nullptr : &it->second;
}

std::optional<RatioQuestion> QuestionSource::GetRandomQuestion(int difficultyIndex) {
    BuildGroupsOnce();
    return GetRandomQuestion(difficultyIndex, WorldDraw());
}

std::vector<RatioQuestion> QuestionSource::GetRandomQuestion(int difficultyIndex, int count) {
    BuildGroupsOnce();
    return GetRandomQuestion(difficultyIndex, count, WorldDraw());
}

std::optional<RatioQuestion> QuestionSource::GetRandomQuestion(int difficultyIndex,
                                                               const DrawContext& draw) const {
    const std::vector<Question>* group = Group(difficultyIndex);
    if (!group || group->empty()) {
        draw.log.Error("QuestionSource: no questions at difficulty index " +
                       std::to_string(difficultyIndex));
        return std::nullopt;
    }
    const int pick = draw.random.Range(0, static_cast<int>(group->size()));
    auto question = GenerateQuestionAnswer((*group)[static_cast<size_t>(pick)], draw);
    if (question) {
        question->nPatternGroup = difficultyIndex;
        question->nPatternIndex = pick;
    }
    return question;
}

std::vector<RatioQuestion> QuestionSource::GetRandomQuestion(int difficultyIndex, int count,
                                                             const DrawContext& draw) const {
    const std::vector<Question>* group = Group(difficultyIndex);
    if (!group || group->empty()) {
        draw.log.Error("QuestionSource: no questions at difficulty index " +
                       std::to_string(difficultyIndex));
        return {};
    }
    if (count < 0) {
        draw.log.Error("QuestionSource: negative question count " + std::to_string(count));
        return {};
    }

    const int m = static_cast<int>(group->size());
    std::vector<int> pool(static_cast<size_t>(m));
    std::iota(pool.begin(), pool.end(), 0);
    std::vector<int> picks(static_cast<size_t>(count));
    // Rounds of m picks without repeats; the pool keeps its order from round to round.
    for (int round = 0; round <= count / m; ++round) {
        // For 7 questions from 3 patterns, rounds 0 and 1 pick 3 each and round 2 picks 7 % 3 = 1;
        // a multiple of m ends with a round of none.
        const int picksInRound = round < count / m ? m : count % m;
        for (int j = 0; j < picksInRound; ++j) {
            // A partial shuffle: slots before j are already picked this round, so drawing from j
            // to m - 1 cannot repeat them. Swapping keeps each index in the pool for the next
            // round.
            const int a = draw.random.Range(j, m);
            std::swap(pool[static_cast<size_t>(j)], pool[static_cast<size_t>(a)]);
            picks[static_cast<size_t>(round * m + j)] = pool[static_cast<size_t>(j)];
        }
    }

    std::vector<RatioQuestion> questions;
    questions.reserve(picks.size());
    for (int pick : picks) {
        auto question = GenerateQuestionAnswer((*group)[static_cast<size_t>(pick)], draw);
        // All or nothing: a caller gets count questions or an empty list, not a short one.
        if (!question) return {};
        question->nPatternGroup = difficultyIndex;
        question->nPatternIndex = pick;
        questions.push_back(std::move(*question));
    }
    return questions;
}

std::optional<RatioQuestion> QuestionSource::GenerateQuestionAnswer(const Question& qns,
                                                                    const DrawContext& draw) {
    std::vector<std::string> values = qns.GetValues();
    for (std::string& value : values) {
        // Each field is drawn once, so the text and every reference in the expression see the same
        // number.
        auto drawn = GetRandomRangeFromString(value, draw.random);
        if (!drawn) {
            draw.log.Error("QuestionSource: value field \"" + value + "\" is not a range");
            return std::nullopt;
        }
        value = std::move(*drawn);
    }

    std::vector<std::string> tokens = qns.GetMathExpression();
    const bool hasEmptyToken =
        std::any_of(tokens.begin(), tokens.end(), [](const std::string& t) { return t.empty(); });
    if (tokens.empty() || hasEmptyToken) {
        draw.log.Error("QuestionSource: empty expression token in \"" + qns.GetQuestionTemplate() +
                       "\"");
        return std::nullopt;
    }

    // A rounding group is replaced by its rounded value inside its parentheses. With the marker
    // written here as R and the values 7 and 2, "R ( #1 / #2 )" loses the marker, collects 7, /
    // and 2, and becomes "( 4 )" since 3.5 rounds to 4. The first ")" closes the group, so it can
    // hold no inner parentheses.
    bool rounding = false;
    size_t open = 0;  // the "(" of the rounding group
    std::vector<std::string> collected;
    size_t i = 0;
    while (i < tokens.size()) {
        if (tokens[i] == Constant::ROUND) {
            tokens = RemoveAt(tokens, i);
            open = i;
            rounding = true;
            collected.clear();
            i = open + 1;
            continue;
        }
        if (rounding && tokens[i] == ")") {
            auto rounded = RoundedGroupValue(collected, draw.log);
            if (!rounded) return std::nullopt;
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(open + 1),
                         tokens.begin() + static_cast<std::ptrdiff_t>(i));
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(open + 1),
                          std::move(*rounded));
            rounding = false;
            // The group now takes three places, "(", the value and ")", so scanning goes on at
            // open + 3.
            i = open + 3;
            continue;
        }
        if (Contains(tokens[i], Constant::HASH)) {
            auto value = ReferencedValue(tokens[i], values, draw.log);
            if (!value) return std::nullopt;
            tokens[i] = std::move(*value);
        }
        if (rounding) collected.push_back(tokens[i]);
        ++i;
    }

    std::optional<std::string> answer;
    if (tokens.size() == 1) {
        // A lone token is the answer as it stands, without the decimal cut of EvaluateExpression:
        // a drawn "2.50" stays "2.50".
        answer = tokens.front();
    } else if (tokens.size() >= 2) {
        answer = Expression::EvaluateExpression(tokens);
    }
    if (!answer) {
        draw.log.Error("QuestionSource: expression of \"" + qns.GetQuestionTemplate() +
                       "\" has no value");
        return std::nullopt;
    }

    std::string text = SubStringValues(qns.GetQuestionTemplate(), values, Constant::HASH);
    if (draw.activeScene == kGameScene.name) draw.log.Info("QNS: " + text + "\nANS: " + *answer);
    RatioQuestion question;
    question.ConstructQuestion(std::move(text), std::move(*answer));
    return question;
}

std::optional<std::string> QuestionSource::GetRandomRangeFromString(const std::string& str,
                                                                    Random& random) {
    // A field without the range sign is a fixed value and uses up no random number.
    if (!Contains(str, Constant::RANGE)) return str;
    const std::vector<std::string> parts = Str_split(str, Constant::RANGE);
    if (parts.size() < 2) return std::nullopt;
    // One "." anywhere makes it a decimal range, written with two decimals: 2 comes out as "2.00"
    // and 2.437 as "2.44".
    if (Contains(str, ".")) {
        const auto low = Expression::ParseNumber(parts[0]);
        const auto high = Expression::ParseNumber(parts[1]);
        if (!low || !high) return std::nullopt;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f",
                      static_cast<double>(random.Range(*low, *high)));
        return buffer;
    }
    const auto low = ParseInt(parts[0]);
    const auto high = ParseInt(parts[1]);
    // The inclusive upper end is passed as high + 1, which must not overflow.
    if (!low || !high || *high == std::numeric_limits<int>::max()) return std::nullopt;
    // For 2 to 5 the call is Range(2, 6), which yields 2, 3, 4 or 5.
    return std::to_string(random.Range(*low, *high + 1));
}

// Fills the marks from left to right, one value each, regardless of the numbering the expression
// uses: "# + #" with 3 and 4 becomes "3 + 4". Spare values are ignored and spare marks stay. The
// search restarts at the front each time, so a value must not contain the mark.
std::string QuestionSource::SubStringValues(std::string qns, const std::vector<std::string>& values,
                                            std::string_view replaceTarget) {
    if (replaceTarget.empty()) return qns;
    for (const std::string& value : values) {
        const size_t at = qns.find(replaceTarget.front());
        if (at == std::string::npos) break;
        qns.replace(at, 1, value);
    }
    return qns;
}

std::vector<std::string> QuestionSource::RemoveFirstElementInArray(
    const std::vector<std::string>& arr) {
    return RemoveAt(arr, 0);
}

// Only the first character of splitTarget separates. Empty fields are kept: "a,,b" split at ","
// gives "a", "" and "b", and an empty line gives one empty field.
std::vector<std::string> QuestionSource::Str_split(std::string_view line,
                                                   std::string_view splitTarget) {
    std::vector<std::string> fields;
    if (splitTarget.empty()) return {std::string(line)};
    const char separator = splitTarget.front();
    size_t start = 0;
    while (true) {
        const size_t at = line.find(separator, start);
        if (at == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> QuestionSource::RemoveAt(const std::vector<std::string>& data,
                                                  size_t index) {
    std::vector<std::string> rest;
    // size() - 1 below would wrap around for an empty list.
    if (data.empty()) return rest;
    rest.reserve(data.size() - 1);
    for (size_t i = 0; i < data.size(); ++i)
        if (i != index) rest.push_back(data[i]);
    return rest;
}

}  // namespace calcora
