// The answer records are a file in the player's data folder: the bytes become that file, which
// the book opens (setting it aside when it is no book), reads, adds to and commits, and the
// report's reading opens again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/scratch_file.h"
#include "platform/log.h"
#include "progress/learning/answer_book.h"
#include "progress/learning/learning_figures.h"

namespace {

constexpr int64_t kToday = 20500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = ScratchFolder("answers");
    const std::filesystem::path file = WriteScratchFile(folder, "answers.db", data, size);
    calcora::Log log;
    log.SetEchoToStderr(false);
    size_t before = 0;
    {
        calcora::AnswerBook book(file, log, kToday);
        calcora::LearningFigures::Read(book, kToday, 3650);
        before = book.Records(kToday).size();
        calcora::AnswerRecord record;
        record.day = kToday;
        record.skills = calcora::SkillBit(calcora::Skill::Fractions);
        record.given = "3/4";
        book.Add(record);
        if (!book.Commit()) return 0;  // a book that cannot be written, as a full disk
    }
    // Whatever the file was, a commit leaves a book that reads back with the answer in it.
    const auto reread = calcora::AnswerBook::OpenToRead(file, log);
    if (!reread || reread->Records(kToday).size() != before + 1) __builtin_trap();
    return 0;
}
