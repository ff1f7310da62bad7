/*
 * Marks the right answer on the board and in the question bar for a limited time, then restores
 * both. Show finds or creates the one holder object and passes the answer to Begin; Update calls
 * End once the time is up, and OnDestroy calls it too. The saved material and question text are
 * the state that End needs to undo Begin.
 */
#include "hud/answer_reveal.h"

#include "board/block_type.h"
#include "board/cube_node.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "questions/number_redeal.h"
#include "questions/question_manager.h"

namespace calcora {

namespace {

// A warm glow that reads on every cube colour and in the dusk of a stage's last minute.
constexpr glm::vec4 kGlow{0.95f, 0.75f, 0.20f, 1.0f};

// Only normal cubes count, and the first match in GroundCubes order wins. A matching cube without
// an OBJ child or its renderer is passed over and the search goes on.
MeshRenderer* CubeShowing(World& world, const std::string& answer) {
    for (CubeNode* cube : GroundCubes(world)) {
        if (cube->type != BlockType::normal || cube->nNumber != answer) continue;
        GameObject* obj = cube->gameObject().Find("OBJ");
        if (MeshRenderer* renderer = obj ? obj->GetComponent<MeshRenderer>() : nullptr) {
            return renderer;
        }
    }
    return nullptr;
}

}  // namespace

void AnswerReveal::Show(World& world, const std::string& answer) {
    GameObject* holder = world.Find(kObjectName);
    if (!holder) holder = world.CreateObject(kObjectName);
    auto* reveal = holder->GetComponent<AnswerReveal>();
    if (!reveal) reveal = holder->AddComponent<AnswerReveal>();
    reveal->Begin(answer);
}

void AnswerReveal::Begin(const std::string& answer) {
    // Undoes a running reveal first; otherwise before_ could take the glowing material as the one
    // to restore.
    End();
    World& w = world();
    if (MeshRenderer* cube = CubeShowing(w, answer)) {
        before_ = cube->material;
        cube->OwnMaterial().emission = kGlow;
        glowing_ = cube;
    } else {
        w.log().Warning("AnswerReveal: no cube shows the answer " + answer);
    }
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        questionText_ = questions->sCurrentQns;
        revealedText_ = questionText_ + "  = " + answer;
        questions->SetQuestionText(revealedText_);
    }
    // A reveal begun at 10.0 ends in the first Update at 12.0 or later.
    until_ = w.time().time + kSeconds;
    showing_ = true;
}

void AnswerReveal::End() {
    if (!showing_) return;
    showing_ = false;
    if (MeshRenderer* cube = glowing_.get()) cube->material = before_;
    glowing_.Reset();
    before_.reset();
    // A question that has moved on in the meantime keeps its own text.
    QuestionManager* questions = QuestionManager::instance(world());
    if (questions && questions->sCurrentQns == questionText_) {
        questions->SetQuestionText(questionText_);
    }
}

void AnswerReveal::Update() {
    if (showing_ && world().time().time >= until_) End();
}

void AnswerReveal::OnDestroy() {
    End();
}

}  // namespace calcora
