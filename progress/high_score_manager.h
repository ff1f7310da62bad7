#pragma once

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;
class World;

// The game scene's keeper of story results: saves a cleared stage's best score, time and stars,
// raises the furthest-stage key and advances the achievements of finishing stages.
class HighScoreManager : public Behaviour {
  public:
    // The score of one star (the options' constant): 600 points earn 2 stars, 900 earn 3.
    static constexpr int32_t scorePerStar = 300;

    static HighScoreManager* instance(World& world);

    Ref<Text> t_highscore;
    Ref<Text> t_GMTag;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Shows the stored best score of the current stage (story) or of the top place (arena).
    void SetHighscore();
    // Records a cleared story stage of `sec` seconds with `score` points.
    void SaveCampaignTimeScore(float sec, int32_t score);
    // Stores the time of a run into the current stage's record.
    void SaveCampaignTime(float sec);
    void UpdateAchievementOneGame();
    void SAVE();
};

}  // namespace calcora
