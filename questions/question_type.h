#pragma once

namespace calcora {

// The kinds of question a stage can show; only ratio questions exist.
enum class QuestionType { ratio = 0 };

}  // namespace calcora
