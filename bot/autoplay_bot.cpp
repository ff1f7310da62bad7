#include "bot/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "board/cube_node.h"
#include "board/moving_cube.h"
#include "bot/bot_board_view.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/round_mode.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "platform/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "player/mouse_click.h"
#include "player/player_control.h"
#include "powerups/powerup_button.h"
#include "questions/answer_manager.h"
#include "questions/arena_equation.h"
#include "questions/number_redeal.h"
#include "questions/question_manager.h"
#include "story/storyboard_script.h"

namespace calcora {

namespace {

// Frames of the bot's habits: a pause after reading a line, after a flash, after a hop.
constexpr int kReadingFrames = 20;
constexpr int kAfterFlashFrames = 40;
constexpr int kAfterHopFrames = 10;
constexpr int kStuckFrames = 30;
// Choices spent waiting for a hop that brings the answer closer before trying any hop.
constexpr int kPatienceFrames = 60;
constexpr float kZoomOutNotches = 10.0f;
// How long a teleporter that did not work is taken for off.
constexpr double kTeleporterRestSeconds = 5.0;

bool Shown(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

bool IsOperator(const std::string& text) {
    return text == "+" || text == "-" || text == "*" || text == "/";
}

// The cubes still showing a number or operator, by what they show.
std::vector<CubeNode*> OfferedCubes(World& world) {
    std::vector<CubeNode*> cubes;
    for (CubeNode* cube : GroundCubes(world)) {
        if (!cube->gameObject().activeInHierarchy() || cube->bIsNumberTaken) continue;
        if (cube->nNumber.empty() || cube->nNumber == "!" || cube->nNumber == "?") continue;
        cubes.push_back(cube);
    }
    return cubes;
}

// Taps a part of whatever cube on that cell shows on screen (the character may stand in front
// of its middle); false when no part does.
bool TapCell(World& world, const Camera& camera, glm::ivec2 cell) {
    const glm::vec3 centre(static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y));
    for (glm::vec3 offset :
         {glm::vec3(0, 0.5f, 0), glm::vec3(0.35f, 0.5f, 0.35f), glm::vec3(-0.35f, 0.5f, 0.35f),
          glm::vec3(0.35f, 0.5f, -0.35f), glm::vec3(-0.35f, 0.5f, -0.35f)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(centre + offset);
        GameObject* handler = PickAt(world, {screen.x, screen.y}).handler;
        const MouseClick* click = handler ? handler->GetComponent<MouseClick>() : nullptr;
        if (!click || CellAt(click->vPosition) != cell) continue;
        world.input().Tap({screen.x, screen.y});
        return true;
    }
    return false;
}

// Whether the cube on the cell still shows that text for the taking (a power-up or a re-deal
// may have moved the answer).
bool Showing(World& world, glm::ivec2 cell, const std::string& text) {
    for (CubeNode* cube : OfferedCubes(world)) {
        if (CellAt(cube->transform().position()) == cell) return cube->nNumber == text;
    }
    return false;
}

// Taps the cube in reach and on screen that is closest to the goal and closer than where the
// character stands, and to which the path finder's route leads over no teleporter; failing
// that, any such cube, to see the board from elsewhere. The cell tapped, if any.
std::optional<glm::ivec2> TapToward(World& world, const Camera& camera, const BotBoardView& view,
                                    glm::ivec2 from, glm::ivec2 goal, Random& random) {
    const auto reach = view.Distances(from);
    const auto toGoal = view.Distances(goal);
    std::vector<std::pair<int, glm::ivec2>> closer, elsewhere;
    for (int x = 0; x < kCubeGridSize; ++x) {
        for (int y = 0; y < kCubeGridSize; ++y) {
            if (reach[x][y] <= 0 || view.teleporter[x][y]) continue;
            const bool nearer = toGoal[x][y] >= 0 && toGoal[x][y] < toGoal[from.x][from.y];
            (nearer ? closer : elsewhere).push_back({toGoal[x][y], {x, y}});
        }
    }
    std::sort(closer.begin(), closer.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = elsewhere.size(); i > 1; --i) {
        std::swap(elsewhere[i - 1],
                  elsewhere[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    }
    for (const auto* ways : {&closer, &elsewhere}) {
        for (const auto& [steps, cell] : *ways) {
            if (view.SafeStop(from, cell) == cell && TapCell(world, camera, cell)) return cell;
        }
    }
    return std::nullopt;
}

bool OnRestingMover(World& world) {
    const PlayerControl* player = PlayerControl::OnPlayer(world);
    const GameObject* carrier = player ? player->gameObject().parent() : nullptr;
    const MovingCube* mover = carrier ? carrier->GetComponent<MovingCube>() : nullptr;
    return mover && mover->HasReached;
}

}  // namespace

void AutoplayBot::Tap(World& world, const std::string& object) {
    GameObject* o = world.Find(object);
    auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    if (rect) world.input().Tap(rect->ScreenRect().center());
}

bool AutoplayBot::CheckEnd(World& world) {
    const HUDButtonScript* hud = HUDButtonScript::instance(world);
    if (!hud) return false;
    const PointSystem* points = PointSystem::instance(world);
    const int score = points ? points->GetScore() : 0;
    const int runScore = world.prefs().GetInt(keys::k3Score);
    if (Shown(hud->StageClearParentGO)) outcome_ = "stage-clear score=" + std::to_string(score);
    if (Shown(hud->StageFailedParentGO)) outcome_ = "stage-failed score=" + std::to_string(score);
    if (Shown(hud->ClearEndlessParentGO)) {
        const bool run = ReadRoundMode(world.prefs()) == RoundMode::TimeAttack;
        outcome_ = "end score=" + std::to_string(run ? runScore : score);
    }
    return outcome_.has_value();
}

// A flash coming up is the verdict on the answer just given, whichever way it was given.
void AutoplayBot::ReportFlash(World& world) {
    const HUDButtonScript* hud = HUDButtonScript::instance(world);
    if (!hud) return;
    const bool right = Shown(hud->CorrectPanel);
    const bool shown = right || Shown(hud->WrongPanel);
    if (shown && !flashShown_ && !answerText_.empty()) {
        if (onAnswer) onAnswer(answerText_, right);
        answerText_.clear();
        plan_.clear();
        phase_ = Phase::Choose;
        // Let the flash and the re-deal finish before looking at the board again.
        wait_ = kAfterFlashFrames;
    }
    flashShown_ = shown;
}

bool AutoplayBot::UsePowerup(World& world) {
    for (PowerupButton* button : world.FindObjectsOfType<PowerupButton>()) {
        const Image* look = button->GetComponent<Image>();
        const auto* rect = button->GetComponent<RectTransform>();
        if (!look || !rect || look->color != PowerupButton::kReadyColor) continue;
        world.input().Tap(rect->ScreenRect().center());
        ++powerupsUsed_;
        return true;
    }
    return false;
}

std::vector<glm::ivec2> AutoplayBot::PlanAnswer(World& world, const BotBoardView& view,
                                                glm::ivec2 from) {
    const QuestionManager* questions = QuestionManager::instance(world);
    if (!questions || questions->sCurrentAns.empty()) return {};
    const auto distance = view.Distances(from);
    const bool wantRight = random_.Value() >= options_.wrongRate;
    std::vector<CubeNode*> right, wrong, wrongInReach;
    for (CubeNode* cube : OfferedCubes(world)) {
        const bool isRight = cube->nNumber == questions->sCurrentAns;
        (isRight ? right : wrong).push_back(cube);
        const glm::ivec2 cell = CellAt(cube->transform().position());
        if (!isRight && BotBoardView::OnBoard(cell) && distance[cell.x][cell.y] >= 0)
            wrongInReach.push_back(cube);
    }
    std::vector<CubeNode*>& pool =
        !wantRight && !wrongInReach.empty() ? wrongInReach : (right.empty() ? wrong : right);
    if (pool.empty()) return {};
    CubeNode* cube = pool[static_cast<size_t>(random_.Range(0, static_cast<int>(pool.size())))];
    answerText_ = cube->nNumber;
    return {CellAt(cube->transform().position())};
}

std::vector<glm::ivec2> AutoplayBot::PlanEquation(World& world, const BotBoardView& view,
                                                  glm::ivec2 from) {
    const AnswerManager* answers = AnswerManager::instance(world);
    if (!answers) return {};
    const std::string target = answers->Answer();
    const auto distance = view.Distances(from);
    std::vector<CubeNode*> numbers, operators;
    for (CubeNode* cube : OfferedCubes(world)) {
        const glm::ivec2 cell = CellAt(cube->transform().position());
        if (!BotBoardView::OnBoard(cell) || distance[cell.x][cell.y] < 0) continue;
        if (IsOperator(cube->nNumber)) {
            operators.push_back(cube);
        } else if (ReadSlotInteger(cube->nNumber)) {
            numbers.push_back(cube);
        }
    }
    struct Equation {
        CubeNode *a, *op, *b;
    };
    std::vector<Equation> right, wrong;
    for (CubeNode* a : numbers) {
        for (CubeNode* b : numbers) {
            if (a == b) continue;
            for (CubeNode* op : operators) {
                const int64_t result = ComputeEquation(*ReadSlotInteger(a->nNumber), op->nNumber,
                                                       *ReadSlotInteger(b->nNumber));
                (std::to_string(result) == target ? right : wrong).push_back({a, op, b});
            }
        }
    }
    // With no equation to be found, a player gives any one to get a new board.
    const bool wantRight = random_.Value() >= options_.wrongRate;
    std::vector<Equation>& pool = (wantRight && !right.empty()) || wrong.empty() ? right : wrong;
    if (pool.empty()) return {};
    const Equation& e = pool[static_cast<size_t>(random_.Range(0, static_cast<int>(pool.size())))];
    answerText_ = e.a->nNumber + " " + e.op->nNumber + " " + e.b->nNumber;
    return {CellAt(e.a->transform().position()), CellAt(e.op->transform().position()),
            CellAt(e.b->transform().position())};
}

// Where to walk next: the next cube of the plan when it is in reach, else the teleporter or
// resting moving cube in reach that brings it closest, when one does; else nothing (wait for a
// moving cube to come by), or after a long wait any hop at all.
std::optional<AutoplayBot::Goal> AutoplayBot::NextGoal(World& world, const BotBoardView& view,
                                                       glm::ivec2 from) {
    const bool arena = ReadRoundMode(world.prefs()) == RoundMode::Arena;
    if (!arena && !plan_.empty() && !Showing(world, plan_.front(), answerText_)) plan_.clear();
    if (plan_.empty())
        plan_ = arena ? PlanEquation(world, view, from) : PlanAnswer(world, view, from);
    if (plan_.empty()) return std::nullopt;
    const auto distance = view.Distances(from);
    const glm::ivec2 next = plan_.front();
    if (BotBoardView::OnBoard(next) && distance[next.x][next.y] >= 0) return Goal{next, true};
    // Boarded a moving cube resting at an end: the ride is what was chosen, wait for it to go.
    // At the far end the ride is over.
    if (boardedAt_ && *boardedAt_ == from && OnRestingMover(world)) return std::nullopt;
    boardedAt_.reset();
    const std::vector<glm::ivec2> hops = view.Hops(from);
    if (hops.empty()) return std::nullopt;
    for (auto it = offUntil_.begin(); it != offUntil_.end();) {
        if (it->second > world.time().time) {
            ++it;
            continue;
        }
        learned_.erase(it->first);
        it = offUntil_.erase(it);
    }
    const auto guide = view.Potential(next, learned_);
    const glm::ivec2* best = nullptr;
    for (const glm::ivec2& h : hops) {
        if (!best || guide[h.x][h.y] < guide[best->x][best->y]) best = &h;
    }
    if (guide[best->x][best->y] < guide[from.x][from.y]) return Goal{*best, false};
    // Arrived on a teleporter, the way on may be that teleporter again: step off, so that it
    // can be stepped on.
    if (view.teleporter[from.x][from.y]) {
        const auto distance = view.Distances(from);
        std::optional<glm::ivec2> off;
        for (glm::ivec2 step :
             {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            const glm::ivec2 c = from + step;
            if (!BotBoardView::OnBoard(c) || distance[c.x][c.y] != 1 || view.teleporter[c.x][c.y])
                continue;
            if (!off || guide[c.x][c.y] < guide[off->x][off->y]) off = c;
        }
        if (off) return Goal{*off, false};
    }
    if (++idle_ < kPatienceFrames) return std::nullopt;
    return Goal{hops[static_cast<size_t>(random_.Range(0, static_cast<int>(hops.size())))], false};
}

void AutoplayBot::Choose(World& world) {
    PlayerControl* player = PlayerControl::OnPlayer(world);
    Camera* camera = Camera::main(world);
    if (!player || !camera || player->bIsMoving) return;
    // The next answer waits until the last one's flash has gone.
    if (flashShown_) return;
    const glm::vec3 standing = player->transform().position();
    if (RidingMovingCube(*player)) return;
    if (!zoomedOut_) {
        // See as much of the board as the camera allows, as a player pinching out would.
        world.input().Scroll(-kZoomOutNotches);
        zoomedOut_ = true;
        return;
    }
    if (options_.usePowerups && UsePowerup(world)) {
        wait_ = kAfterHopFrames;
        return;
    }
    if (const QuestionManager* questions = QuestionManager::instance(world)) {
        const Text* shown = questions->GO_Question.get();
        const std::string& question = shown ? shown->text : questions->sCurrentQns;
        if (question != questionRead_) {
            questionRead_ = question;
            const float seconds =
                options_.thinkSeconds + static_cast<float>(question.size()) /
                                            std::max(1.0f, options_.readingCharsPerSecond);
            wait_ = static_cast<int>(seconds * 60.0f);
            if (wait_ > 0) return;
        }
    }
    // Read, the question panel is tapped away to see the board (after an answer it stays up).
    if (const HUDButtonScript* hud = HUDButtonScript::instance(world); hud && hud->bIsQnsShown) {
        const GameObject* panel = hud->goQuestion.get();
        const auto* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
        if (rect && panel->activeInHierarchy()) {
            world.input().Tap(rect->ScreenRect().center());
            wait_ = kAfterHopFrames;
            return;
        }
    }
    const BotBoardView view = BotBoardView::Read(world);
    const glm::ivec2 from = CellAt(standing);
    std::optional<Goal> goal = NextGoal(world, view, from);
    if (!goal) {
        // Nothing in reach yet: a moving cube will come by.
        wait_ = kAfterHopFrames;
        return;
    }
    if (goal->cell == from) {
        // The cube came up under the character's feet: step off and come back.
        const auto distance = view.Distances(from);
        std::optional<glm::ivec2> aside;
        for (glm::ivec2 step :
             {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            const glm::ivec2 c = from + step;
            if (BotBoardView::OnBoard(c) && distance[c.x][c.y] == 1 && !view.teleporter[c.x][c.y])
                aside = c;
        }
        if (!aside) return;
        goal = Goal{*aside, false};
    }
    // The path finder takes its own shortest route, which may cross a teleporter: stop short.
    if (const glm::ivec2 stop = view.SafeStop(from, goal->cell); stop != goal->cell) {
        goal = Goal{stop, false};
    }
    if (!TapCell(world, *camera, goal->cell)) {
        // Off screen, or hidden behind the character or the HUD: walk toward it first, to the
        // cube on screen that is closest to it.
        const std::optional<glm::ivec2> toward =
            TapToward(world, *camera, view, from, goal->cell, random_);
        if (!toward) {
            wait_ = kAfterHopFrames;
            return;
        }
        goal = Goal{*toward, false};
    }
    goal_ = *goal;
    idle_ = 0;
    phase_ = Phase::Walking;
    stuck_ = 0;
    wait_ = 2;
}

void AutoplayBot::Step(World& world) {
    if (outcome_) return;
    // The last answer's flash and the end screen can come up together: report the answer first.
    ReportFlash(world);
    if (CheckEnd(world)) return;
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
                    wait_ = kReadingFrames;
                }
            }
            return;
        case Phase::Choose:
            if (playing) Choose(world);
            return;
        case Phase::Walking: {
            if (!player) return;
            const glm::vec3 p = player->transform().position();
            const bool there = std::abs(p.x - static_cast<float>(goal_.cell.x)) < 0.15f &&
                               std::abs(p.z - static_cast<float>(goal_.cell.y)) < 0.15f;
            if (there && !player->bIsMoving) {
                if (!goal_.pick) {
                    // Standing on a teleporter that sent nobody anywhere: it is off, at least
                    // for a while (they rest a few seconds after a teleport).
                    if (BotBoardView::Read(world).teleporter[goal_.cell.x][goal_.cell.y]) {
                        learned_[{goal_.cell.x, goal_.cell.y}] = goal_.cell;
                        offUntil_[{goal_.cell.x, goal_.cell.y}] =
                            world.time().time + kTeleporterRestSeconds;
                    }
                    if (OnRestingMover(world)) boardedAt_ = goal_.cell;
                    phase_ = Phase::Choose;
                    wait_ = kAfterHopFrames;
                    return;
                }
                Tap(world, "PickDropButton");
                phase_ = Phase::Picked;
                stuck_ = 0;
                return;
            }
            const glm::ivec2 at = CellAt(p);
            if (!player->bIsMoving && at != goal_.cell && BotBoardView::OnBoard(at)) {
                const BotBoardView view = BotBoardView::Read(world);
                if (view.teleporter[goal_.cell.x][goal_.cell.y] && view.teleporter[at.x][at.y]) {
                    learned_[{goal_.cell.x, goal_.cell.y}] = at;
                    phase_ = Phase::Choose;
                    return;
                }
            }
            // No route after all, a teleport on the way, or a tap that missed: choose again.
            if (!player->bIsMoving && !RidingMovingCube(*player) && ++stuck_ > kStuckFrames) {
                phase_ = Phase::Choose;
                plan_.clear();
            }
            return;
        }
        case Phase::Picked: {
            // In the arena the first two picks only fill slots; the third brings the verdict.
            if (plan_.size() > 1) {
                const glm::ivec2 picked = plan_.front();
                for (CubeNode* cube : GroundCubes(world)) {
                    // A picked arena cube shows "?" until the equation is checked.
                    const bool taken = cube->bIsNumberTaken || cube->nNumber == "?";
                    if (CellAt(cube->transform().position()) == picked && taken) {
                        plan_.erase(plan_.begin());
                        phase_ = Phase::Choose;
                        return;
                    }
                }
            }
            if (++stuck_ > 120) {
                phase_ = Phase::Choose;
                plan_.clear();
            }
            return;
        }
    }
}

}  // namespace calcora
