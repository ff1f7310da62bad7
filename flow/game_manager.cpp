/*
 * Takes a game scene from loading through play to the next load. Start reads the stage from the
 * prefs and leaves the state at loading, so the next Update builds the board through LevelManager.
 * StateNextLevel only sets the state; the Update after it moves the stored stage on and starts a
 * routine that loads the active scene again. The new stage thus travels through the prefs, not
 * through this object.
 */
#include "flow/game_manager.h"

#include "flow/level_manager.h"
#include "flow/pref_keys.h"
#include "flow/round_links.h"
#include "flow/round_mode.h"
#include "menus/audio_script.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "story/birdjumping.h"

namespace calcora {

namespace {

// A chapter is eight stages, 0 to 7; the story has three chapters, one per difficulty.
constexpr int kLastStageOfChapter = 7;
constexpr int kChapters = 3;
// Long enough to read the card, short enough not to hold up the next stage.
constexpr double kChapterCardSeconds = 2.5;

}  // namespace

GameManager* GameManager::instance(World& world) {
    return world.instances().Get<GameManager>();
}

void GameManager::Awake() {
    world().instances().Set<GameManager>(this);
}

void GameManager::Start() {
    World& w = world();
    if (AudioScript* audio = AudioScript::instance(w)) {
        audio->RemoveMusic();
        audio->playBGMInGame();
    } else {
        LogSkippedStep(w, "AudioScript", "in-game music");
    }
    gamestate = eGameState::loading;
    const int stage = w.prefs().GetInt(keys::kLevelToLoad);
    // A stored stage outside 0 to 7 is played as stage 0, while the key keeps its value: 9 gives 0
    // here and still reads 9 in the prefs.
    nCurrentLevel = stage >= 0 && stage <= 7 ? stage : 0;
    if (ReadRoundMode(w.prefs()) != RoundMode::Arena) {
        if (Birdjumping* birds = Birdjumping::LoadingInstance(w)) {
            goLoading = &birds->gameObject();
        } else {
            LogSkippedStep(w, "Birdjumping", "taking the shared loading screen");
        }
    }
}

void GameManager::BuildRound() {
    World& w = world();
    const RoundMode mode = ReadRoundMode(w.prefs());
    // A mode that is not known gets no board, but the loading screen still goes and the state
    // still becomes playing, so this runs once per scene.
    if (IsKnownRoundMode(mode)) {
        if (LevelManager* levels = LevelManager::instance(w); !levels) {
            LogSkippedStep(w, "LevelManager", "building the board");
        } else if (mode == RoundMode::Arena) {
            levels->LoadEndless();
        } else {
            levels->LoadGameLevel(nCurrentLevel);
        }
    }
    if (GameObject* loading = goLoading.get()) loading->SetActive(false);
    gamestate = eGameState::playing;
}

void GameManager::Update() {
    switch (gamestate) {
        case eGameState::loading:
            BuildRound();
            break;
        case eGameState::nextlevel: {
            Prefs& prefs = world().prefs();
            // Read before AdvanceStoryStage changes the keys. After stage 7 at difficulty 0 they
            // hold stage 0 and difficulty 1, so a later read would miss the chapter's end and give
            // chapter 2 instead of 1.
            const bool chapterEnds = ReadRoundMode(prefs) == RoundMode::Story &&
                                     prefs.GetInt(keys::kLevelToLoad) == kLastStageOfChapter;
            const int chapter = prefs.GetInt(keys::kDifficulty) + 1;
            AdvanceStoryStage(prefs);
            // Left before the routine starts, because the load goes on over several frames and
            // each further Update in nextlevel would advance the stage again.
            gamestate = eGameState::playing;
            const int scene = world().scenes().GetActiveScene().buildIndex;
            if (chapterEnds) {
                StartRoutine(ChapterCompleteThenLoad(chapter, scene));
            } else {
                StartRoutine(LoadAsynchronously(scene));
            }
            break;
        }
        case eGameState::playing:
        case eGameState::restart:
            break;
    }
}

std::string GameManager::ChapterCompleteLine(int chapter) {
    // With three chapters, 1 and 2 name the chapter that follows, and 3 closes the story.
    if (chapter >= kChapters)
        return "Chapter " + std::to_string(chapter) + " done: the story is told!";
    return "Chapter " + std::to_string(chapter) + " done. On to chapter " +
           std::to_string(chapter + 1) + "!";
}

Routine GameManager::ChapterCompleteThenLoad(int chapter, int sceneIndex) {
    // Without a card the load starts at once; without a text object the card is still shown, with
    // whatever line it already has.
    if (GameObject* card = goChapterComplete.get()) {
        if (Text* line = ChapterCompleteText.get()) line->text = ChapterCompleteLine(chapter);
        card->SetActive(true);
        co_await Wait(kChapterCardSeconds);
    } else {
        LogSkippedStep(world(), "Chapter card", "closing the chapter");
    }
    co_await LoadAsynchronously(sceneIndex);
}

void GameManager::StateRetry() {
    world().scenes().LoadScene(world().scenes().GetActiveScene().buildIndex);
}

Routine GameManager::ShowLoadingUntilDone(std::shared_ptr<AsyncOperation> operation) {
    // With no operation there is no isDone to wait for, so the routine ends before the loop would
    // read through a null pointer.
    if (!operation) co_return;
    while (!operation->isDone) {
        if (ReadRoundMode(world().prefs()) != RoundMode::Arena) {
            if (GameObject* loading = goLoading.get()) loading->SetActive(true);
        }
        co_await NextFrame();
    }
}

Routine GameManager::LoadAsynchronously(int sceneIndex) {
    co_await ShowLoadingUntilDone(world().scenes().LoadSceneAsync(sceneIndex));
}

Routine GameManager::LoadAsynchronously(std::string sceneName) {
    co_await ShowLoadingUntilDone(world().scenes().LoadSceneAsync(sceneName));
}

}  // namespace calcora
