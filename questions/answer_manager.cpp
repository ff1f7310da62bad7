/*
 * Takes the player's picked-up texts, checks them against the expected answer and passes the
 * outcome on to score, timer, experience, effects and a new deal of cubes. Questions with one
 * answer go through fSelectedAnswer and CheckAnswer; the arena builds an equation in three text
 * slots, which are the only record of it, and goes through CheckMultipleAnswer. Both compare with
 * fCurrentQuestionAnswer, which must be set before a check or a deal. The HUD, player, score and
 * question manager are looked up when needed and tested for null, so that a scene without one of
 * them skips that step and carries on with the rest.
 */
#include "questions/answer_manager.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "flow/gentle_options.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "hud/answer_reveal.h"
#include "hud/hud_button_script.h"
#include "menus/correct_particle.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "progress/learning/answer_log.h"
#include "progress/level_controller.h"
#include "progress/task_controller.h"
#include "questions/arena_equation.h"
#include "questions/number_redeal.h"
#include "questions/question_manager.h"

namespace calcora {

namespace {

constexpr int kSkipPenalty = 10;
constexpr const char* kEmptyNumberSlot = "____";
constexpr const char* kEmptyOperatorSlot = "_";
// The operators an arena board carries, in the order they are placed.
constexpr char kArenaOperators[] = {'*', '/', '-', '+'};

// A slot that is not set reads as empty text, so callers treat it like a slot that has not been
// filled.
std::string TextOf(const Ref<Text>& slot) {
    const Text* text = slot.get();
    return text ? text->text : std::string();
}

void Show(const Ref<Text>& slot, const std::string& value) {
    if (Text* text = slot.get()) text->text = value;
}

bool HoldsText(const Ref<Text>& slot) {
    return !TextOf(slot).empty();
}

// Cells that keep their operator or their "used" mark when an arena board is dealt.
bool HoldsOperatorOrUsed(const CubeNode& cube) {
    // The whole text is compared, so a number such as "-5" is not taken for the operator "-".
    const std::string& n = cube.nNumber;
    return n == "+" || n == "-" || n == "/" || n == "*" || n == "!";
}

// A wrong answer costs its points while the score is above 0, else it leaves the score at 0.
void LoseAnswerPoints(PointSystem& score) {
    if (score.GetScore() > 0) {
        score.MinusScore(kAnswerPoints);
    } else {
        score.SetScore(0);
    }
}

CubeNode* RandomOf(World& world, const std::vector<CubeNode*>& cubes) {
    // An empty list has no valid index to draw, so it gives null, which the callers test for.
    // Range leaves out its upper end, which keeps the index below the size.
    if (cubes.empty()) return nullptr;
    return cubes[static_cast<size_t>(world.random().Range(0, static_cast<int>(cubes.size())))];
}

}  // namespace

AnswerManager* AnswerManager::instance(World& world) {
    return world.instances().Get<AnswerManager>();
}

void AnswerManager::Awake() {
    world().instances().Set<AnswerManager>(this);
}

void AnswerManager::Update() {
    // Needs nothing picked up. The two false arguments leave the carried cube as it is and add no
    // time; points, experience and the next question come as usual.
    if (world().input().GetDevKeyDown(Key::S)) RewardCorrectAnswer(false, false);
}

void AnswerManager::SetAnswer(const std::string& ans) {
    world().log().Info("Answer : " + ans);
    Show(go_Answer, ans);
    // CheckAnswer reads this copy and not the slot, so the check works even where no slot is set.
    fSelectedAnswer = ans;
}

// Leaves fSelectedAnswer alone, since the equation check reads the slots. With both slots full, a
// further number replaces the second one.
void AnswerManager::SetMultipleAnswer(const std::string& ans) {
    if (!HoldsText(go_Answer)) {
        Show(go_Answer, ans);
    } else {
        Show(go_Answer2, ans);
    }
}

void AnswerManager::SetSymbolANswer(const std::string& ans) {
    Show(go_SymbolAnswer, ans);
}

void AnswerManager::RemoveAnswer() {
    Show(go_Answer, "");
    fSelectedAnswer.clear();
    // The second number slot stands for the whole arena layout here: without it the operator slot
    // is not emptied either.
    if (go_Answer2) {
        Show(go_Answer2, "");
        Show(go_SymbolAnswer, "");
    }
}

void AnswerManager::RemoveMultipleAnswer() {
    // Goes back in a fixed order, second number, operator, first number, whatever order they were
    // filled in. With "7" and "+" in place the first call removes "+" and the next one "7".
    if (HoldsText(go_Answer2)) {
        Show(go_Answer2, "");
    } else if (HoldsText(go_SymbolAnswer)) {
        Show(go_SymbolAnswer, "");
    } else {
        Show(go_Answer, "");
    }
    // The line shows the equation being built; left as it was, it would still show the piece
    // just put back. With every slot empty again it is the question as dealt.
    QuestionManager* questions = QuestionManager::instance(world());
    if (!questions) return;
    const bool empty =
        !HoldsText(go_Answer) && !HoldsText(go_SymbolAnswer) && !HoldsText(go_Answer2);
    questions->SetQuestionText(empty ? GridManager::kEquationLine + fCurrentQuestionAnswer
                                     : EquationLine());
}

// With "7" in the first slot, the others empty and a target of 12, this gives "7 _ ____ = 12".
std::string AnswerManager::EquationLine() const {
    const std::string first = TextOf(go_Answer);
    const std::string op = TextOf(go_SymbolAnswer);
    const std::string second = TextOf(go_Answer2);
    return (first.empty() ? kEmptyNumberSlot : first) + " " +
           (op.empty() ? kEmptyOperatorSlot : op) + " " +
           (second.empty() ? kEmptyNumberSlot : second) + " = " + fCurrentQuestionAnswer;
}

void AnswerManager::EmptyArenaSlots() {
    Show(go_Answer, "");
    Show(go_Answer2, "");
    Show(go_SymbolAnswer, "");
}

// The order matters. The carried cube is released while the player still refers to it, and the
// next question is asked before ChangeAnswer deals, because the deal is made for whatever
// fCurrentQuestionAnswer holds at that moment; dealt earlier, the cubes would show the answer just
// given.
void AnswerManager::RewardCorrectAnswer(bool releaseCarriedCube, bool addTime) {
    World& w = world();
    Prefs& prefs = w.prefs();
    HUDButtonScript* hud = RoundHud(w, "correct answer flash");
    if (hud) {
        hud->isRunning = true;
        hud->CorrectAnswerEffect();
    }
    PlayCorrectParticle();
    // Also clears fSelectedAnswer, so another CheckAnswer does nothing until a new cube is picked
    // up.
    RemoveAnswer();
    if (releaseCarriedCube) {
        if (PlayerControl* player = RoundPlayer(w, "releasing the carried cube")) {
            if (GameObject* carried = player->goPickUpBlock.get()) {
                // Must come before the Reset below, which drops the reference the cube is reached
                // through.
                if (auto* cube = carried->GetComponent<CubeNode>()) cube->UnUsed();
            }
            player->goPickUpBlock.Reset();
        }
    }
    if (hud) hud->bIsPicked = false;
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        questions->NextQuestion();
    } else {
        LogSkippedStep(w, "QuestionManager", "the next question");
    }
    if (hud) hud->DisplayQnsScreenAlways();
    if (PointSystem* score = PointSystem::instance(w)) score->AddScore(kAnswerPoints);
    if (addTime) {
        if (TimerScript* timer = TimerScript::instance(w)) timer->AddTime(kAnswerSeconds);
    }
    // Time attack keeps a second total in the prefs. It grows by the same points, even when there
    // is no PointSystem to hold the score.
    if (ReadRoundMode(prefs) == RoundMode::TimeAttack) {
        prefs.SetInt(keys::k3Score, prefs.GetInt(keys::k3Score) + kAnswerPoints);
    }
    TaskController::CountAction(world(), TaskKind::QuestionsCorrect);
    GiveExperience();
    ChangeAnswer();
}

// Only drops the references. The cubes themselves are not told, unlike in RewardCorrectAnswer,
// where the carried cube gets UnUsed first.
void AnswerManager::ForgetCarriedCubes() {
    if (PlayerControl* player = RoundPlayer(world(), "forgetting the carried cubes")) {
        player->goPickUpBlock.Reset();
        player->goPickUpBlock2.Reset();
        player->goPickUpSymbolBlock.Reset();
    }
}

void AnswerManager::PlayCorrectParticle() {
    if (CorrectParticle* particle = CorrectParticle::instance(world())) {
        particle->bPlaying = true;
    } else {
        LogSkippedStep(world(), "CorrectParticle", "correct answer particles");
    }
}

void AnswerManager::GiveExperience() {
    World& w = world();
    LevelController* levels = LevelController::Instance(w);
    if (!levels) {
        LogSkippedStep(w, "LevelController", "giving experience");
        return;
    }
    levels->lb.GiveExp();
    if (BonusReward) levels->lb.GiveExp();
}

// Asks for no new question and deals no cubes, so the same question stands and can be tried again.
void AnswerManager::PunishWrongAnswer() {
    World& w = world();
    if (w.prefs().GetInt(keys::kVibration) == 1) w.device().Vibrate();
    HUDButtonScript* hud = RoundHud(w, "wrong answer flash");
    if (hud) {
        hud->isRunning = true;
        hud->WrongAnswerEffect();
    }
    if (PlayerControl* player = RoundPlayer(w, "slowing the player down and dropping the cube")) {
        player->SlowDownPlayer();
        player->Drop();
    }
    if (hud) hud->DisplayQnsScreenAlways();
    if (PointSystem* score = PointSystem::instance(w)) LoseAnswerPoints(*score);
    if (ShowsRightAnswer(w.prefs())) AnswerReveal::Show(w, fCurrentQuestionAnswer);
}

void AnswerManager::CheckAnswer() {
    // Nothing picked up is no answer at all, even while no question expects one.
    if (fSelectedAnswer.empty()) return;
    // Logged before the outcome is handled, because a reward clears fSelectedAnswer and moves on
    // to the next question.
    AnswerLog::Answered(world(), fSelectedAnswer, fCurrentQuestionAnswer == fSelectedAnswer);
    if (fCurrentQuestionAnswer == fSelectedAnswer) {
        RewardCorrectAnswer(true, true);
    } else {
        PunishWrongAnswer();
    }
}

// Called with the slots in any state: it refreshes the line first, so a half-built equation shows
// too, and goes on only when all three are filled. The texts are copied at the start because the
// slots are emptied further down.
void AnswerManager::CheckMultipleAnswer() {
    World& w = world();
    Log& log = w.log();
    const std::string first = TextOf(go_Answer);
    const std::string op = TextOf(go_SymbolAnswer);
    const std::string second = TextOf(go_Answer2);
    QuestionManager* questions = QuestionManager::instance(w);
    if (questions) questions->SetQuestionText(EquationLine());
    if (first.empty() || op.empty() || second.empty()) return;

    const auto a = ReadSlotInteger(first);
    const auto b = ReadSlotInteger(second);
    // Leaves before anything is logged or scored, and the slots keep their texts.
    if (!a || !b) {
        log.Error("CheckMultipleAnswer: the numbers " + first + " and " + second +
                  " are not whole numbers");
        return;
    }
    // The result is compared as text, so the target must be written as std::to_string writes it.
    // Division drops the remainder: 7 / 2 gives "3" and is correct for a target of 3.
    const bool correct = std::to_string(ComputeEquation(*a, op, *b)) == fCurrentQuestionAnswer;
    AnswerLog::Answered(w, first + " " + op + " " + second, correct, SkillsOfEquation(op));
    HUDButtonScript* hud = RoundHud(w, "answer flash");
    if (hud) hud->isRunning = true;
    PointSystem* score = PointSystem::instance(w);
    if (correct) {
        if (hud) hud->CorrectAnswerEffect();
        PlayCorrectParticle();
        if (score) score->AddScore(kAnswerPoints);
        TaskController::CountAction(world(), TaskKind::QuestionsInArena);
    } else {
        if (hud) hud->WrongAnswerEffect();
        if (PlayerControl* player = RoundPlayer(w, "slowing the player down")) {
            player->SlowDownPlayer();
        }
        if (score) LoseAnswerPoints(*score);
    }
    // Right or wrong, the equation is used up and a new target and board follow, whereas a wrong
    // answer in CheckAnswer keeps its question. The question screen is refreshed last so that it
    // comes after the new target is set.
    EmptyArenaSlots();
    ForgetCarriedCubes();
    ChangeMultiAnswer();
    if (hud) hud->DisplayQnsScreenAlways();
}

void AnswerManager::ChangeAnswer() {
    RedealNumberCubes(world(), fCurrentQuestionAnswer, RedealVariant::AnswerManager);
}

// Works in three passes over the same cells: clear them, place the operators, then fill what is
// left with numbers. Cells marked "!" are passed over in all three and keep their mark.
void AnswerManager::ChangeMultiAnswer() {
    World& w = world();
    std::vector<CubeNode*> cubes = GroundCubes(w);
    for (CubeNode* c : cubes) {
        if (c->nNumber == "!") continue;
        // Without this the operators of the old board would count as held below, stay where they
        // are, and four more would join them.
        c->nNumber.clear();
        c->Delete();
    }

    for (const char op : kArenaOperators) {
        // Collected again for each operator, so that a cell whose nNumber has become an operator
        // is not drawn a second time.
        std::vector<CubeNode*> open;
        for (CubeNode* c : cubes) {
            if (!HoldsOperatorOrUsed(*c)) open.push_back(c);
        }
        CubeNode* cube = RandomOf(w, open);
        if (!cube) {
            w.log().Error("ChangeMultiAnswer: no cell left for the operator " + std::string(1, op));
            // With too few cells the remaining operators are left out, but the target and the
            // numbers are still dealt.
            break;
        }
        cube->Delete();
        cube->SpawnSymbol(op);
        cube->backupNumber = std::string(1, op);
    }

    const int target = w.random().Range(0, 50);
    fCurrentQuestionAnswer = std::to_string(target);
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        questions->SetQuestionText(GridManager::kEquationLine + fCurrentQuestionAnswer);
    }
    AnswerLog::EquationShown(w);

    for (CubeNode* c : cubes) {
        if (HoldsOperatorOrUsed(*c)) continue;
        int number = 0;
        // About half the cells get a plain 1 to 9, the others a number 1 to 9 away from the
        // target. For a target of 30 and a step of 4 that is 26 or 34.
        if (w.random().Range(0, 2) == 0) {
            number = w.random().Range(1, 10);
        } else {
            const int step = w.random().Range(1, 10);
            number = w.random().Range(0, 2) == 0 ? target - step : target + step;
        }
        // A small target can lead to 0 or below, as 5 - 7 = -2 does; such a number is drawn again
        // from 1 to 9, so every number dealt is positive.
        if (number <= 0) number = w.random().Range(1, 10);
        const std::string text = std::to_string(number);
        c->Delete();
        c->SpawnNumber(text);
        c->backupNumber = text;
    }
}

void AnswerManager::ReSpawn() {
    World& w = world();
    const bool storyBoard = w.scenes().GetActiveScene().name == kGameScene.name;
    std::vector<CubeNode*> suitable;
    for (CubeNode* c : GroundCubes(w)) {
        // In the game scene only cells of type empty will do. On other boards a cell with a number
        // or an operator is suitable as well, as long as it is not marked "!".
        if (storyBoard ? c->type == BlockType::empty : c->nNumber != "!") suitable.push_back(c);
    }
    CubeNode* cube = RandomOf(w, suitable);
    if (!cube) {
        w.log().Error("ReSpawn: no free cell on the board");
        return;
    }
    const glm::vec3 at = cube->transform().position();
    // The rounded cell is only for the log message; Respawn gets the position as it is.
    const std::string cell =
        std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.z));
    if (PlayerControl* player = RoundPlayer(w, "putting the player at " + cell)) {
        player->Respawn(at.x, at.z);
    }
}

void AnswerManager::SkipQuestion() {
    World& w = world();
    // Charged without looking at the current score, unlike the points for a wrong answer.
    if (PointSystem* score = PointSystem::instance(w)) score->MinusScore(kSkipPenalty);
    ForgetCarriedCubes();
    EmptyArenaSlots();
    // Comes last because it also writes the line for the new target, which belongs to empty slots.
    ChangeMultiAnswer();
}

}  // namespace calcora
