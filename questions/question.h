#pragma once

#include <string>
#include <vector>

#include "questions/question_base.h"

namespace calcora {

// A question pattern of the question file: a text with "#" placeholders, its value fields and
// the expression over them. The getters hand out copies because generation rewrites what it
// gets, and the pattern must stay intact for its next draw.
class Question : public QuestionBase {
  public:
    void ConstructQuestion(std::string qns, std::string ans) override;
    void ConstructQuestionTemplate(std::string questionTemplate, std::vector<std::string> values,
                                   std::vector<std::string> mathExpression);

    std::string GetQuestion() const { return _question; }
    std::string GetAnswer() const { return _answer; }
    std::string GetQuestionTemplate() const { return _questionTemplate; }
    std::vector<std::string> GetValues() const { return _values; }
    std::vector<std::string> GetMathExpression() const { return _mathExpression; }
    void SetQuestionTemplate(std::string newQns);

  private:
    std::string _question;
    std::string _answer;
    std::string _questionTemplate;
    std::vector<std::string> _values;
    std::vector<std::string> _mathExpression;
};

}  // namespace calcora
