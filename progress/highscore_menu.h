#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Text;
class World;

// The high-score page: the stored stage records, the star totals per chapter, and the pages
// of the campaign and endless tables.
class HighscoreMenu : public Behaviour {
  public:
    // The star totals of the last opening of the page, for the whole run of a World; the
    // achievement list reads them too.
    struct StarTotals {
        static constexpr const char* kStateName = "HighscoreMenu";
        int32_t totalStarsEasy = 0;
        int32_t totalStarsMed = 0;
        int32_t totalStarsHard = 0;
    };
    static StarTotals& Totals(World& world);

    // One text per stage.
    std::vector<Ref<Text>> LevelHighscoreEasy;
    std::vector<Ref<Text>> LevelTimeEasy;
    std::vector<Ref<Text>> LevelHighscoreMedium;
    std::vector<Ref<Text>> LevelTimeMedium;
    std::vector<Ref<Text>> LevelHighscoreHard;
    std::vector<Ref<Text>> LevelTimeHard;
    // Easy, Medium and Hard "n/24 Stars", then "n/72 Stars".
    std::vector<Ref<Text>> StageStarsText;
    std::vector<Ref<GameObject>> LevelScoreGO;
    std::vector<Ref<GameObject>> EndlessScoreGO;
    int nCurrentLevelDisplayCampaign = 0;
    int nCurrentLevelDisplayEndless = 0;

    void Start() override;
    // The numeric 0 key turns the campaign page.
    void Update() override;

    // The next campaign page, after the last one the first.
    void ToggleDisplay();
    // Switches between the two endless pages.
    void ToggleDisplay2();
};

}  // namespace calcora
