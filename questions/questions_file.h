#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace calcora {

class World;

// The question file cut into lines, each line into its "_"-separated fields.
using QuestionLines = std::vector<std::vector<std::string>>;

// Loads the question file of the scene and cuts it into lines and fields for the question
// source. One per scene, registered as its World's shared instance.
class QuestionsFile : public Behaviour {
  public:
    static QuestionsFile* Instance(World& world);

    void Awake() override;

    // Appends the lines of the text resource `questionFile`; logs "text file NULL" when the
    // resource does not exist.
    void LoadQuestionFile();
    void InitQuestionFile() { LoadQuestionFile(); }
    const QuestionLines& QuestionFileList() const { return _questionFileList; }

    // A line ends at "\n", "\r" or "\r\n"; a final line end opens no extra line. Every line
    // yields at least one field, so an empty line is a one-field line with an empty field.
    static void ReadQuestionLines(std::string_view text, QuestionLines& lines);

    // The text resource of the game's own questions.
    static constexpr const char* kShippedFile = "QuestionsFile";
    std::string questionFile = kShippedFile;

  private:
    QuestionLines _questionFileList;
};

}  // namespace calcora
