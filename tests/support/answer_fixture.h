#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/log.h"
#include "progress/learning/answer_book.h"
#include "progress/learning/answer_log.h"

namespace calcora::test_support {

// Learning records of known accuracy, as a learner's data folder would hold them, for the
// figures of the progress room and of the report to be checked against.
//   this week:    Fractions 4 of 10 right (seconds 1..10: median 5.5), Addition 9 of 10
//                 (all 3 s), Division 1 of 2 (8 s and 12 s: median 10)
//   10 days ago:  Subtraction 0 of 5 (20 s), outside a week, inside 30 days
// 22 answers this week, 14 right; 27 and 14 over 30 days.
struct KnownAnswers {
    static constexpr int kWeekAnswers = 22;
    static constexpr int kWeekRight = 14;

    static AnswerRecord Record(int64_t day, Skill skill, bool right, float seconds) {
        AnswerRecord r;
        r.moment = day * 86400 + 36000;
        r.day = day;
        r.mode = 1;
        r.patternGroup = 2;
        r.patternIndex = 5;
        r.skills = SkillBit(skill);
        r.given = right ? "3/4" : "2/4";
        r.right = right;
        r.seconds = seconds;
        return r;
    }

    static std::vector<AnswerRecord> Records(int64_t today) {
        std::vector<AnswerRecord> records;
        for (int i = 1; i <= 10; ++i) {
            records.push_back(
                Record(today - (i % 3), Skill::Fractions, i <= 4, static_cast<float>(i)));
        }
        for (int i = 0; i < 10; ++i)
            records.push_back(Record(today, Skill::Addition, i != 0, 3.0f));
        records.push_back(Record(today - 6, Skill::Division, true, 8.0f));
        records.push_back(Record(today - 6, Skill::Division, false, 12.0f));
        for (int i = 0; i < 5; ++i) {
            records.push_back(Record(today - 10, Skill::Subtraction, false, 20.0f));
        }
        return records;
    }

    // Writes them to the data folder's book.
    static void Write(const std::filesystem::path& dataDir, int64_t today) {
        Log log;
        log.SetEchoToStderr(false);
        AnswerBook book(dataDir / AnswerLog::kFileName, log, today);
        for (AnswerRecord& r : Records(today)) book.Add(std::move(r));
        book.Commit();
    }
};

}  // namespace calcora::test_support
