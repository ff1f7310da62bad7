#pragma once

#include <string>

#include "questions/question_base.h"

namespace calcora {

// One generated question: the finished text the player reads and the answer text to assemble.
class RatioQuestion : public QuestionBase {
  public:
    void ConstructQuestion(std::string qns, std::string ans) override;

    const std::string& GetQuestion() const { return sQuestion; }
    const std::string& GetAnswer() const { return fAnswer; }
    void SetAnswer(std::string ans);

    // The pattern it was drawn from: its group and its index in the question file.
    int nPatternGroup = -1;
    int nPatternIndex = -1;

  private:
    std::string sQuestion;
    std::string fAnswer;
};

}  // namespace calcora
