/*
 * Loads a text resource and cuts it into lines, whose fields are then split by the question
 * source's own splitter.
 */
#include "questions/questions_file.h"

#include "platform/world.h"
#include "questions/constant.h"
#include "questions/question_source.h"

namespace calcora {

QuestionsFile* QuestionsFile::Instance(World& world) {
    return world.instances().Get<QuestionsFile>();
}

void QuestionsFile::Awake() {
    world().instances().Set<QuestionsFile>(this);
}

void QuestionsFile::LoadQuestionFile() {
    const auto text = world().resources().LoadText(questionFile);
    if (!text) {
        world().log().Error("text file NULL");
        return;
    }
    ReadQuestionLines(*text, _questionFileList);
}

void QuestionsFile::ReadQuestionLines(std::string_view text, QuestionLines& lines) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(
            QuestionSource::Str_split(text.substr(start, end - start), Constant::LINE_SEPARATOR));
        // At most one "\r" and then one "\n" are skipped, so "\r\n" counts as one line end while a
        // blank line survives: "a\r\n\nb" gives "a", "" and "b".
        start = end;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
}

}  // namespace calcora
