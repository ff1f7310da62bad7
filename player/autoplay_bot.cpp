/*
 * Plays the game by sending taps to the World's input, at most one per Step call. Step is a state
 * machine: it taps through the story, chooses a numbered cube, walks there, taps the pick button
 * and waits for the answer panel before choosing again. Pauses and timeouts are counted in Step
 * calls, and a walk or pick that leads nowhere falls back to choosing. Once CheckEnd records an
 * outcome, Step does nothing more.
 */
#include "player/autoplay_bot.h"

#include <cmath>
#include <vector>

#include "board/cube_node.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/timer_script.h"
#include "platform/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "questions/number_redeal.h"
#include "questions/question_manager.h"
#include "story/storyboard_script.h"

namespace calcora {

namespace {
// A cube next to the cell, to step onto.
CubeNode* Neighbour(World& world, const glm::vec3& cell) {
    for (CubeNode* cube : GroundCubes(world)) {
        if (!cube->gameObject().activeInHierarchy()) continue;
        const glm::vec3 p = cube->transform().position();
        // The distances along x and z must add up to about 1: the cell itself gives 0 and a
        // diagonal one 2, so neither matches.
        if (std::abs(std::abs(p.x - cell.x) + std::abs(p.z - cell.z) - 1.0f) < 0.1f) return cube;
    }
    return nullptr;
}

// Taps a part of the cube on that cell that shows on screen (the character may stand in front
// of its middle); false when none does.
bool TapVisible(World& world, const Camera& camera, const glm::vec3& cell) {
    GameObject* goal = nullptr;
    for (CubeNode* c : GroundCubes(world)) {
        const glm::vec3 p = c->transform().position();
        if (std::abs(p.x - cell.x) < 0.1f && std::abs(p.z - cell.z) < 0.1f) goal = &c->gameObject();
    }
    if (!goal) return false;
    // Tries the middle of the top first, then four points towards its corners, each 0.35 out along
    // both axes.
    for (glm::vec3 offset :
         {glm::vec3(0, 0.5f, 0), glm::vec3(0.35f, 0.5f, 0.35f), glm::vec3(-0.35f, 0.5f, 0.35f),
          glm::vec3(0.35f, 0.5f, -0.35f), glm::vec3(-0.35f, 0.5f, -0.35f)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(cell + offset);
        // Taps only where the pick lands on the goal cube, so whatever covers that point does not
        // get the tap instead.
        if (PickAt(world, {screen.x, screen.y}).handler != goal) continue;
        world.input().Tap({screen.x, screen.y});
        return true;
    }
    return false;
}

bool Shown(World& world, const char* name) {
    // Find skips inactive objects by default, so a hidden panel and a missing one both count as
    // not shown.
    GameObject* o = world.Find(name);
    return o && o->activeInHierarchy();
}
}  // namespace

void AutoplayBot::Tap(World& world, const std::string& object) {
    GameObject* o = world.Find(object);
    auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    // Without the object or its RectTransform nothing is tapped and nothing is reported; after a
    // pick, the Picked timeout recovers from that.
    if (rect) world.input().Tap(rect->ScreenRect().center());
}

bool AutoplayBot::CheckEnd(World& world) {
    const PointSystem* points = PointSystem::instance(world);
    const int score = points ? points->GetScore() : 0;
    const int runScore = world.prefs().GetInt(keys::k3Score);
    // The checks run in order and a later one overwrites an earlier one, so ClearEndless wins if
    // several screens are up.
    if (Shown(world, "StageClear")) outcome_ = "stage-clear score=" + std::to_string(score);
    if (Shown(world, "StageFailed")) outcome_ = "stage-failed score=" + std::to_string(score);
    if (Shown(world, "ClearEndless")) {
        // In mode 3 the score reported is the one in the prefs, not the PointSystem's.
        const bool run = world.prefs().GetInt(keys::kMode) == 3;
        outcome_ = "end score=" + std::to_string(run ? runScore : score);
    }
    return outcome_.has_value();
}

CubeNode* AutoplayBot::ChooseCube(World& world, bool& wantRight) {
    const QuestionManager* questions = QuestionManager::instance(world);
    if (!questions || questions->sCurrentAns.empty()) return nullptr;
    // At a wrongRate of 0.2, a draw of 0.15 asks for a wrong cube and a draw of 0.2 for a right
    // one.
    wantRight = random_.Value() >= options_.wrongRate;
    std::vector<CubeNode*> right, wrong;
    for (CubeNode* cube : GroundCubes(world)) {
        if (!cube->gameObject().activeInHierarchy() || cube->nNumber.empty()) continue;
        if (cube->bIsNumberTaken) continue;
        (cube->nNumber == questions->sCurrentAns ? right : wrong).push_back(cube);
    }
    // A wanted mistake falls back to the right cubes when there are no wrong ones, but not the
    // reverse: with no right cube on the board the result is null, and Step tries again on its
    // next call.
    std::vector<CubeNode*>& pool = (wantRight || wrong.empty()) ? right : wrong;
    if (pool.empty()) return nullptr;
    // Tells the caller which pool was really used, which may differ from the draw.
    wantRight = &pool == &right;
    return pool[static_cast<size_t>(random_.Range(0, static_cast<int>(pool.size())))];
}

void AutoplayBot::Step(World& world) {
    if (outcome_) return;
    // The last answer's flash and the end screen can come up together: report the answer first.
    if (phase_ == Phase::Picked && (Shown(world, "CorrectPanel") || Shown(world, "WrongPanel"))) {
        if (onAnswer) onAnswer(target_, Shown(world, "CorrectPanel"));
        phase_ = Phase::Choose;
        // Let the flash and the re-deal finish before looking at the board again.
        wait_ = 40;
    }
    if (CheckEnd(world)) return;
    // Comes after the panel and end checks, so both are still noticed during a pause. Counting
    // starts in the call that sees the flash: a wait of 40 holds back that call and the next 39.
    if (wait_ > 0) {
        --wait_;
        return;
    }
    const TimerScript* timer = TimerScript::instance(world);
    const bool playing = timer && timer->bIsTimerStarted;
    PlayerControl* player = PlayerControl::OnPlayer(world);
    switch (phase_) {
        case Phase::Story:
            if (playing) {
                phase_ = Phase::Choose;
                return;
            }
            // A tap a little after each line, as someone who reads it.
            if (StoryboardScript* story = world.FindObjectOfType<StoryboardScript>()) {
                if (story->WaitingForTap()) {
                    world.input().Tap({world.screen().width * 0.5f, world.screen().height * 0.4f});
                    wait_ = 20;
                }
            }
            return;
        case Phase::Choose: {
            if (!playing || !player || player->bIsMoving) return;
            bool wantRight = true;
            CubeNode* cube = ChooseCube(world, wantRight);
            Camera* camera = Camera::main(world);
            if (!cube || !camera) return;
            glm::vec3 at = cube->transform().position();
            const glm::vec3 standing = player->transform().position();
            // Within half a cell on both axes, the character already stands on the chosen cube.
            if (std::abs(at.x - standing.x) < 0.5f && std::abs(at.z - standing.z) < 0.5f) {
                // The number came up under the character's feet: step off and come back.
                CubeNode* aside = Neighbour(world, at);
                // The phase stays Choose, so the next call draws a cube afresh.
                if (!aside) return;
                at = aside->transform().position();
                steppingAside_ = true;
            } else {
                steppingAside_ = false;
            }
            // Keeps the chosen cube's number even when stepping aside; onAnswer gets it once a
            // pick has been answered.
            target_ = cube->nNumber;
            targetX_ = at.x;
            targetZ_ = at.z;
            if (!TapVisible(world, *camera, at)) {
                // Hidden behind the character: take a step to see it from elsewhere.
                CubeNode* aside = Neighbour(world, standing);
                if (!aside) return;
                at = aside->transform().position();
                steppingAside_ = true;
                if (!TapVisible(world, *camera, at)) return;
            }
            phase_ = Phase::Walking;
            stuck_ = 0;
            // Holds off the Walking checks for two calls, so that a character still standing right
            // after the tap is not counted as stuck.
            wait_ = 2;
            return;
        }
        case Phase::Walking: {
            if (!player) return;
            const glm::vec3 p = player->transform().position();
            const bool there = std::abs(p.x - targetX_) < 0.15f && std::abs(p.z - targetZ_) < 0.15f;
            // This cell was only a stopover: picking here would take the wrong number, so a cube
            // is chosen anew from the new place.
            if (there && !player->bIsMoving && steppingAside_) {
                phase_ = Phase::Choose;
                return;
            }
            if (there && !player->bIsMoving) {
                // Reached only when the character stands still within 0.15 of the target, so the
                // button acts on the chosen cube and not on one passed on the way.
                Tap(world, "PickDropButton");
                phase_ = Phase::Picked;
                stuck_ = 0;
                return;
            }
            // No route (or a tap that missed): choose again.
            if (!player->bIsMoving && ++stuck_ > 30) phase_ = Phase::Choose;
            return;
        }
        case Phase::Picked:
            // The answer panels are looked for at the top of Step; if none shows, the 121st call
            // here goes back to choosing, without reporting an answer.
            if (++stuck_ > 120) phase_ = Phase::Choose;
            return;
    }
}

}  // namespace calcora
