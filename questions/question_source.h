#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "questions/question.h"
#include "questions/questions_file.h"
#include "questions/ratio_question.h"

namespace calcora {

class Log;
class Random;
class World;

// What generating questions depends on. The scene's source takes it from its World; tools
// and tests pass their own.
struct DrawContext {
    Random& random;
    Log& log;
    std::string_view activeScene;
};

// Turns the question file into patterns grouped by difficulty and generates concrete
// questions from them. One per scene, registered as its World's shared instance; it builds its
// groups at scene start, or at the first request if that comes earlier.
//
// Every operation that takes a DrawContext (or a Log) works without a World, so the content
// tool and tests use a source that is not attached to any scene. Failures are logged and give
// no questions at all: a half-filled draw would leave the stage with fewer questions than it
// expects.
class QuestionSource : public Behaviour {
  public:
    static QuestionSource* Instance(World& world);

    void Awake() override;
    void Start() override;

    // Rebuilds the groups from the lines; false (logged) when a line breaks the format, in
    // which case the groups completed before that line remain.
    bool CreateQuestionsAndSplitDifficulty(const QuestionLines& lines, Log& log);

    std::optional<RatioQuestion> GetRandomQuestion(int difficultyIndex);
    std::vector<RatioQuestion> GetRandomQuestion(int difficultyIndex, int count);
    std::optional<RatioQuestion> GetRandomQuestion(int difficultyIndex,
                                                   const DrawContext& draw) const;
    // Every pattern once in random order before any repeats; empty when the draw fails.
    std::vector<RatioQuestion> GetRandomQuestion(int difficultyIndex, int count,
                                                 const DrawContext& draw) const;
    static std::optional<RatioQuestion> GenerateQuestionAnswer(const Question& qns,
                                                               const DrawContext& draw);

    // Draws one value field: a literal as it is, "low~high" as an integer, or as a real with
    // two decimals when the field holds a ".". Nothing for a range that does not parse.
    static std::optional<std::string> GetRandomRangeFromString(const std::string& str,
                                                               Random& random);
    static std::string SubStringValues(std::string qns, const std::vector<std::string>& values,
                                       std::string_view replaceTarget);
    static std::vector<std::string> RemoveFirstElementInArray(const std::vector<std::string>& arr);
    // Splits at every occurrence of the first character of splitTarget; empty fields remain.
    static std::vector<std::string> Str_split(std::string_view line, std::string_view splitTarget);
    static std::vector<std::string> RemoveAt(const std::vector<std::string>& data, size_t index);

    const std::map<std::string, std::vector<Question>>& Dictionary() const { return _dictionary; }
    const std::vector<std::string>& DifficultyLevel() const { return _difficultyLevel; }
    // The patterns at a difficulty index, or nullptr outside the list of groups.
    const std::vector<Question>* Group(int difficultyIndex) const;
    // Builds the groups now when the scene start has not yet: for a draw of the caller's own.
    void BuildGroupsOnce();

  private:
    // Why a pattern cannot make questions; nothing when a few trial draws all succeed.
    static std::optional<std::string> TrialProblem(const Question& pattern);
    DrawContext WorldDraw();

    bool _groupsBuilt = false;
    std::map<std::string, std::vector<Question>> _dictionary;
    std::vector<std::string> _difficultyLevel;
};

}  // namespace calcora
