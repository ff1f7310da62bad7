#pragma once

#include <cstdint>
#include <string>

#include "progress/learning/skill.h"

namespace calcora {

// One checked answer, as the learning records keep it.
struct AnswerRecord {
    int64_t moment = 0;  // universal time, Unix seconds
    int64_t day = 0;     // the local calendar day, days since 1970-01-01
    int mode = 0;        // the round mode's number
    int chapter = 0;
    int stage = 0;
    // The pattern's group and index in the question file; -1 for an arena equation.
    int patternGroup = -1;
    int patternIndex = -1;
    SkillSet skills = 0;
    std::string given;
    bool right = false;
    float seconds = 0.0f;  // from the question shown to the answer
};

// What is kept of one skill's answers of one day once its records are folded. The skill is -1
// for all the day's answers together (an answer may count for several skills).
struct DayTotal {
    int64_t day = 0;
    int skill = -1;
    int answers = 0;
    int right = 0;
    float medianSeconds = 0.0f;
};

// The local calendar day of a local date and time.
inline int64_t DayNumber(int64_t localUnixSeconds) {
    return localUnixSeconds >= 0 ? localUnixSeconds / 86400 : (localUnixSeconds - 86399) / 86400;
}

}  // namespace calcora
