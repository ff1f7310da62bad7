/*
 * Runs the in-round HUD: the sliding question panel, the pick and drop button, pause, the answer
 * flashes, cube placement and the end screens. Panel methods record whether the panel should be
 * shown and set it moving; Update then slides it frame by frame and closes it when the auto-hide
 * clock runs out. Flashes and end screens run as routines that suspend between frames, so they
 * look their panel up again after a wait. The end screens take their texts from settlement_ and
 * open nothing when it returns no result.
 */
#include "hud/hud_button_script.h"

#include <algorithm>
#include <cmath>

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "flow/round_links.h"
#include "flow/scene_names.h"
#include "menus/audio_script.h"
#include "menus/fade_away_script.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"

namespace calcora {

namespace {

// Each frame the panel covers (frame time × 20) of the way left, and stops once this close.
constexpr float kPanelSpeed = 20.0f;
constexpr float kPanelArrived = 1.0f;
constexpr double kAutoHideSeconds = 5.0;

constexpr double kBlinkSeconds = 0.05;
constexpr double kHoldSeconds = 0.5;
// From 1.0 in steps of 0.02 the alpha first reaches 0.05 or less at 0.04, so the fade takes 48
// frames.
constexpr float kFadeStep = 0.02f;
constexpr float kFadeGone = 0.05f;

constexpr float kZoomStep = 0.05f;

constexpr int kStages = 8;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

Image* ImageOf(GameObject* object) {
    return object ? object->GetComponent<Image>() : nullptr;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

// The flash's image and the mark drawn on it (its tick or cross) fade as one.
void SetFlashColour(GameObject& panel, Image& image, const glm::vec4& colour) {
    image.color = colour;
    for (GameObject* child : panel.children()) {
        if (Text* mark = child->GetComponent<Text>()) mark->color.a = colour.a;
    }
}

glm::vec3 AnchoredPositionOf(const RectTransform& rect) {
    return {rect.anchoredPosition.x, rect.anchoredPosition.y, 0.0f};
}

}  // namespace

HUDButtonScript* HUDButtonScript::instance(World& world) {
    return world.instances().Get<HUDButtonScript>();
}

void HUDButtonScript::Awake() {
    world().instances().Set<HUDButtonScript>(this);
}

void HUDButtonScript::OnDestroy() {
    world().instances().Clear<HUDButtonScript>(this);
}

void HUDButtonScript::Start() {
    GameObject* panel = goQuestion.get();
    const RectTransform* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
    if (rect) {
        // Taken before the panel first moves, because MovePanel rewrites anchoredPosition and
        // steers back to this value when the panel is shown.
        DefaultPosition = AnchoredPositionOf(*rect);
    } else {
        world().log().Error("HUDButtonScript: the question panel has no RectTransform");
    }
    // The panel counts as shown until now: this hides it and leaves the player free to move.
    DisplayQnsScreen();
}

void HUDButtonScript::Update() {
    MovePanel();
    // A clock started at 12.0 runs out on the first frame past 17.0. DisplayQnsScreen toggles, so
    // it is called only while the panel is shown; on a hidden panel it would bring it back up.
    if (AutoHideQuestion && world().time().time - fTimeStart > kAutoHideSeconds) {
        StartPanelMoving();
        StopAutoHideClock();
        if (bIsQnsShown) DisplayQnsScreen();
    }
}

void HUDButtonScript::MovePanel() {
    if (!bToggleQnsVisiblity) return;
    GameObject* panel = goQuestion.get();
    RectTransform* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const glm::vec3 target = bIsQnsShown ? DefaultPosition : EndPosition;
    const glm::vec3 targetScale = bIsQnsShown ? DefaultScale : glm::vec3(0.0f);
    // A frame of 0.016 s covers 0.32 of the way, so 100 units left become 68. Frames of 0.05 s or
    // longer clamp to 1 and arrive at once instead of overshooting.
    const float t = std::clamp(world().time().deltaTime * kPanelSpeed, 0.0f, 1.0f);
    const glm::vec3 position = glm::mix(AnchoredPositionOf(*rect), target, t);
    rect->anchoredPosition = {position.x, position.y};
    panel->transform().SetLocalScale(glm::mix(panel->transform().localScale(), targetScale, t));
    if (glm::distance(position, target) < kPanelArrived) {
        // Settled exactly, so that the hidden panel keeps no sliver that would catch the taps
        // meant for the bar it shrank into, and the shown one stands at its full size.
        rect->anchoredPosition = {target.x, target.y};
        panel->transform().SetLocalScale(targetScale);
        bToggleQnsVisiblity = false;
    }
}

void HUDButtonScript::StartAutoHideClock() {
    AutoHideQuestion = true;
    fTimeStart = static_cast<float>(world().time().time);
}

void HUDButtonScript::StopAutoHideClock() {
    AutoHideQuestion = false;
    fTimeStart = kClockStopped;
}

// Sets the wanted state for MovePanel to carry out. It also stops the auto-hide clock, so a caller
// that wants the panel timed must start the clock after this call.
void HUDButtonScript::MarkPanel(bool shown) {
    StopAutoHideClock();
    // A round that is over has no question to show: the answer that ended it asks for the
    // panel after the end screen has opened, and it would come up behind the card.
    bIsQnsShown = shown && !RoundSettled();
    StartPanelMoving();
}

void HUDButtonScript::DisplayQnsScreen() {
    MarkPanel(!bIsQnsShown);
}

void HUDButtonScript::DisplayQnsScreenAlways() {
    MarkPanel(true);
}

// Closes without toggling, so a second tap or a call on a hidden panel leaves it hidden and just
// stops the clock.
void HUDButtonScript::TapClose() {
    StopAutoHideClock();
    if (bIsQnsShown) {
        bIsQnsShown = false;
        StartPanelMoving();
    }
}

void HUDButtonScript::ManualFade() {
    DisplayQnsScreen();
    StartAutoHideClock();
}

void HUDButtonScript::NewQuestion() {
    QuestionManager* questions = QuestionManager::instance(world());
    if (!questions) {
        LogSkippedStep(world(), "QuestionManager", "showing the new question");
        return;
    }
    // With fewer than three questions left, both the panel and any running clock stay as they are.
    if (questions->QuestionLeft() < 3) return;
    // Shown first, then timed: bringing the panel up stops any clock, and a skipped question is
    // meant to come up and go again by itself.
    if (!bIsQnsShown) DisplayQnsScreen();
    StartAutoHideClock();
}

void HUDButtonScript::ToggleVisibilityQuestion() {
    if (GameObject* panel = goQuestion.get()) panel->SetActive(!panel->activeSelf());
}

PlayerControl* HUDButtonScript::Player() {
    PlayerControl* player = PlayerControl::OnPlayer(world());
    if (!player) world().log().Error("HUDButtonScript: no PlayerControl on the player");
    return player;
}

// One button does both jobs: with bIsPicked set it drops, otherwise it picks up, and it ignores
// presses while the player is moving. In the game scene a successful PickUp goes straight to
// CheckAnswer. In other scenes a successful MultiplePickUp goes to CheckMultipleAnswer, while a
// failed one puts back the cube the player stands on, if it is a carried one, and shows the
// equation line afresh.
void HUDButtonScript::PickDrop() {
    World& w = world();
    PlayerControl* player = Player();
    if (!player || player->bIsMoving) return;
    const bool gameScene = InGameScene();
    if (bIsPicked) {
        if (gameScene) {
            player->Drop();
        } else {
            player->MultipleDrop();
        }
        if (AudioScript* audio = Audio("playDrop")) audio->playDrop();
        bIsPicked = false;
        return;
    }
    AnswerManager* answers = AnswerManager::instance(w);
    if (gameScene) {
        // Picking a number is answering with it.
        if (player->PickUp()) {
            if (AudioScript* audio = Audio("playPickUp")) audio->playPickUp();
            if (answers) {
                answers->CheckAnswer();
            } else {
                LogSkippedStep(w, "AnswerManager", "checking the answer");
            }
        }
        return;
    }
    if (player->MultiplePickUp()) {
        if (AudioScript* audio = Audio("playPickUp")) audio->playPickUp();
        if (answers) {
            answers->CheckMultipleAnswer();
        } else {
            LogSkippedStep(w, "AnswerManager", "checking the equation");
        }
        return;
    }
    if (!answers) {
        LogSkippedStep(w, "AnswerManager", "putting back the cube");
        return;
    }
    PutBackStandingCube(*player, *answers);
    // Runs after the put-back has emptied its slot, so EquationLine is asked about the equation
    // without that cube's part.
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        questions->SetQuestionText(answers->EquationLine());
    } else {
        LogSkippedStep(w, "QuestionManager", "showing the equation");
    }
}

// Looks for the cube under the player among the three carried ones, pairing each with its text
// slot. A cube that is not carried changes nothing.
void HUDButtonScript::PutBackStandingCube(PlayerControl& player, AnswerManager& answers) {
    GameObject* standing = player.goCurrentBlock.get();
    if (!standing) return;
    // Held by reference, so that Reset below clears the player's own field and not a copy in this
    // table.
    struct Carried {
        Ref<GameObject>& cube;
        Ref<Text>& slot;
    };
    const Carried tried[] = {{player.goPickUpBlock, answers.go_Answer},
                             {player.goPickUpBlock2, answers.go_Answer2},
                             {player.goPickUpSymbolBlock, answers.go_SymbolAnswer}};
    for (const Carried& carried : tried) {
        if (carried.cube.get() != standing) continue;
        if (CubeNode* cube = standing->GetComponent<CubeNode>()) {
            cube->nNumber = cube->backupNumber;
            cube->Drop();
        }
        SetText(carried.slot, "");
        carried.cube.Reset();
        return;
    }
}

void HUDButtonScript::Pick() {
    PlayerControl* player = Player();
    if (player && !player->bIsMoving) player->MultiplePickUp();
}

void HUDButtonScript::Drop() {
    PlayerControl* player = Player();
    if (player && !player->bIsMoving) player->MultipleDrop();
}

// Each press flips the state. Resuming sets the time scale to 1, not to the value it had before
// the pause.
void HUDButtonScript::PauseButton() {
    Time& time = world().time();
    if (IsPaused) {
        time.timeScale = 1.0f;
        SetActive(Darken, false);
    } else {
        time.timeScale = 0.0f;
        SetActive(Darken, true);
    }
    IsPaused = !IsPaused;
}

void HUDButtonScript::SetTutorialToTrue() {
    SetActive(HelpGO, true);
}

void HUDButtonScript::SetTutorialToFalse() {
    SetActive(HelpGO, false);
}

void HUDButtonScript::CloseReward() {
    SetActive(RewardGO, false);
}

void HUDButtonScript::CloseReward2() {
    SetActive(RewardGO2, false);
}

// Blinks the panel on and off twice over 0.2 s, holds it for 0.5 s, then fades it and turns it
// off. The panel is taken by value and fetched again after each wait, since it may be destroyed
// while the routine is suspended and a pointer kept across the wait would then dangle.
Routine HUDButtonScript::Flash(Ref<GameObject> panel) {
    GameObject* p = panel.get();
    Image* image = ImageOf(p);
    if (!image) {
        world().log().Error("HUDButtonScript: a flash panel has no image");
        co_return;
    }
    // An earlier flash leaves the alpha at about 0.04, so full white is set before the panel is
    // shown.
    SetFlashColour(*p, *image, kWhite);
    const bool blinks[] = {true, false, true, false};
    for (const bool shown : blinks) {
        if ((p = panel.get()) == nullptr) co_return;
        p->SetActive(shown);
        co_await Wait(kBlinkSeconds);
    }
    if ((p = panel.get()) == nullptr) co_return;
    p->SetActive(true);
    co_await Wait(kHoldSeconds);

    p = panel.get();
    image = ImageOf(p);
    if (!image) co_return;
    glm::vec4 colour = kWhite;
    SetFlashColour(*p, *image, colour);
    // Counted in frames, so the fade goes on while the game is paused.
    while (colour.a > kFadeGone) {
        co_await EndOfFrame();
        p = panel.get();
        image = ImageOf(p);
        if (!image) co_return;
        colour.a -= kFadeStep;
        SetFlashColour(*p, *image, colour);
    }
    p->SetActive(false);
}

Routine HUDButtonScript::CorrectAnswer() {
    return Flash(CorrectPanel);
}

Routine HUDButtonScript::WrongAnswer() {
    return Flash(WrongPanel);
}

Routine HUDButtonScript::NextAnswer() {
    return Flash(NextPanel);
}

void HUDButtonScript::CorrectAnswerEffect() {
    StartRoutine(CorrectAnswer());
}

void HUDButtonScript::WrongAnswerEffect() {
    StartRoutine(WrongAnswer());
}

void HUDButtonScript::NextAnswerEffect() {
    StartRoutine(NextAnswer());
}

// Offers the gaps where a cube could be placed: inactive grid cells, not marked bIsBlank, with a
// standing cube on at least one of the four sides; diagonal neighbours do not count.
// IsSelectableBlock ends up true if one or more were offered, which ToggleClickGlowingBlock reads
// to decide between offering and withdrawing.
void HUDButtonScript::SpawnBlock() {
    World& w = world();
    GridManager* grid = GridManager::instance(w);
    if (!grid) {
        LogSkippedStep(w, "GridManager", "spawning a cube");
        return;
    }
    auto cubeAt = [grid](int x, int y) -> CubeNode* {
        GameObject* cube = grid->GridArray[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
        return cube ? cube->GetComponent<CubeNode>() : nullptr;
    };
    auto standsOn = [&cubeAt](int x, int y) {
        const CubeNode* cube = cubeAt(x, y);
        return cube && cube->type != BlockType::blank;
    };
    // The outer ring never gets a placeholder: a cube there could not be walked back to.
    for (int x = 1; x < GridManager::nGridsize - 1; ++x) {
        for (int y = 1; y < GridManager::nGridsize - 1; ++y) {
            CubeNode* cube = cubeAt(x, y);
            if (!cube || cube->gameObject().activeSelf() || cube->bIsBlank) continue;
            // Staying off the outer ring also keeps x + 1, x - 1, y + 1 and y - 1 within the
            // grid's indexes.
            if (standsOn(x + 1, y) || standsOn(x - 1, y) || standsOn(x, y + 1) ||
                standsOn(x, y - 1)) {
                cube->OnSelectableBlock();
                ++iEmptyBlocks;
            }
        }
    }
    if (iEmptyBlocks == 0) {
        GameObject* message = goSpawnText.get();
        FadeAwayScript* fade = message ? message->GetComponent<FadeAwayScript>() : nullptr;
        if (fade) {
            fade->ONText("NO AVAILABLE SPACE", 1.0f, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        } else {
            LogSkippedStep(w, "FadeAwayScript", "showing \"NO AVAILABLE SPACE\"");
        }
        IsSelectableBlock = false;
    } else {
        IsSelectableBlock = true;
    }
    // The count is a member, so it must return to 0 or the next call would start from it and miss
    // an empty result.
    iEmptyBlocks = 0;
}

void HUDButtonScript::ClickGlowingBlock() {
    World& w = world();
    if (GridManager* grid = GridManager::instance(w)) {
        grid->TurnOffGapGlows();
    } else {
        LogSkippedStep(w, "GridManager", "turning off the gap glows");
    }
    SetActive(goSpawnText, false);
    IsSelectableBlock = false;
}

void HUDButtonScript::ToggleClickGlowingBlock() {
    if (IsSelectableBlock) {
        ClickGlowingBlock();
    } else {
        SpawnBlock();
    }
}

void HUDButtonScript::StageClear() {
    StartRoutine(StageClearZoom());
}

void HUDButtonScript::StageFailed() {
    StartRoutine(StageFailedZoom());
}

void HUDButtonScript::ClearEndless() {
    StartRoutine(ClearEndlessZoom());
}

bool HUDButtonScript::InGameScene() const {
    return world().scenes().GetActiveScene().name == kGameScene.name;
}

void HUDButtonScript::OpenScreen(const Ref<GameObject>& parent, const Ref<GameObject>& panel) {
    // Shrunk before it is activated, so the panel does not appear at full size before Zoom starts.
    // z stays 1 because Zoom grows only x and y.
    if (GameObject* p = panel.get()) p->transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    SetActive(parent, true);
    // A question left open when the round ended goes away with it.
    TapClose();
}

// Grows the panel by one step a frame, so from 0 it takes 20 frames whatever their length. It ends
// at once if the panel is gone or x is already 1 or more.
Routine HUDButtonScript::Zoom(Ref<GameObject> panel) {
    // Twenty steps of 0.05 land on 1 exactly, whatever the rounding of the sums.
    auto grow = [](float value) {
        value += kZoomStep;
        // A sum within 0.0005 of 1 becomes 1. Without this, rounding could leave it just below,
        // and one more step would reach about 1.05.
        return std::fabs(value - 1.0f) < kZoomStep * 0.01f ? 1.0f : value;
    };
    while (true) {
        GameObject* p = panel.get();
        if (!p || p->transform().localScale().x >= 1.0f) co_return;
        co_await EndOfFrame();
        if ((p = panel.get()) == nullptr) co_return;
        const glm::vec3 scale = p->transform().localScale();
        p->transform().SetLocalScale({grow(scale.x), grow(scale.y), scale.z});
    }
}

// Finds the message text by position: the first child of the pop-up is its card, and the card's
// first child is the line. Changing the order of these children makes the message miss its text.
// The pop-up is shown even if no text is found.
void HUDButtonScript::ShowReward(const Ref<GameObject>& reward, const std::string& message) {
    GameObject* popUp = reward.get();
    if (!popUp) {
        LogSkippedStep(world(), "Reward pop-up", "showing the reward");
        return;
    }
    popUp->SetActive(true);
    GameObject* card = popUp->children().empty() ? nullptr : popUp->children().front();
    GameObject* line = card && !card->children().empty() ? card->children().front() : nullptr;
    if (Text* text = line ? line->GetComponent<Text>() : nullptr) {
        text->text = message;
    } else {
        world().log().Error("HUDButtonScript: the reward pop-up has no message text");
    }
}

AudioScript* HUDButtonScript::Audio(const char* sound) {
    AudioScript* audio = AudioScript::instance(world());
    if (!audio) world().log().Error(std::string("HUDButtonScript: no AudioScript for ") + sound);
    return audio;
}

// Settlement comes first, and without a result nothing is shown. The texts are set before the
// screen opens, and the panel grows last because Zoom suspends the routine.
Routine HUDButtonScript::StageClearZoom() {
    const std::optional<StageClearResult> result = settlement_.StageClear(world());
    if (!result) co_return;
    SetText(SCTime, result->timeLine);
    SetText(SCscore, result->scoreLine);
    OpenScreen(StageClearParentGO, StageClearGO);
    if (AudioScript* audio = Audio("playHighscore")) audio->playHighscore();
    ShowReward(RewardGO2, result->expMessage);
    if (AudioScript* audio = Audio("PlayExpSound")) audio->PlayExpSound();
    co_await Zoom(StageClearGO);
}

Routine HUDButtonScript::StageFailedZoom() {
    const std::optional<StageFailedResult> result = settlement_.StageFailed(world());
    if (!result) co_return;
    SetText(SCTime2, result->timeLine);
    SetText(SCscore2, result->scoreLine);
    const int32_t stage = result->stage;
    // The stage is an index from 0: 7 lights the eighth medal, while 8 logs the error and the
    // screen still opens.
    GameObject* medals = goMedal2.get();
    // Past the last stage of the campaign there is no medal to show.
    if (medals && stage >= 0 && stage < kStages &&
        static_cast<size_t>(stage) < medals->children().size()) {
        medals->children()[static_cast<size_t>(stage)]->SetActive(true);
    } else {
        world().log().Error("HUDButtonScript: no medal for stage " + std::to_string(stage));
    }
    OpenScreen(StageFailedParentGO, StageFailedGO);
    co_await Zoom(StageFailedGO);
}

Routine HUDButtonScript::ClearEndlessZoom() {
    const std::optional<RunEndResult> result = settlement_.RunEnd(world());
    if (!result) co_return;
    ShowReward(RewardGO, result->rewardMessage);
    if (result->paidCoins) {
        if (AudioScript* audio = Audio("PlayCoinUpSound")) audio->PlayCoinUpSound();
    } else if (AudioScript* audio = Audio("PlayExpSound")) {
        audio->PlayExpSound();
    }
    SetText(Player1Text, result->player1Line);
    SetText(Player2Text, result->player2Line);
    // A round score of 0 counts as no trophy; the two conditions are opposites, so one call never
    // asks for both.
    SetActive(goTrophy, result->roundScore > 0);
    SetActive(goNoTrophy, result->roundScore <= 0);
    OpenScreen(ClearEndlessParentGO, ClearEndlessGO);
    if (AudioScript* audio = Audio("playHighscore")) audio->playHighscore();
    co_await Zoom(ClearEndlessGO);
}

}  // namespace calcora
