/*
 * Takes the question and answer texts by value and moves them in; the answer can be replaced
 * alone.
 */
#include "questions/ratio_question.h"

#include <utility>

namespace calcora {

void RatioQuestion::ConstructQuestion(std::string qns, std::string ans) {
    sQuestion = std::move(qns);
    fAnswer = std::move(ans);
}

void RatioQuestion::SetAnswer(std::string ans) {
    fAnswer = std::move(ans);
}

}  // namespace calcora
