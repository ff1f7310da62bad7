#pragma once

#include <string>

namespace calcora {

// What every kind of question can be given: a question text and its answer text.
class QuestionBase {
  public:
    virtual ~QuestionBase() = default;
    virtual void ConstructQuestion(std::string qns, std::string ans) = 0;
};

}  // namespace calcora
