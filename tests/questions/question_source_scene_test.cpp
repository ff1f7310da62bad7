/*
 * Runs the question source as a component in a World, where its lines come from the QuestionsFile
 * loader and not from the test. A test sets up the text resource, creates the question object and
 * ticks the world once; that first tick builds the groups, unless an earlier draw has already done
 * so. Further tests cover groups built ahead from a path, and a missing file or loader, which must
 * lead to a log line and empty results.
 */
#include <gtest/gtest.h>

#include "platform/world.h"
#include "questions/question_groups_ahead.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"
#include "support/scratch_dir.h"

namespace calcora {
namespace {

// "1~1" leaves nothing to chance, so any draw reads "q 1" and expects 2, whatever the seed.
constexpr const char* kFile = "Easy\n@_#1_+_1\nq #_1~1\n";

class QuestionSourceInScene : public ::testing::Test {
  protected:
    QuestionSourceInScene() : world(QuietWorldOptions(1)) {}

    // The scene's question object, with the loader first as in the game scenes.
    QuestionSource* MakeQuestionObject(bool withFile = true) {
        GameObject* object = world.CreateObject("Questions");
        // Without the loader the file member stays null, so tests that pass false must not use it.
        if (withFile) file = object->AddComponent<QuestionsFile>();
        return object->AddComponent<QuestionSource>();
    }

    World world;
    QuestionsFile* file = nullptr;
};

TEST_F(QuestionSourceInScene, RegistersAndBuildsItsGroupsAtStart) {
    world.resources().RegisterText("QuestionsFile", kFile);
    QuestionSource* source = MakeQuestionObject();
    // Both instances are found before the first tick, so other components can look them up as soon
    // as the objects are built.
    EXPECT_EQ(QuestionSource::Instance(world), source);
    EXPECT_EQ(QuestionsFile::Instance(world), file);
    world.Tick(0.02f);
    EXPECT_EQ(source->DifficultyLevel(), std::vector<std::string>{"Easy"});
    const auto questions = source->GetRandomQuestion(0, 2);
    ASSERT_EQ(questions.size(), 2u);
    // The file has one pattern, so the second question is a repeat from a new round.
    EXPECT_EQ(questions[1].GetQuestion(), "q 1");
    EXPECT_EQ(questions[1].GetAnswer(), "2");
}

TEST_F(QuestionSourceInScene, AnEarlyRequestBuildsTheGroupsOnce) {
    world.resources().RegisterText("QuestionsFile", kFile);
    QuestionSource* source = MakeQuestionObject();
    // No tick has run yet, so this draw has to build the groups by itself.
    ASSERT_TRUE(source->GetRandomQuestion(0).has_value());
    world.Tick(0.02f);
    // Start must not read the file a second time.
    EXPECT_EQ(file->QuestionFileList().size(), 3u);
}

TEST_F(QuestionSourceInScene, LoadsTheShippedFileAsTheQuestionsFileResource) {
    // No text is registered under the name here, so it has to come from the assets directory.
    world.resources().SetAssetsDir(CALCORA_SOURCE_ASSETS);
    QuestionSource* source = MakeQuestionObject();
    world.Tick(0.02f);
    ASSERT_EQ(source->DifficultyLevel().size(), 3u);
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        EXPECT_EQ(source->GetRandomQuestion(difficulty, 8).size(), 8u);
}

// Groups built ahead on another thread are taken by a source whose file has the same lines, with
// what building them logged, once; a source of other lines builds its own.
TEST_F(QuestionSourceInScene, TakesGroupsBuiltAheadOnlyForTheSameLines) {
    // The second pattern has one value but asks for #2, so building the groups skips it with a log
    // line. That message shows whether the work done ahead was taken over.
    constexpr const char* kWithBroken = "Easy\n@_#1_+_1\nq #_1~1\n@_#2\nbroken_1\n";
    test_support::ScratchDir dir;
    const auto path = dir.Write("QuestionsFile.txt", kWithBroken);
    // The file on disk is the same in both cases. The first source has exactly its lines; the
    // second has others, so it must not receive the groups built from the file.
    const struct {
        const char* text;
        size_t patterns;
    } cases[] = {{kWithBroken, 1}, {"Easy\n@_#1_+_1\nq #_1~1\nr #_2~2\n", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new world for each case, so that log lines of one round are not counted in the next.
        World round(QuietWorldOptions(1));
        round.resources().RegisterText("QuestionsFile", c.text);
        GameObject* object = round.CreateObject("Questions");
        object->AddComponent<QuestionsFile>();
        QuestionSource* source = object->AddComponent<QuestionSource>();
        // Has to come before the tick, because that is when the source takes or builds its groups.
        BuildQuestionGroupsAhead(path);
        round.Tick(0.02f);
        ASSERT_NE(source->Group(0), nullptr);
        EXPECT_EQ(source->Group(0)->size(), c.patterns);
        EXPECT_EQ(source->GetRandomQuestion(0, 1).at(0).GetAnswer(), "2");
        EXPECT_EQ(round.log().CountContaining("skipped the pattern \"broken\" (line 5)"),
                  c.text == kWithBroken ? 1 : 0);
        QuestionLines lines;
        QuestionsFile::ReadQuestionLines(kWithBroken, lines);
        // Asks with the very lines the groups were built from, so a refusal cannot come from a
        // mismatch: nothing is held any more, even after a source with other lines.
        EXPECT_FALSE(TakeQuestionGroupsBuiltAhead(lines)) << "taken once, or dropped";
    }
}

TEST_F(QuestionSourceInScene, AMissingFileLeavesNoQuestions) {
    // The loader is present but finds no text, unlike the next test, where the text exists and the
    // loader is absent.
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
    // The source stays usable after the logged failure and answers requests with an empty list.
    EXPECT_TRUE(source->GetRandomQuestion(0, 1).empty());
}

}  // namespace
}  // namespace calcora
