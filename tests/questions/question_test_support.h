#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/log.h"
#include "platform/random.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"

namespace calcora::question_test {

// A question source outside any World, fed from inline file text, with a quiet log whose
// lines the test reads.
class SourceFixture : public ::testing::Test {
  protected:
    SourceFixture() {
        log.SetEchoToStderr(false);
        log.SetCapture(true);
    }

    bool Load(std::string_view text) {
        QuestionLines lines;
        QuestionsFile::ReadQuestionLines(text, lines);
        return source.CreateQuestionsAndSplitDifficulty(lines, log);
    }

    DrawContext Draw(std::string_view activeScene = "") { return {random, log, activeScene}; }

    Log log;
    Random random{1};
    QuestionSource source;
};

}  // namespace calcora::question_test
