#include "hud/hud_button_script.h"

#include <algorithm>
#include <cmath>

#include "board/cube_node.h"
#include "board/grid_manager.h"
#include "flow/point_system.h"
#include "flow/timer_script.h"
#include "menus/audio_script.h"
#include "menus/fade_away_script.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "progress/achievement_controller.h"
#include "progress/high_score_manager.h"
#include "progress/level_controller.h"
#include "progress/reward_controller.h"
#include "progress/task_controller.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"

namespace calcora {

namespace {

constexpr const char* kGameScene = "GameScene";
constexpr const char* kArenaScene = "GameScene2";

// Each frame the panel covers (frame time × 20) of the way left, and stops once this close.
constexpr float kPanelSpeed = 20.0f;
constexpr float kPanelArrived = 1.0f;
constexpr double kAutoHideSeconds = 5.0;

constexpr double kBlinkSeconds = 0.05;
constexpr double kHoldSeconds = 0.5;
constexpr float kFadeStep = 0.02f;
constexpr float kFadeGone = 0.05f;

constexpr float kZoomStep = 0.05f;

constexpr int32_t kPointsPerExp = 100;
// A time-attack run worth the "Beat the Clock" achievement.
constexpr int32_t kBeatTheClockScore = 2000;
// A clear is shown with the points of the answer that ended it (the answer check adds them
// right after the screen has settled).
constexpr int32_t kLastAnswerPoints = 100;
constexpr int kStages = 8;

constexpr const char* kRankAchievements[] = {"Novice", "Apprentice", "Adept", "Expert", "Master"};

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
        DefaultPosition = AnchoredPositionOf(*rect);
    } else {
        world().log().Error("HUDButtonScript: the question panel has no RectTransform");
    }
    // The panel counts as shown until now: this hides it and leaves the player free to move.
    DisplayQnsScreen();
}

void HUDButtonScript::Update() {
    MovePanel();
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
    const float t = std::clamp(world().time().deltaTime * kPanelSpeed, 0.0f, 1.0f);
    const glm::vec3 position = glm::mix(AnchoredPositionOf(*rect), target, t);
    rect->anchoredPosition = {position.x, position.y};
    glm::vec3& scale = panel->transform().localScale;
    scale = glm::mix(scale, targetScale, t);
    if (glm::distance(position, target) < kPanelArrived) {
        // Settled exactly, so that the hidden panel keeps no sliver that would catch the taps
        // meant for the bar it shrank into, and the shown one stands at its full size.
        rect->anchoredPosition = {target.x, target.y};
        scale = targetScale;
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

void HUDButtonScript::DisplayQnsScreen() {
    StopAutoHideClock();
    bIsQnsShown = !bIsQnsShown;
    StartPanelMoving();
}

void HUDButtonScript::DisplayQnsScreenAlways() {
    StopAutoHideClock();
    bIsQnsShown = true;
    StartPanelMoving();
}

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
        world().log().Error("HUDButtonScript: no QuestionManager in the scene");
        return;
    }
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
                w.log().Error("HUDButtonScript: no AnswerManager in the scene");
            }
        }
        return;
    }
    if (player->MultiplePickUp()) {
        if (AudioScript* audio = Audio("playPickUp")) audio->playPickUp();
        if (answers) {
            answers->CheckMultipleAnswer();
        } else {
            w.log().Error("HUDButtonScript: no AnswerManager in the scene");
        }
        return;
    }
    if (!answers) {
        w.log().Error("HUDButtonScript: no AnswerManager in the scene");
        return;
    }
    PutBackStandingCube(*player, *answers);
    if (QuestionManager* questions = QuestionManager::instance(w)) {
        questions->SetQuestionText(EquationLine(*answers));
    } else {
        w.log().Error("HUDButtonScript: no QuestionManager in the scene");
    }
}

void HUDButtonScript::PutBackStandingCube(PlayerControl& player, AnswerManager& answers) {
    GameObject* standing = player.goCurrentBlock.get();
    if (!standing) return;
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

std::string HUDButtonScript::EquationLine(const AnswerManager& answers) {
    auto slot = [](const Ref<Text>& text, const char* empty) {
        const Text* t = text.get();
        return t && !t->text.empty() ? t->text : std::string(empty);
    };
    return slot(answers.go_Answer, "____") + " " + slot(answers.go_SymbolAnswer, "_") + " " +
           slot(answers.go_Answer2, "____") + " = " + answers.Answer();
}

void HUDButtonScript::Pick() {
    PlayerControl* player = Player();
    if (player && !player->bIsMoving) player->MultiplePickUp();
}

void HUDButtonScript::Drop() {
    PlayerControl* player = Player();
    if (player && !player->bIsMoving) player->MultipleDrop();
}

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

Routine HUDButtonScript::Flash(Ref<GameObject> panel) {
    GameObject* p = panel.get();
    Image* image = ImageOf(p);
    if (!image) {
        world().log().Error("HUDButtonScript: a flash panel has no image");
        co_return;
    }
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

void HUDButtonScript::SpawnBlock() {
    World& w = world();
    GridManager* grid = GridManager::instance(w);
    if (!grid) {
        w.log().Error("HUDButtonScript: no GridManager in the scene");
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
            w.log().Info("FadeAwayScript not present: skipped showing \"NO AVAILABLE SPACE\"");
        }
        IsSelectableBlock = false;
    } else {
        IsSelectableBlock = true;
    }
    iEmptyBlocks = 0;
}

void HUDButtonScript::ClickGlowingBlock() {
    World& w = world();
    if (GridManager* grid = GridManager::instance(w)) {
        grid->TurnOffGapGlows();
    } else {
        w.log().Error("HUDButtonScript: no GridManager in the scene");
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

std::string HUDButtonScript::TimeText(float durationSeconds) {
    const auto minutes = static_cast<int64_t>(durationSeconds / 60.0f);
    const auto seconds = static_cast<int64_t>(std::fabs(std::fmod(durationSeconds, 60.0f)));
    return "TIME: " + std::to_string(minutes) + " MINS " + std::to_string(seconds) + " SECS ";
}

int32_t HUDButtonScript::TimeBonus(float percentageLeft, int32_t score) {
    return static_cast<int32_t>(percentageLeft * static_cast<float>(score));
}

int32_t HUDButtonScript::ArenaCoins(int32_t own, int32_t other, bool match) {
    const auto mine = static_cast<float>(own);
    const auto theirs = static_cast<float>(other);
    float coins = mine / 7.5f * 1.45f;  // alone, or a tie
    if (match && own > other) coins = (0.9f * theirs + mine) / 7.5f;
    if (match && own < other) coins = mine / 7.5f;
    return static_cast<int32_t>(coins);
}

bool HUDButtonScript::ClaimSettlement(const char* screen) {
    // A round ends once: the exit reached after the time ran out, or a last answer after the
    // exit, must not pay out or save a second time.
    if (bRoundSettled) {
        world().log().Info(std::string("HUDButtonScript: the round is already over, skipped the ") +
                           screen);
        return false;
    }
    bRoundSettled = true;
    // Whatever the screen settles this frame is committed with the save files as one step.
    world().SaveProgress();
    return true;
}

bool HUDButtonScript::InGameScene() const {
    return world().scenes().GetActiveScene().name == kGameScene;
}

void HUDButtonScript::OpenScreen(const Ref<GameObject>& parent, const Ref<GameObject>& panel) {
    if (GameObject* p = panel.get()) p->transform().localScale = glm::vec3(0.0f, 0.0f, 1.0f);
    SetActive(parent, true);
}

Routine HUDButtonScript::Zoom(Ref<GameObject> panel) {
    // Twenty steps of 0.05 land on 1 exactly, whatever the rounding of the sums.
    auto grow = [](float value) {
        value += kZoomStep;
        return std::fabs(value - 1.0f) < kZoomStep * 0.01f ? 1.0f : value;
    };
    while (true) {
        GameObject* p = panel.get();
        if (!p || p->transform().localScale.x >= 1.0f) co_return;
        co_await EndOfFrame();
        if ((p = panel.get()) == nullptr) co_return;
        glm::vec3& scale = p->transform().localScale;
        scale.x = grow(scale.x);
        scale.y = grow(scale.y);
    }
}

void HUDButtonScript::GiveExp(int32_t times) {
    LevelController* levels = LevelController::Instance(world());
    if (!levels) {
        world().log().Info("LevelController not present: skipped giving experience");
        return;
    }
    for (int32_t i = 0; i < times; ++i) levels->lb.GiveExp();
}

void HUDButtonScript::ShowReward(const Ref<GameObject>& reward, const std::string& message) {
    GameObject* popUp = reward.get();
    if (!popUp) {
        world().log().Error("HUDButtonScript: no reward pop-up in the scene");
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

Routine HUDButtonScript::StageClearZoom() {
    if (!ClaimSettlement("stage clear screen")) co_return;
    World& w = world();
    Prefs& prefs = w.prefs();
    TimerScript* timer = TimerScript::instance(w);
    PointSystem* points = PointSystem::instance(w);
    if (!timer || !points) {
        w.log().Error("HUDButtonScript: the stage clear needs the TimerScript and the PointSystem");
        co_return;
    }
    const float duration = timer->GetDuration();
    SetText(SCTime, TimeText(duration));
    points->AddScore(TimeBonus(timer->PercentageDifference(), points->GetScore()));
    const int32_t score = points->GetScore();
    SetText(SCscore, "SCORE: " + std::to_string(score + kLastAnswerPoints));
    if (HighScoreManager* records = HighScoreManager::instance(w)) {
        records->SaveCampaignTimeScore(duration, score + kLastAnswerPoints);
    } else {
        w.log().Error("HUDButtonScript: no HighScoreManager in the scene, the stage is not saved");
    }
    OpenScreen(StageClearParentGO, StageClearGO);
    if (AudioScript* audio = Audio("playHighscore")) audio->playHighscore();
    TaskController::CountAction(world(), keys::TaskKind::StoryStages);

    if (score > 0) GiveExp(score / kPointsPerExp);
    ShowReward(RewardGO2, score <= 0
                              ? std::string("+0 Exp")
                              : "+" + std::to_string(prefs.GetInt(keys::kExpDuring)) + " Exp");
    prefs.SetInt(keys::kExpDuring, 0);
    if (AudioScript* audio = Audio("PlayExpSound")) audio->PlayExpSound();
    co_await Zoom(StageClearGO);
}

Routine HUDButtonScript::StageFailedZoom() {
    if (!ClaimSettlement("stage failed screen")) co_return;
    World& w = world();
    TimerScript* timer = TimerScript::instance(w);
    PointSystem* points = PointSystem::instance(w);
    if (!timer || !points) {
        w.log().Error(
            "HUDButtonScript: the stage failed needs the TimerScript and the PointSystem");
        co_return;
    }
    SetText(SCTime2, TimeText(timer->GetDuration()));
    points->AddScore(TimeBonus(timer->PercentageDifference(), points->GetScore()));
    SetText(SCscore2, "SCORE: " + std::to_string(points->GetScore()));
    const int32_t stage = w.prefs().GetInt(keys::kLevelToLoad);
    GameObject* medals = goMedal2.get();
    // Past the last stage of the campaign there is no medal to show.
    if (medals && stage >= 0 && stage < kStages &&
        static_cast<size_t>(stage) < medals->children().size()) {
        medals->children()[static_cast<size_t>(stage)]->SetActive(true);
    } else {
        w.log().Error("HUDButtonScript: no medal for stage " + std::to_string(stage));
    }
    OpenScreen(StageFailedParentGO, StageFailedGO);
    co_await Zoom(StageFailedGO);
}

Routine HUDButtonScript::ClearEndlessZoom() {
    if (!ClaimSettlement("end screen")) co_return;
    World& w = world();
    Prefs& prefs = w.prefs();
    PointSystem* points = PointSystem::instance(w);
    if (!points) {
        w.log().Error("HUDButtonScript: the end screen needs the PointSystem");
        co_return;
    }
    const int32_t own = points->GetScore();
    const int32_t other = prefs.GetInt(keys::kScore);

    for (const char* rank : kRankAchievements) AchievementController::Advance(w, rank, 1);
    SetActive(RewardGO, true);

    // A match is only ever played in the arena scene: a "Score" left over from an earlier match
    // must not turn a time-attack run into one.
    const bool arenaScene = w.scenes().GetActiveScene().name == kArenaScene;
    if (!arenaScene) {
        TaskController::CountAction(world(), keys::TaskKind::TimeAttackRuns);
        const int32_t runScore = prefs.GetInt(keys::k3Score);
        if (runScore >= kBeatTheClockScore) AchievementController::Advance(w, "Beat the Clock", 1);
        if (runScore >= kPointsPerExp) GiveExp(runScore / kPointsPerExp);
        ShowReward(RewardGO, runScore <= 0
                                 ? std::string("+0 Exp")
                                 : "+" + std::to_string(prefs.GetInt(keys::kExpDuring)) + " Exp");
        prefs.SetInt(keys::kExpDuring, 0);
        if (AudioScript* audio = Audio("PlayExpSound")) audio->PlayExpSound();
    } else {
        const bool match = other > 0;
        if (AudioScript* audio = Audio("PlayCoinUpSound")) audio->PlayCoinUpSound();
        if (match) {
            TaskController::CountAction(world(), keys::TaskKind::BluetoothMatches);
            if (own > other) AchievementController::Advance(w, "Arena Champion", 1);
            SetText(Player2Text, "Player 2: " + std::to_string(other));
        } else {
            SetText(Player2Text, "Player 2: 0");
        }
        const int32_t coins = ArenaCoins(own, other, match);
        ShowReward(RewardGO, "+" + std::to_string(coins) + " Calculators");
        RewardController::AddCoins(w, coins);
    }

    if (prefs.GetInt(keys::kMode) == 2) {
        SetText(Player1Text, "Player 1: " + std::to_string(own));
    } else {
        if (prefs.GetInt(keys::kHighscore) < prefs.GetInt(keys::k3Score)) {
            prefs.SetInt(keys::kHighscore, prefs.GetInt(keys::k3Score));
        }
        SetText(Player1Text, "Highscore: " + std::to_string(prefs.GetInt(keys::kHighscore)));
        SetText(Player2Text, "New Score: " + std::to_string(prefs.GetInt(keys::k3Score)));
    }
    OpenScreen(ClearEndlessParentGO, ClearEndlessGO);
    if (AudioScript* audio = Audio("playHighscore")) audio->playHighscore();
    co_await Zoom(ClearEndlessGO);
}

}  // namespace calcora
