/*
 * Keeps a question's two halves apart: ConstructQuestion fills the finished text and answer,
 * ConstructQuestionTemplate the pattern behind them, and neither clears the other's fields;
 * arguments arrive by value and are moved in.
 */
#include "questions/question.h"

#include <utility>

namespace calcora {

void Question::ConstructQuestion(std::string qns, std::string ans) {
    _question = std::move(qns);
    _answer = std::move(ans);
}

void Question::ConstructQuestionTemplate(std::string questionTemplate,
                                         std::vector<std::string> values,
                                         std::vector<std::string> mathExpression) {
    _questionTemplate = std::move(questionTemplate);
    _values = std::move(values);
    _mathExpression = std::move(mathExpression);
}

void Question::SetQuestionTemplate(std::string newQns) {
    _questionTemplate = std::move(newQns);
}

}  // namespace calcora
