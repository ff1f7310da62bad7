// The question file is content that a modder may replace; every pattern it holds goes through
// the expression evaluator when questions are drawn from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log.h"
#include "platform/random.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calcora::Log log;
    log.SetEchoToStderr(false);
    calcora::QuestionLines lines;
    calcora::QuestionsFile::ReadQuestionLines(
        std::string_view(reinterpret_cast<const char*>(data), size), lines);
    calcora::QuestionSource source;
    if (!source.CreateQuestionsAndSplitDifficulty(lines, log)) return 0;
    calcora::Random random(size);
    const calcora::DrawContext draw{random, log, ""};
    const auto groups = static_cast<int>(source.DifficultyLevel().size());
    for (int group = 0; group < groups && group < 4; ++group) {
        source.GetRandomQuestion(group, 3, draw);
    }
    return 0;
}
