/*
 * Keeps the two devices of a match in step. The owner's device compares its character, board,
 * target and score with the synchronized values, stores any difference through a setter and,
 * except for the host's own score, sends it on as a command. On the host a setter also runs the
 * value's reaction; on a client the reactions run when a state record arrives. Records and
 * commands are both read into a Record and checked before the object changes. Targets pass through
 * the shared answer manager, so one taken from the other device's object is picked up by the own
 * object on its next frame.
 */
#include "player/versus/player.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>

#include "board/grid_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "hud/hud_button_script.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "player/versus/board_string.h"
#include "questions/answer_manager.h"
#include "questions/number_redeal.h"
#include "questions/question_manager.h"

namespace calcora {

namespace {

constexpr glm::vec3 kArenaScale{0.5f, 0.5f, 0.5f};
// The twelve change bits 0x1 to 0x800 together. A new synchronized value needs this mask widened,
// or ReadRecord rejects its bit.
constexpr uint32_t kAllBits = 0xFFF;
// A target that arrives this close to the end of the host's period came with its deal.
constexpr float kDealWindow = 0.05f;

// The value's type picks the overload, for both OnSerialize and Command. Each form must match the
// read of the same value in ReadRecord: integers are packed here and read back with
// ReadPackedInt32.
void Write(NetWriter& w, int32_t v) {
    w.WritePackedInt32(v);
}
void Write(NetWriter& w, const std::string& v) {
    w.WriteString(v);
}
void Write(NetWriter& w, const glm::vec3& v) {
    w.WriteVector3(v);
}
void Write(NetWriter& w, const glm::quat& v) {
    w.WriteQuaternion(v);
}
// A string literal passed to Write would land here, because a pointer converts to bool before it
// converts to std::string. Pass a std::string instead.
void Write(NetWriter& w, bool v) {
    w.WriteBool(v);
}
void Write(NetWriter& w, float v) {
    w.WriteFloat(v);
}

// Two characters of prefix, eight digits and the closing null take 11 of the 16 bytes. 0x2a
// becomes "0x0000002a".
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", value);
    return text;
}

// Every value of a state record, as read before any of it is used.
struct Record {
    int32_t gender = 0;
    std::string femaleSkin, maleSkin;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool falling = false, running = false;
    std::string board, answer;
    int32_t score = 0, opponent = 0;
    float time = 0.0f;
};

// Reads the values the mask names, in the order of the record, and judges them: a board that
// does not fit the local one, a target that is no number or a clock that is not finite make
// the record bad.
bool ReadRecord(NetReader& r, uint32_t mask, size_t localCubes, Record& out) {
    // A mask of 0x1001 leaves 0x1000 here and fails the reader. The reads below still run; their
    // outcome is judged once, at the ok() test.
    if (mask & ~kAllBits) r.Fail("change bits " + Hex(mask & ~kAllBits) + " name no value");
    // The values carry no tags on the wire, so this order must stay the same as in OnSerialize.
    // One read out of place would shift every value after it.
    if (mask & Player::kGenderBit) out.gender = r.ReadPackedInt32();
    if (mask & Player::kFemaleSkinBit) out.femaleSkin = r.ReadString();
    if (mask & Player::kMaleSkinBit) out.maleSkin = r.ReadString();
    if (mask & Player::kTransformBit) out.position = r.ReadVector3();
    if (mask & Player::kRotationBit) out.rotation = r.ReadQuaternion();
    if (mask & Player::kIsFallingBit) out.falling = r.ReadBool();
    if (mask & Player::kIsRunningBit) out.running = r.ReadBool();
    if (mask & Player::kBoardBit) out.board = r.ReadString();
    if (mask & Player::kAnswerBit) out.answer = r.ReadString();
    if (mask & Player::kScoreBit) out.score = r.ReadPackedInt32();
    if (mask & Player::kOpponentBit) out.opponent = r.ReadPackedInt32();
    if (mask & Player::kTimeBit) out.time = r.ReadFloat();
    if (!r.ok()) return false;
    if (mask & Player::kBoardBit) {
        if (std::string problem = BoardStringProblem(out.board, localCubes); !problem.empty())
            r.Fail(problem);
    }
    // An empty target is accepted, since Answer is empty until a round has supplied one.
    if ((mask & Player::kAnswerBit) && !out.answer.empty() && !IsTargetText(out.answer))
        r.Fail("a target that is no whole number");
    if ((mask & Player::kTimeBit) && !std::isfinite(out.time)) r.Fail("a clock that is not finite");
    return r.ok();
}

// Shows the other player's points. The host publishes its points as Score and the client its
// points as Opponent: with 40 on the host and 25 on the client, the client's OnChangeScore shows
// 40 and the host's OnChangeOpponent shows 25. The preference is written even when the scene has
// no label.
void ShowScore(World& world, int32_t value) {
    world.prefs().SetInt(keys::kScore, value);
    if (GameObject* shown = world.FindWithTag("Score")) {
        if (Text* text = shown->GetComponent<Text>()) text->text = std::to_string(value);
    }
}

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------

void Player::Awake() {
    World& w = world();
    w.DontDestroyOnLoad(&gameObject());
    Prefs& prefs = w.prefs();
    // Fields are assigned directly here, not through the setters, so no reaction runs and no
    // change is marked.
    gender = prefs.GetInt(keys::kGender);
    femaleSkin = prefs.GetString(keys::kFemaleMaterial);
    maleSkin = prefs.GetString(keys::kMaleMaterial);
    Transform = transform().position();
    Rotation = transform().rotation();
    if (Animator* animator = ShownAnimator()) {
        IsFalling = animator->GetBool("IsFalling");
        IsRunning = animator->GetBool("IsRunning");
    }
    StartRoutine(Lobby());
}

void Player::OnStartClient() {
    // The initial state record only fills the fields. These calls put gender and skins on the
    // model: one mesh is shown, the other hidden, and each material loaded.
    OnChangeGender(gender);
    OnChangeFemaleSkin(femaleSkin);
    OnChangeMaleSkin(maleSkin);
}

bool Player::InArena() const {
    return world().scenes().GetActiveScene().name == kArenaScene.name;
}

// Runs for every networked player, own or copied. It waits frame by frame until the arena is the
// active scene, then calls ArenaEntry once.
Routine Player::Lobby() {
    transform().SetPosition(kLobbyPlace);
    // Half a turn about the vertical axis.
    transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    transform().SetLocalScale(kLobbyScale);
    while (!InArena()) {
        if (hasAuthority()) {
            KeepCharacterInLine();
            // Has to follow KeepCharacterInLine: on the host a changed gender runs OnChangeGender,
            // which switches a mesh on again.
            HideMeshes();
        }
        co_await NextFrame();
    }
    ArenaEntry();
}

void Player::ArenaEntry() {
    World& w = world();
    transform().SetLocalScale(kArenaScale);
    AnswerManager* answers = AnswerManager::instance(w);
    PointSystem* points = PointSystem::instance(w);
    // Comes before SaveBoard and the read of the target below, so that both are taken after the
    // respawn.
    if (answers) answers->ReSpawn();
    const int32_t score = points ? points->GetScore() : 0;
    NetworkBoard(SaveBoard());
    // Without an answer manager the stored target is kept.
    NetworkAnswer(answers ? answers->fCurrentQuestionAnswer : Answer);
    NetworkScore(score);
    NetworkOpponent(score);
    // Passing a field its own value marks no change; on the host it still runs the reaction.
    NetworkTransform(Transform);
    NetworkRotation(Rotation);
    // On a client the setters above only store, so the reactions are called directly from here on
    // to apply the values. On the host this runs them again.
    OnChangeFalling(IsFalling);
    OnChangeRunning(IsRunning);
    NetworkBoard(Board);
    LoadBoard(Board);
    OnChangeAnswer(Answer);
    OnChangeScore(Score);
    OnChangeOpponent(Opponent);
    // Starts the period at zero, after the reactions have run.
    NetworkTime(0.0f);
}

// ---- every frame and physics step, for the own object in the arena ----------------------------

// Once the link has gone, the object goes at the end of the frame: nothing more is sent.
void Player::Update() {
    if (!hasAuthority() || !InArena() || !isClientActive()) return;
    World& w = world();
    if (GameObject* shown = w.FindWithTag("TimeLeft")) {
        if (Text* text = shown->GetComponent<Text>()) {
            // Cuts the fraction off instead of rounding: at Time 12.36 the text "17.640000"
            // becomes "17".
            const std::string left = std::to_string(interpolationPeriod - Time);
            text->text = left.substr(0, left.find('.'));
        }
    }
    HUDButtonScript* hud = HUDButtonScript::instance(w);
    AnswerManager* answers = AnswerManager::instance(w);
    // The clock runs on both devices, each for its own object. On the host OnChangeTime first
    // stores 0 and the setter then stores the advanced time.
    NetworkTime(Time + w.time().deltaTime);
    bool dealt = false;
    if (Time >= interpolationPeriod) {
        // Carries the overshoot into the next period: 30.01 becomes about 0.01. On the host, a new
        // target stored further down sets the clock to 0 after all.
        NetworkTime(Time - interpolationPeriod);
        // Only the host deals. A client whose clock wraps shows the same effects but waits for the
        // target to arrive.
        dealt = isServer() && answers;
        if (dealt) answers->ChangeMultiAnswer();
        if (hud) {
            hud->NextAnswerEffect();
            hud->DisplayQnsScreenAlways();
        }
    }
    KeepCharacterInLine();

    // Taken after the deal above, so a newly dealt board is published in the same frame.
    const std::string board = SaveBoard();
    if (Board != board) {
        NetworkBoard(board);
        // On a client NetworkBoard runs no reaction, so the board is loaded explicitly.
        // TakeLocalTarget below and PutSkin in KeepCharacterInLine are called for the same reason.
        LoadBoard(Board);
        CmdChangeBoard(Board);
    }
    // Catches a target set on this device as well as one that TakeLocalTarget put into the manager
    // from the other device's object.
    if (answers && Answer != answers->fCurrentQuestionAnswer) {
        NetworkAnswer(answers->fCurrentQuestionAnswer);
        TakeLocalTarget();
        CmdChangeAnswer(Answer);
    }

    const int32_t score = PointSystem::instance(w) ? PointSystem::instance(w)->GetScore() : 0;
    if (isServer()) {
        // Needs no command: the setter marks the change, and the next state record carries it to
        // the client.
        if (Score != score) NetworkScore(score);
    } else if (Opponent != score) {
        NetworkOpponent(score);
        CmdChangeOpponent(score);
    }
    // Last, because Board and Answer hold the new deal only after the two comparisons above.
    if (dealt && onPeriodDeal) onPeriodDeal(Board, Answer);
}

// Copies the locally controlled character, found by its tag, into this object: place and turn
// first, then the animation flags. Commands go out only for values that differ from the stored
// ones.
void Player::FixedUpdate() {
    if (!hasAuthority() || !InArena() || !isClientActive()) return;
    GameObject* character = world().FindWithTag("Player");
    if (!character) return;
    const glm::vec3 at = character->transform().position();
    if (Transform != at) {
        NetworkTransform(at);
        CmdChangeTransform(at);
    }
    const glm::quat turn = character->transform().rotation();
    if (Rotation != turn) {
        NetworkRotation(turn);
        CmdChangeRotation(turn);
    }
    transform().SetPosition(Transform);
    transform().SetRotation(Rotation);

    const bool boy = gender != 0;
    const auto& children = character->children();
    // The character's models sit one place later than those of this object: 1 and 2 there, 0 and 1
    // in Model.
    const size_t modelChild = boy ? 2 : 1;
    Animator* own =
        children.size() > modelChild ? children[modelChild]->GetComponent<Animator>() : nullptr;
    if (own) {
        // The shown animator is set on every step, whether or not a flag has changed.
        if (Animator* shown = ShownAnimator()) {
            shown->SetBool("IsFalling", own->GetBool("IsFalling"));
            shown->SetBool("IsRunning", own->GetBool("IsRunning"));
        }
        const bool falling = own->GetBool("IsFalling");
        if (IsFalling != falling) {
            NetworkIsFalling(falling);
            own->SetBool("isFalling", falling);
            CmdChangeFalling(falling);
        }
        const bool running = own->GetBool("IsRunning");
        if (IsRunning != running) {
            NetworkIsRunning(running);
            own->SetBool("isRunning", running);
            CmdChangeRunning(running);
        }
    }
    // Done on every step, since a gender reaction may have switched a mesh on since the last one.
    HideMeshes();
}

// Follows the character chosen in the preferences. Only the skin of the current gender is
// compared, so a change to the other skin is noticed once the gender switches. A gender other than
// 0 or 1 gets the boy's model but no skin check.
void Player::KeepCharacterInLine() {
    Prefs& prefs = world().prefs();
    const int32_t chosen = prefs.GetInt(keys::kGender);
    if (gender != chosen) {
        NetworkGender(chosen);
        CmdChangeGender(chosen);
    }
    if (gender == 0) {
        const std::string skin = prefs.GetString(keys::kFemaleMaterial);
        if (femaleSkin != skin) {
            NetworkFemaleSkin(skin);
            PutSkin(false, skin);
            CmdChangeFemaleSkin(skin);
        }
    } else if (gender == 1) {
        const std::string skin = prefs.GetString(keys::kMaleMaterial);
        if (maleSkin != skin) {
            NetworkMaleSkin(skin);
            PutSkin(true, skin);
            CmdChangeMaleSkin(skin);
        }
    }
}

// The other device's target is this device's now: the equation line starts again empty.
void Player::TakeLocalTarget() {
    World& w = world();
    AnswerManager* answers = AnswerManager::instance(w);
    if (!answers) return;
    // This write also makes the own object's next Update see a difference from its Answer and
    // publish the target itself. Without an answer manager the whole method does nothing.
    answers->fCurrentQuestionAnswer = Answer;
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        questions->SetQuestionText(GridManager::kEquationLine + Answer);
    }
    answers->EmptyArenaSlots();
    answers->ForgetCarriedCubes();
    if (HUDButtonScript* hud = HUDButtonScript::instance(w)) hud->DisplayQnsScreenAlways();
}

std::string Player::SaveBoard() {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function. The same holds for LoadBoard.
    return calcora::SaveBoard(world());
}

std::vector<std::string> Player::LoadBoard(const std::string& newBoard) {
    return calcora::LoadBoard(world(), newBoard);
}

// ---- the model -------------------------------------------------------------------------------

GameObject* Player::Model(bool boy) const {
    const auto& children = gameObject().children();
    const size_t index = boy ? 1 : 0;
    return children.size() > index ? children[index] : nullptr;
}

// The mesh's place depends on gender twice: child 0 of model 0 for a girl, child 1 of model 1 for
// a boy. A model with too few children gives null, which the callers skip.
GameObject* Player::Mesh(bool boy) const {
    GameObject* model = Model(boy);
    if (!model) return nullptr;
    const size_t index = boy ? 1 : 0;
    return model->children().size() > index ? model->children()[index] : nullptr;
}

Animator* Player::ShownAnimator() const {
    GameObject* model = Model(gender != 0);
    return model ? model->GetComponent<Animator>() : nullptr;
}

void Player::HideMeshes() {
    for (bool boy : {false, true}) {
        if (GameObject* mesh = Mesh(boy)) mesh->SetActive(false);
    }
}

void Player::PutSkin(bool boy, const std::string& path) {
    // An empty path leaves the current material in place, as does a path for which no material
    // loads; only the latter is logged.
    if (path.empty()) return;
    GameObject* mesh = Mesh(boy);
    MeshRenderer* renderer = mesh ? mesh->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) return;
    if (auto material = world().resources().LoadMaterial(path)) {
        renderer->material = std::move(material);
    } else {
        world().log().Warning("Player: no material at " + path);
    }
}

// ---- setters ---------------------------------------------------------------------------------

template <class T, class Reaction>
void Player::Set(T& field, const T& value, uint32_t bit, Reaction reaction) {
    // Each reaction calls its own setter, so without the guard the two would call each other
    // endlessly. The guard covers the whole object: while one value's reaction runs, setters of
    // other values only store, as NetworkTime does inside OnChangeAnswer. The reaction runs even
    // for an unchanged value, which is why Update and FixedUpdate compare first.
    if (isServer() && !hookGuard_) {
        hookGuard_ = true;
        (this->*reaction)(value);
        hookGuard_ = false;
    }
    // After a reaction the field usually holds the value already. Time is the exception: for
    // NetworkTime(12.5) on the host, OnChangeTime has stored 0, and this line stores 12.5.
    if (field != value) {
        field = value;
        SetDirtyBit(bit);
    }
}

void Player::NetworkGender(int32_t v) {
    Set(gender, v, kGenderBit, &Player::OnChangeGender);
}
void Player::NetworkFemaleSkin(const std::string& v) {
    Set(femaleSkin, v, kFemaleSkinBit, &Player::OnChangeFemaleSkin);
}
void Player::NetworkMaleSkin(const std::string& v) {
    Set(maleSkin, v, kMaleSkinBit, &Player::OnChangeMaleSkin);
}
void Player::NetworkTransform(const glm::vec3& v) {
    Set(Transform, v, kTransformBit, &Player::OnChangeTransform);
}
void Player::NetworkRotation(const glm::quat& v) {
    Set(Rotation, v, kRotationBit, &Player::OnChangeRotation);
}
void Player::NetworkIsFalling(bool v) {
    Set(IsFalling, v, kIsFallingBit, &Player::OnChangeFalling);
}
void Player::NetworkIsRunning(bool v) {
    Set(IsRunning, v, kIsRunningBit, &Player::OnChangeRunning);
}
void Player::NetworkBoard(const std::string& v) {
    Set(Board, v, kBoardBit, &Player::OnChangeBoard);
}
void Player::NetworkAnswer(const std::string& v) {
    Set(Answer, v, kAnswerBit, &Player::OnChangeAnswer);
}
void Player::NetworkScore(int32_t v) {
    Set(Score, v, kScoreBit, &Player::OnChangeScore);
}
void Player::NetworkOpponent(int32_t v) {
    Set(Opponent, v, kOpponentBit, &Player::OnChangeOpponent);
}
void Player::NetworkTime(float v) {
    Set(Time, v, kTimeBit, &Player::OnChangeTime);
}

// ---- change reactions ------------------------------------------------------------------------

void Player::OnChangeGender(int32_t value) {
    NetworkGender(value);
    const bool boy = value != 0;
    if (GameObject* shown = Mesh(boy)) shown->SetActive(true);
    if (GameObject* hidden = Mesh(!boy)) hidden->SetActive(false);
}

void Player::OnChangeFemaleSkin(std::string value) {
    NetworkFemaleSkin(value);
    PutSkin(false, value);
}

void Player::OnChangeMaleSkin(std::string value) {
    NetworkMaleSkin(value);
    PutSkin(true, value);
}

void Player::OnChangeTransform(glm::vec3 value) {
    NetworkTransform(value);
}

void Player::OnChangeRotation(glm::quat value) {
    NetworkRotation(value);
}

void Player::OnChangeFalling(bool value) {
    NetworkIsFalling(value);
    // Acts on the model of the current gender, so gender has to be up to date before the animation
    // flags are applied.
    if (Animator* animator = ShownAnimator()) animator->SetBool("IsFalling", value);
}

void Player::OnChangeRunning(bool value) {
    NetworkIsRunning(value);
    if (Animator* animator = ShownAnimator()) animator->SetBool("IsRunning", value);
}

void Player::OnChangeBoard(std::string value) {
    NetworkBoard(value);
    LoadBoard(value);
}

void Player::OnChangeAnswer(std::string value) {
    // Must come first, because TakeLocalTarget reads Answer and not the argument.
    NetworkAnswer(value);
    TakeLocalTarget();
    // A new target starts a new period for this object.
    NetworkTime(0.0f);
}

void Player::OnChangeScore(int32_t value) {
    NetworkScore(value);
    if (!isServer()) ShowScore(world(), value);
}

void Player::OnChangeOpponent(int32_t value) {
    NetworkOpponent(value);
    if (isServer()) ShowScore(world(), value);
}

// Ignores the value, so a copy's clock stays at 0 when records arrive. OnDeserialize keeps the
// reported time in reportedTime_ beforehand.
void Player::OnChangeTime(float /*value*/) {
    NetworkTime(0.0f);
}

// ---- commands --------------------------------------------------------------------------------

template <class T, class Setter>
void Player::Command(uint32_t id, const char* name, const T& value, Setter setter,
                     Delivery delivery) {
    if (!CommandAllowed(name)) return;
    // On the host the setter runs the reaction at once, just as OnCommand does for a command that
    // arrives from a client.
    if (isServer()) {
        (this->*setter)(value);
        return;
    }
    // The argument is a single value without a mask; the command identifier tells OnCommand which
    // one to read.
    NetWriter argument;
    Write(argument, value);
    SendCommand(id, argument, delivery);
}

void Player::CmdChangeGender(int32_t value) {
    Command(kCmdChangeGender, "CmdChangeGender", value, &Player::NetworkGender);
}
void Player::CmdChangeFemaleSkin(const std::string& value) {
    Command(kCmdChangeFemaleSkin, "CmdChangeFemaleSkin", value, &Player::NetworkFemaleSkin);
}
void Player::CmdChangeMaleSkin(const std::string& value) {
    Command(kCmdChangeMaleSkin, "CmdChangeMaleSkin", value, &Player::NetworkMaleSkin);
}
// A movement lost on the way is replaced by the next one.
void Player::CmdChangeTransform(const glm::vec3& value) {
    Command(kCmdChangeTransform, "CmdChangeTransform", value, &Player::NetworkTransform,
            Delivery::Unreliable);
}
void Player::CmdChangeRotation(const glm::quat& value) {
    Command(kCmdChangeRotation, "CmdChangeRotation", value, &Player::NetworkRotation,
            Delivery::Unreliable);
}
// Sent with reliable delivery: a flag goes out only when it flips, so a lost one would leave the
// server with the old state until the next flip.
void Player::CmdChangeFalling(bool value) {
    Command(kCmdChangeFalling, "CmdChangeFalling", value, &Player::NetworkIsFalling);
}
void Player::CmdChangeRunning(bool value) {
    Command(kCmdChangeRunning, "CmdChangeRunning", value, &Player::NetworkIsRunning);
}
void Player::CmdChangeBoard(const std::string& value) {
    Command(kCmdChangeBoard, "CmdChangeBoard", value, &Player::NetworkBoard);
}
void Player::CmdChangeAnswer(const std::string& value) {
    Command(kCmdChangeAnswer, "CmdChangeAnswer", value, &Player::NetworkAnswer);
}
void Player::CmdChangeScore(int32_t value) {
    Command(kCmdChangeScore, "CmdChangeScore", value, &Player::NetworkScore);
}
void Player::CmdChangeOpponent(int32_t value) {
    Command(kCmdChangeOpponent, "CmdChangeOpponent", value, &Player::NetworkOpponent);
}

// ---- the state record and commands on the wire -----------------------------------------------

bool Player::OnSerialize(NetWriter& writer, bool initialState) {
    // An initial record holds all values and no mask; OnDeserialize assumes the same full mask.
    // The change bits are read here but not cleared.
    const uint32_t mask = initialState ? kAllBits : syncDirtyBits();
    if (!initialState) writer.WritePackedUInt32(mask);
    if (mask & kGenderBit) Write(writer, gender);
    if (mask & kFemaleSkinBit) Write(writer, femaleSkin);
    if (mask & kMaleSkinBit) Write(writer, maleSkin);
    if (mask & kTransformBit) Write(writer, Transform);
    if (mask & kRotationBit) Write(writer, Rotation);
    if (mask & kIsFallingBit) Write(writer, IsFalling);
    if (mask & kIsRunningBit) Write(writer, IsRunning);
    if (mask & kBoardBit) Write(writer, Board);
    if (mask & kAnswerBit) Write(writer, Answer);
    if (mask & kScoreBit) Write(writer, Score);
    if (mask & kOpponentBit) Write(writer, Opponent);
    if (mask & kTimeBit) Write(writer, Time);
    // False when nothing has changed, although a zero mask has then been written.
    return mask != 0;
}

bool Player::OnDeserialize(NetReader& reader, bool initialState) {
    const uint32_t mask = initialState ? kAllBits : reader.ReadPackedUInt32();
    Record in;
    // The whole record is read and checked first, even for the owner, whose values are then left
    // alone. A bad record therefore changes no field, and a good one leaves the reader behind its
    // last value.
    if (!ReadRecord(reader, mask, GroundCubes(world()).size(), in)) return false;
    // The server's changes to this device's own object are what its own commands sent, maybe
    // since overtaken by its round: the owner's values stand (an echoed target would empty
    // the slots and restart the owner's period).
    if (!initialState && hasAuthority()) return true;
    if (initialState) {
        // Stored without reactions, so an initial record touches neither the model nor the local
        // round.
        gender = in.gender;
        femaleSkin = in.femaleSkin;
        maleSkin = in.maleSkin;
        Transform = in.position;
        Rotation = in.rotation;
        IsFalling = in.falling;
        IsRunning = in.running;
        Board = in.board;
        Answer = in.answer;
        Score = in.score;
        Opponent = in.opponent;
        Time = in.time;
        return true;
    }
    // Decided before reportedTime_ is overwritten, because the record that brings the deal may
    // already carry the restarted clock. With 29.98 reported last, a new target counts as a deal
    // (the limit is 29.95); with 12 it does not.
    const bool dealt =
        !isServer() && (mask & kAnswerBit) && reportedTime_ >= interpolationPeriod - kDealWindow;
    if (mask & kTimeBit) reportedTime_ = in.time;
    // Gender goes first, because the falling and running reactions pick the animator by it.
    if (mask & kGenderBit) OnChangeGender(in.gender);
    if (mask & kFemaleSkinBit) OnChangeFemaleSkin(in.femaleSkin);
    if (mask & kMaleSkinBit) OnChangeMaleSkin(in.maleSkin);
    if (mask & kTransformBit) OnChangeTransform(in.position);
    if (mask & kRotationBit) OnChangeRotation(in.rotation);
    if (mask & kIsFallingBit) OnChangeFalling(in.falling);
    if (mask & kIsRunningBit) OnChangeRunning(in.running);
    if (mask & kBoardBit) OnChangeBoard(in.board);
    if (mask & kAnswerBit) OnChangeAnswer(in.answer);
    if (mask & kScoreBit) OnChangeScore(in.score);
    if (mask & kOpponentBit) OnChangeOpponent(in.opponent);
    if (mask & kTimeBit) OnChangeTime(in.time);
    // Called after the reactions, so the listener gets the board and target just stored.
    if (dealt && onPeriodDeal) onPeriodDeal(Board, Answer);
    return true;
}

// Turns the identifier into one change bit and reads the argument as a record with that bit alone,
// so commands pass the same checks as state records. The clock has no command; it travels only in
// state records.
bool Player::OnCommand(uint32_t commandId, NetReader& reader) {
    uint32_t bit = 0;
    switch (commandId) {
        case kCmdChangeGender:
            bit = kGenderBit;
            break;
        case kCmdChangeFemaleSkin:
            bit = kFemaleSkinBit;
            break;
        case kCmdChangeMaleSkin:
            bit = kMaleSkinBit;
            break;
        case kCmdChangeTransform:
            bit = kTransformBit;
            break;
        case kCmdChangeRotation:
            bit = kRotationBit;
            break;
        case kCmdChangeFalling:
            bit = kIsFallingBit;
            break;
        case kCmdChangeRunning:
            bit = kIsRunningBit;
            break;
        case kCmdChangeBoard:
            bit = kBoardBit;
            break;
        case kCmdChangeAnswer:
            bit = kAnswerBit;
            break;
        case kCmdChangeScore:
            bit = kScoreBit;
            break;
        case kCmdChangeOpponent:
            bit = kOpponentBit;
            break;
        default:
            // An unknown identifier fails the reader, and nothing is set.
            reader.Fail("unknown command identifier " + Hex(commandId));
            return false;
    }
    Record in;
    // Both the read and Finish must succeed before a setter runs.
    if (!ReadRecord(reader, bit, GroundCubes(world()).size(), in) || !reader.Finish()) return false;
    // Needs no default: the first switch has returned for anything but these eleven bits.
    switch (bit) {
        case kGenderBit:
            NetworkGender(in.gender);
            break;
        case kFemaleSkinBit:
            NetworkFemaleSkin(in.femaleSkin);
            break;
        case kMaleSkinBit:
            NetworkMaleSkin(in.maleSkin);
            break;
        case kTransformBit:
            NetworkTransform(in.position);
            break;
        case kRotationBit:
            NetworkRotation(in.rotation);
            break;
        case kIsFallingBit:
            NetworkIsFalling(in.falling);
            break;
        case kIsRunningBit:
            NetworkIsRunning(in.running);
            break;
        case kBoardBit:
            NetworkBoard(in.board);
            break;
        case kAnswerBit:
            // On the host this runs OnChangeAnswer, so the client's target also becomes the target
            // of the host's round.
            NetworkAnswer(in.answer);
            break;
        case kScoreBit:
            NetworkScore(in.score);
            break;
        case kOpponentBit:
            NetworkOpponent(in.opponent);
            break;
    }
    return true;
}

}  // namespace calcora
