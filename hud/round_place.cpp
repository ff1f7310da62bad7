/*
 * Writes the place text once in Start, from the mode, difficulty and stage held in the
 * preferences, and rewrites the question count every frame from the QuestionManager. A mode
 * changed in the preferences after Start therefore does not reach the place text.
 */
#include "hud/round_place.h"

#include "flow/pref_keys.h"
#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "questions/question_manager.h"

namespace calcora {

std::string RoundPlace::PlaceText(RoundMode mode, int difficulty, int stage) {
    switch (mode) {
        case RoundMode::Story:
            // Both numbers count from 0 in the preferences: difficulty 0 and stage 2 read "Chapter
            // 1 · Stage 3".
            return "Chapter " + std::to_string(difficulty + 1) + " \u00B7 Stage " +
                   std::to_string(stage + 1);
        case RoundMode::TimeAttack:
            return "Time attack";
        case RoundMode::Arena:
            return "Arena";
    }
    return "";
}

std::string RoundPlace::CountText(int number, int total) {
    if (total <= 0) return "";
    return std::to_string(number) + " / " + std::to_string(total);
}

void RoundPlace::Start() {
    const Prefs& prefs = world().prefs();
    const RoundMode mode = ReadRoundMode(prefs);
    if (Text* text = place.get()) {
        text->text =
            PlaceText(mode, prefs.GetInt(keys::kDifficulty), prefs.GetInt(keys::kLevelToLoad));
    }
    if (GameObject* line = countLine.get()) line->SetActive(PlaysStoryStages(mode));
}

void RoundPlace::LateUpdate() {
    Text* text = count.get();
    const QuestionManager* questions = QuestionManager::instance(world());
    // Until there is a QuestionManager, the text keeps what it last held.
    if (!text || !questions) return;
    text->text = CountText(questions->QuestionNumber(), questions->QuestionsToAnswer());
}

}  // namespace calcora
