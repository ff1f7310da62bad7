#pragma once

#include <memory>
#include <string>

#include "flow/e_game_state.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace calcora {

class GameObject;
class Text;
class World;
struct AsyncOperation;

// The round state machine of a game scene: builds the board on the first frame, then plays,
// and moves on to the next stage or reloads the scene when asked.
class GameManager : public Behaviour {
  public:
    static GameManager* instance(World& world);

    void Awake() override;
    void Start() override;
    void Update() override;

    // The move happens on the next frame (the stage-clear screen's next-stage button).
    void StateNextLevel() { gamestate = eGameState::nextlevel; }
    // Reloads the active scene at once, keys unchanged (the outcome screens' retry buttons).
    void StateRetry();

    // Loads a scene in the background, showing the loading screen on every frame until it is
    // done (except in the arena). Start them on this behaviour:
    //   gm->StartRoutine(gm->LoadAsynchronously(0));
    Routine LoadAsynchronously(int sceneIndex);
    Routine LoadAsynchronously(std::string sceneName);

    // What the card after the last stage of a chapter says.
    static std::string ChapterCompleteLine(int chapter);

    eGameState gamestate = eGameState::loading;
    // The loading screen, set in the scene.
    Ref<GameObject> goLoading;
    // The card shown between a chapter's last stage and the next chapter, and its line; set in
    // the scene.
    Ref<GameObject> goChapterComplete;
    Ref<Text> ChapterCompleteText;
    int nCurrentLevel = 0;

  private:
    // The chapter card, held for a moment, then the next stage's load.
    Routine ChapterCompleteThenLoad(int chapter, int sceneIndex);
    void BuildRound();
    Routine ShowLoadingUntilDone(std::shared_ptr<AsyncOperation> operation);
};

}  // namespace calcora
