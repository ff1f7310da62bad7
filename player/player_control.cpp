/*
 * Walks the player over the board, lets it ride moving cubes, brings it back from edges and falls,
 * and handles the cubes it carries. A tap enters through SetPosition, which teleports, snipes or
 * asks AstarGrid for a route; Update then runs Moveto each frame, and Moveto calls Move for the
 * next cell and Step for the motion. vNextPositiontoMove is the final target, vNextPos the cell
 * being walked to and vPrevPos the last one reached. The pick-up methods depend on goCurrentBlock
 * and goStandingBlock, which Moveto keeps up to date.
 */
#include "player/player_control.h"

#include <cmath>
#include <string>

#include "board/cube_node.h"
#include "flow/pref_keys.h"
#include "flow/respawn.h"
#include "flow/round_links.h"
#include "menus/audio_script.h"
#include "menus/star_particle.h"
#include "platform/scene_state.h"
#include "platform/world.h"
#include "player/astar_grid.h"
#include "player/ground_ray.h"
#include "questions/answer_manager.h"

namespace calcora {

namespace {

// Within this distance the player counts as having arrived, since a step is not cut short at its
// goal and would rarely land on it exactly.
constexpr float kNear = 0.1f;
constexpr float kRayLength = 1.0f;
constexpr float kMarkerHeight = 0.27f;
constexpr float kUnreachablePulseSeconds = 0.45f;
// Above the height of 1 below which Update treats the player as fallen, so a respawn does not set
// off another one.
constexpr float kRespawnHeight = 1.5f;
constexpr float kSlowFactor = 0.5f;
constexpr double kSlowSeconds = 3.0;
// The girl is child 1 of the player object and wears her skin on her child 0; the boy is
// child 2 and wears his on his child 1.
constexpr int kGirlChild = 1;
constexpr int kBoyChild = 2;
constexpr int kGirlSkinChild = 0;
constexpr int kBoySkinChild = 1;

// Gives null for an empty reference as well as for an object without a CubeNode, so callers need
// one test only.
CubeNode* CubeOf(const Ref<GameObject>& cube) {
    GameObject* object = cube.get();
    return object ? object->GetComponent<CubeNode>() : nullptr;
}

GameObject* Child(const GameObject& parent, int index) {
    const auto& children = parent.children();
    return index < static_cast<int>(children.size()) ? children[static_cast<size_t>(index)]
                                                     : nullptr;
}

// Leaves height out, because targets are stored at heights of 1 or 1.095 that need not match the
// player's own.
float PlanarDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool IsOperator(const std::string& text) {
    return text == "+" || text == "-" || text == "*" || text == "/";
}

// The heading that faces the next cell: the four directions of the grid, +z being 0.
float FacingYaw(const glm::vec3& direction) {
    // The angle is measured from +z. A zero direction gives 0 instead of a division by zero, and
    // the clamp keeps rounding from pushing the cosine outside the range acos accepts.
    const float length = glm::length(direction);
    const float a = length > 0.0f
                        ? glm::degrees(std::acos(glm::clamp(direction.z / length, -1.0f, 1.0f)))
                        : 0.0f;
    // acos cannot tell left from right, so the sign of x decides. Direction (-1, 0, 0) has an
    // angle of 90 and faces -90, while (0, 0, -1) has 180 and keeps it.
    if (a > 45.0f && a < 135.0f) {
        if (direction.x > 0.0f) return 90.0f;
        if (direction.x < 0.0f) return -90.0f;
    }
    return a > 135.0f ? 180.0f : 0.0f;
}

}  // namespace

PlayerControl* PlayerControl::OnPlayer(World& world) {
    GameObject* player = world.FindWithTag("Player");
    return player ? player->GetComponent<PlayerControl>() : nullptr;
}

void PlayerControl::Start() {
    World& w = world();
    AudioScript = calcora::AudioScript::OnSoundSource(w);
    if (!AudioScript) LogSkippedStep(w, "SoundSource", "the player's sounds");
    goPointer = w.Find("Pointer", true);
    if (!goPointer) LogSkippedStep(w, "Pointer", "the tap marker");
    Dress();
}

void PlayerControl::Dress() {
    World& w = world();
    const bool girl = w.prefs().GetInt(keys::kGender) == 0;
    GameObject* model = Child(gameObject(), girl ? kGirlChild : kBoyChild);
    // Returning here leaves anim empty, which is why it is tested wherever it is used.
    if (!model) {
        w.log().Error("PlayerControl: the player has no character model");
        return;
    }
    (girl ? goFemalePlayer : goMalePlayer) = model;
    const std::string path =
        w.prefs().GetString(girl ? keys::kFemaleMaterial : keys::kMaleMaterial);
    GameObject* skin = Child(*model, girl ? kGirlSkinChild : kBoySkinChild);
    MeshRenderer* renderer = skin ? skin->GetComponent<MeshRenderer>() : nullptr;
    if (auto material = w.resources().LoadMaterial(path); material && renderer) {
        renderer->material = std::move(material);
    } else {
        // A player who never visited the shop wears the model's own default skin.
        std::string line = "PlayerControl: kept the default skin, no material at ";
        line += path;
        w.log().Info(line);
    }
    model->SetActive(true);
    anim = model->GetComponent<Animator>();
}

void PlayerControl::Update() {
    // No walking is done in a frame that begins below height 1. The height is read again after
    // ReSpawn, so the fall is charged only if the player really was lifted back.
    if (transform().position().y < 1.0f) {
        if (AnswerManager* answers = AnswerManager::instance(world())) {
            answers->ReSpawn();
        } else {
            world().log().Error("PlayerControl: no AnswerManager to put the player back");
        }
        // A player who drops off the board is put back here, long before the volume under the
        // board is reached, so this is where the fall is paid for (once it is back on a cube).
        if (transform().position().y >= 1.0f) PayForFall(world());
        return;
    }
    Moveto();
}

// An empty result means nothing lies within one unit below the player. Moveto takes that as having
// walked over an edge.
std::optional<RaycastHit> PlayerControl::CastDown() const {
    const Ray ray{transform().position(), {0.0f, -1.0f, 0.0f}};
    return world().physics().RaycastFromInside(ray, kRayLength);
}

void PlayerControl::Step(const glm::vec3& from, const glm::vec3& goal) {
    const glm::vec3 toward = goal - from;
    const float length = glm::length(toward);
    // Start and goal coincide, so there is no direction, and dividing by the length would give an
    // invalid position.
    if (length <= 0.0f) return;
    transform().SetPosition(transform().position() +
                            toward / length * fSpeed * world().time().deltaTime);
}

void PlayerControl::Ride(GameObject* block) {
    GameObject& self = gameObject();
    if (self.parent() != block) self.SetParent(block, true);
}

void PlayerControl::ShowMarker(bool shown) {
    // The red pulse hides the marker itself once it is over.
    if (!shown && pulsing_) return;
    if (GameObject* marker = goPointer.get()) marker->SetActive(shown);
}

Routine PlayerControl::UnreachablePulse() {
    if (!noPathRing_) {
        noPathRing_ = std::make_shared<Material>(
            Material{"Pointer No Path", {0.95f, 0.27f, 0.30f, 1.0f}, {0.8f, 0.12f, 0.16f, 1.0f}});
    }
    auto ring = [this]() -> MeshRenderer* {
        GameObject* marker = goPointer.get();
        return marker ? marker->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    };
    // Checked before anything is changed. A renderer found here also proves that goPointer is set,
    // so it can be used directly below.
    MeshRenderer* shown = ring();
    if (!shown) co_return;
    const int tap = taps_;
    const std::shared_ptr<Material> own = shown->material;
    const glm::vec3 size = goPointer->transform().localScale();
    shown->material = noPathRing_;
    // Moveto asks to hide the marker in every frame without a route while the player is on the
    // ground away from its target. This flag makes ShowMarker ignore that, or the pulse would
    // vanish at once.
    pulsing_ = true;
    for (float t = 0.0f; t < kUnreachablePulseSeconds && taps_ == tap;
         t += world().time().deltaTime) {
        GameObject* marker = goPointer.get();
        if (!marker) break;
        // One swell and back: out to a third larger at the middle of the pulse.
        const float swell = std::sin(3.14159265f * t / kUnreachablePulseSeconds);
        marker->transform().SetLocalScale(size * (1.0f + 0.35f * swell));
        co_await NextFrame();
    }
    // Material and size are put back however the loop ended, whether by time or by a newer tap. At
    // the middle, t = 0.225, the sine is 1 and the marker had grown to 1.35 times its size.
    pulsing_ = false;
    if (MeshRenderer* r = ring()) r->material = own;
    if (GameObject* marker = goPointer.get()) {
        marker->transform().SetLocalScale(size);
        // A later tap has put the marker where it leads.
        if (taps_ == tap) marker->SetActive(false);
    }
}

// Decides the frame by the distance to the final target in the ground plane. Farther than kNear
// the player walks its route, stands still without one, or steps back from an edge; nearer, it has
// arrived and the cube below becomes the current one. Falling is assumed until a branch finds
// support.
void PlayerControl::Moveto() {
    AstarGrid* astar = AstarGrid::instance(world());
    bIsMoving = false;
    bool falling = true;

    float d = PlanarDistance(transform().position(), vNextPositiontoMove);
    // Walking clears centered, so the snap to the middle of the target happens once per walk and
    // not in each frame spent standing there.
    if (d < kNear && !centered) {
        const glm::vec3 p = transform().position();
        transform().SetPosition({vNextPositiontoMove.x, p.y, vNextPositiontoMove.z});
        centered = true;
    }

    // Measured again because the snap has just moved the player.
    d = PlanarDistance(transform().position(), vNextPositiontoMove);
    if (d > kNear) {
        const auto hit = CastDown();
        GameObject* ground = hit ? hit->gameObject() : nullptr;
        if (ground && IsGround(*ground)) {
            goStandingBlock = ground;
            // While bMoveBack is set the route is ignored, until the player is within kNear of
            // vPrevPos again.
            if (!astar || !astar->m_bPathFound || bMoveBack) {
                ShowMarker(false);
                if (bMoveBack) {
                    Step(transform().position(), vPrevPos);
                    if (glm::distance(transform().position(), vPrevPos) < kNear) bMoveBack = false;
                }
            } else {
                bReached = false;
                centered = false;
                const glm::vec3 before = transform().position();
                // Must be asked before Move, which replaces vNextPos as soon as that cell is
                // reached. At (3.05, 4.02) on the way to (4, 4), the direction then runs from (3,
                // 4) and is exactly +x.
                const bool movingOn = PlanarDistance(before, vNextPos) < kNear;
                const glm::vec3 next = Move();
                // On moving on, the direction runs from the cell the player is on, so that it
                // lies along the grid; the player itself is not moved by that.
                const glm::vec3 from =
                    movingOn ? glm::vec3(std::trunc(before.x), before.y, std::trunc(before.z))
                             : before;
                Step(from, next);
                bIsMoving = true;
            }
            // Walking onto a fixed cube ends the ride on a moving one; otherwise the player would
            // stay its child and be carried along from afar.
            if (!IsMovingGround(*ground)) Ride(nullptr);
            falling = false;
        } else if (!hit) {
            // Nothing is below and the target was not reached, so the route is dropped and the
            // player heads for the last cell it stood on. bMoveBack keeps this going in later
            // frames, once there is ground below again.
            if (!bReached) {
                if (astar) astar->Reset();
                bMoveBack = true;
                Step(transform().position(), vPrevPos);
            }
        }
    } else {
        const auto hit = CastDown();
        GameObject* ground = hit ? hit->gameObject() : nullptr;
        const bool onGround = ground && IsGround(*ground);
        // Unlike the tests above, this one includes height, so a player standing at a different
        // height from its target still gets its arrival recorded.
        if (glm::distance(transform().position(), vNextPositiontoMove) != 0.0f) {
            bReached = true;
            if (onGround) {
                goCurrentBlock = ground;
                goStandingBlock = ground;
                ShowMarker(false);
                falling = false;
                if (IsMovingGround(*ground)) {
                    Ride(ground);
                    // The target travels with the player, so being carried opens no distance
                    // between them that would look like a walk still to be done.
                    vNextPositiontoMove = transform().position();
                } else {
                    Ride(nullptr);
                }
            }
        } else if (onGround) {
            falling = false;
        }
    }

    if (Animator* animator = anim.get()) {
        animator->SetBool("IsFalling", falling);
        animator->SetBool("IsRunning", bIsMoving);
    }
}

glm::vec3 PlayerControl::Move() {
    const glm::vec3 p = transform().position();
    // Arrival is judged in the ground plane: a step taken in the air (just after a respawn)
    // carries that height, which the character, back on its feet, never reaches.
    if (PlanarDistance(p, vNextPos) < kNear) {
        // The reached cell becomes the place to retreat to before the next one is fetched. Only x
        // and z come from the route; the height stays the player's own, so the step is level.
        vPrevPos = vNextPos;
        AstarGrid* astar = AstarGrid::instance(world());
        const glm::vec3 s = astar ? astar->GetNextStep() : glm::vec3(0.0f);
        vNextPos = {s.x, p.y, s.z};
        transform().SetEulerAngles({0.0f, FacingYaw(vNextPos - p), 0.0f});
    }
    return vNextPos;
}

void PlayerControl::PlaySound(void (calcora::AudioScript::*sound)()) {
    if (calcora::AudioScript* audio = AudioScript.get()) (audio->*sound)();
}

void PlayerControl::SetPosition() {
    World& w = world();
    AstarGrid* astar = AstarGrid::instance(w);
    const glm::vec3 p = transform().position();
    // Teleport is tested first and wins if both flags are set. Both jumps keep the player's height
    // and take only x and z from the tap.
    if (teleport) {
        PlaySound(&calcora::AudioScript::TeleportSound);
        transform().SetPosition({vTempPos.x, p.y, vTempPos.z});
        resetAstar();
    } else if (snipeAnswer) {
        PlaySound(&calcora::AudioScript::SnipeAnswerSound);
        // vNextPositiontoMove is left as it was, so Moveto finds the player away from its target
        // and updates goStandingBlock but not goCurrentBlock. PickUpInstant waits for that
        // difference.
        transform().SetPosition({vTempPos.x, p.y, vTempPos.z});
        resetAstar();
        StartRoutine(SnipeAnswer(p));
        PlaySound(&calcora::AudioScript::SnipeAnswerSound);
    } else {
        ++taps_;
        vNextPositiontoMove = vTempPos;
        // Setting the next cell to the player's own place makes the following Move count as an
        // arrival. It then fetches the first step of the new route and stores this place in
        // vPrevPos.
        vNextPos = p;
        if (GameObject* marker = goPointer.get()) {
            marker->transform().SetPosition({vTempPos.x, kMarkerHeight, vTempPos.z});
            marker->SetActive(true);
        }
        if (!astar) {
            LogSkippedStep(w, "AstarGrid", "finding the path");
            return;
        }
        // Before the first step the player has not looked below yet: its own cell stands in.
        const GameObject* standing = goStandingBlock.get();
        if (!astar->FindAstar(standing ? standing->transform().position() : p,
                              vNextPositiontoMove)) {
            PlaySound(&calcora::AudioScript::playNoPath);
            StartRoutine(UnreachablePulse());
        }
    }
}

void PlayerControl::resetAstar() {
    if (AstarGrid* astar = AstarGrid::instance(world())) astar->Reset();
}

// Takes orgPos by value because the routine outlives the SetPosition call whose local it is given.
// It tries again each frame until the pick-up succeeds.
Routine PlayerControl::SnipeAnswer(glm::vec3 orgPos) {
    while (!PickUpInstant(orgPos)) co_await NextFrame();
}

bool PlayerControl::PickUpInstant(const glm::vec3& orgPos) {
    CubeNode* cube = CubeOf(goStandingBlock);
    if (bIsMoving || !cube || cube->bIsNumberTaken || goStandingBlock == goCurrentBlock) {
        return false;
    }
    AnswerManager* answers = AnswerManager::instance(world());
    if (!answers) {
        LogSkippedStep(world(), "AnswerManager", "the instant pick-up");
        return false;
    }
    // The answer has to be set before CheckAnswer can judge it, and the player returns to orgPos
    // only after the cube is taken.
    answers->SetAnswer(cube->nNumber);
    goPickUpBlock = goStandingBlock;
    goCurrentBlock = goStandingBlock;
    cube->PickUp();
    answers->CheckAnswer();
    transform().SetPosition(orgPos);
    return true;
}

bool PlayerControl::PickUp() {
    CubeNode* cube = CubeOf(goCurrentBlock);
    if (bIsMoving || !cube || cube->bIsNumberTaken) return false;
    AnswerManager* answers = AnswerManager::instance(world());
    if (!answers) {
        LogSkippedStep(world(), "AnswerManager", "picking up the cube");
        return false;
    }
    // Drop must come first: it finds the old cube through goPickUpBlock, which is replaced below,
    // and it removes the answer, which would otherwise wipe the new one.
    Drop();
    answers->SetAnswer(cube->nNumber);
    goPickUpBlock = goCurrentBlock;
    cube->PickUp();
    return true;
}

void PlayerControl::Drop() {
    if (AnswerManager* answers = AnswerManager::instance(world())) answers->RemoveAnswer();
    if (CubeNode* carried = CubeOf(goPickUpBlock)) {
        carried->Drop();
    } else if (CubeNode* current = CubeOf(goCurrentBlock)) {
        current->Drop();
    }
}

// Fills three slots, one for an operator and two for numbers. Taking 7, + and 3 puts 7 in
// goPickUpBlock, + in goPickUpSymbolBlock and 3 in goPickUpBlock2; a further cube is refused and
// left unchanged.
bool PlayerControl::MultiplePickUp() {
    CubeNode* cube = CubeOf(goCurrentBlock);
    if (bIsMoving || !cube || cube->nNumber == "?" || cube->bIsNumberTaken) return false;
    AnswerManager* answers = AnswerManager::instance(world());
    if (!answers) {
        LogSkippedStep(world(), "AnswerManager", "picking up the cubes");
        return false;
    }
    if (IsOperator(cube->nNumber)) {
        if (goPickUpSymbolBlock) return false;
        goPickUpSymbolBlock = goCurrentBlock;
        answers->SetSymbolANswer(cube->nNumber);
    } else if (!goPickUpBlock) {
        goPickUpBlock = goCurrentBlock;
        answers->SetMultipleAnswer(cube->nNumber);
    } else if (!goPickUpBlock2) {
        goPickUpBlock2 = goCurrentBlock;
        answers->SetMultipleAnswer(cube->nNumber);
    } else {
        return false;
    }
    cube->PickUp();
    // The text is saved before "?" overwrites it, since PutBack restores it from there. The "?"
    // also keeps the cube from being picked up twice.
    cube->backupNumber = cube->nNumber;
    cube->nNumber.assign(1, '?');
    return true;
}

void PlayerControl::PutBack(Ref<GameObject>& carried) {
    if (CubeNode* cube = CubeOf(carried)) {
        // The cube shows its number again, so it must offer it again too: a cube left on "?"
        // could never be picked up until the next deal.
        if (cube->nNumber == "?") cube->nNumber = cube->backupNumber;
        cube->Drop();
    }
    // The slot is emptied even if its cube no longer exists, so that it can be filled again. The
    // parameter is a reference for this reason.
    carried.Reset();
}

// Undoes one pick-up per call in a fixed order, whatever order they were taken in: second number,
// operator, first number. After 7, + and 3, three calls put back 3, + and 7.
void PlayerControl::MultipleDrop() {
    AnswerManager* answers = AnswerManager::instance(world());
    if (goPickUpBlock) {
        if (answers) answers->RemoveMultipleAnswer();
        if (goPickUpBlock2) {
            PutBack(goPickUpBlock2);
        } else if (goPickUpSymbolBlock) {
            PutBack(goPickUpSymbolBlock);
        } else {
            PutBack(goPickUpBlock);
        }
    } else if (goPickUpSymbolBlock) {
        if (answers) answers->RemoveMultipleAnswer();
        PutBack(goPickUpSymbolBlock);
    }
}

void PlayerControl::Respawn(float x, float z) {
    transform().SetPosition({x, kRespawnHeight, z});
    // A fall's speed would carry into the new cell.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->velocity = glm::vec3(0.0f);
    // The target moves to the new cell too, and the route and bMoveBack are cleared; otherwise
    // Moveto would set off for a place from before the fall.
    vNextPositiontoMove = {x, 1.0f, z};
    if (Animator* animator = anim.get()) animator->SetBool("IsFalling", false);
    resetAstar();
    bMoveBack = false;
    bReached = false;
}

void PlayerControl::SlowDownPlayer() {
    // Read only at the start, so setting noSlowDown later does not end a slow-down already
    // running.
    if (noSlowDown) return;
    StartRoutine(SlowDown());
}

Routine PlayerControl::SlowDown() {
    World& w = world();
    fSpeed *= kSlowFactor;
    if (StarParticle* stars = StarParticle::instance(w)) stars->bPlaying = true;
    co_await Wait(kSlowSeconds);
    // Set to the fixed walking speed, not doubled, so slow-downs that overlap cannot leave a wrong
    // speed behind. The stars are looked up afresh because they may have gone during the wait.
    fSpeed = kWalkSpeed;
    if (StarParticle* stars = StarParticle::instance(w)) stars->bPlaying = false;
}

}  // namespace calcora
