#include <gtest/gtest.h>

#include "platform/world.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"

namespace calcora {
namespace {

constexpr const char* kFile = "Easy\n@_#1_+_1\nq #_1~1\n";

class QuestionSourceInScene : public ::testing::Test {
  protected:
    QuestionSourceInScene() : world(QuietWorldOptions(1)) {}

    // The scene's question object, with the loader first as in the game scenes.
    QuestionSource* MakeQuestionObject(bool withFile = true) {
        GameObject* object = world.CreateObject("Questions");
        if (withFile) file = object->AddComponent<QuestionsFile>();
        return object->AddComponent<QuestionSource>();
    }

    World world;
    QuestionsFile* file = nullptr;
};

TEST_F(QuestionSourceInScene, RegistersAndBuildsItsGroupsAtStart) {
    world.resources().RegisterText("QuestionsFile", kFile);
    QuestionSource* source = MakeQuestionObject();
    EXPECT_EQ(QuestionSource::Instance(world), source);
    EXPECT_EQ(QuestionsFile::Instance(world), file);
    world.Tick(0.02f);
    EXPECT_EQ(source->DifficultyLevel(), std::vector<std::string>{"Easy"});
    const auto questions = source->GetRandomQuestion(0, 2);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1].GetQuestion(), "q 1");
    EXPECT_EQ(questions[1].GetAnswer(), "2");
}

TEST_F(QuestionSourceInScene, AnEarlyRequestBuildsTheGroupsOnce) {
    world.resources().RegisterText("QuestionsFile", kFile);
    QuestionSource* source = MakeQuestionObject();
    ASSERT_TRUE(source->GetRandomQuestion(0).has_value());
    world.Tick(0.02f);
    // Start must not read the file a second time.
    EXPECT_EQ(file->QuestionFileList().size(), 3u);
}

TEST_F(QuestionSourceInScene, LoadsTheShippedFileAsTheQuestionsFileResource) {
    world.resources().SetAssetsDir(CALCORA_SOURCE_ASSETS);
    QuestionSource* source = MakeQuestionObject();
    world.Tick(0.02f);
    ASSERT_EQ(source->DifficultyLevel().size(), 3u);
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        EXPECT_EQ(source->GetRandomQuestion(difficulty, 8).size(), 8u);
}

TEST_F(QuestionSourceInScene, AMissingFileLeavesNoQuestions) {
    QuestionSource* source = MakeQuestionObject();
    world.Tick(0.02f);
    EXPECT_TRUE(world.log().Contains("text file NULL"));
    EXPECT_TRUE(source->GetRandomQuestion(0, 3).empty());
    EXPECT_FALSE(source->GetRandomQuestion(0).has_value());
}

TEST_F(QuestionSourceInScene, AMissingLoaderIsLogged) {
    world.resources().RegisterText("QuestionsFile", kFile);
    QuestionSource* source = MakeQuestionObject(false);
    world.Tick(0.02f);
    EXPECT_TRUE(
        world.log().Contains("QuestionsFile not present: skipped building the question groups"));
    EXPECT_TRUE(source->GetRandomQuestion(0, 1).empty());
}

}  // namespace
}  // namespace calcora
