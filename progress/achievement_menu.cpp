/*
 * Writes, for each story stage, how many chapters have got past its index.
 */
#include "progress/achievement_menu.h"

#include <string>

#include "platform/ui/graphic.h"
#include "progress/save_load.h"

namespace calcora {

void AchievementMenu::OnEnable() {
    const MaxStage& furthest = SaveLoad::Of(world()).savedMaxlevel;
    const int32_t stages[] = {furthest.nMaxStageEasy, furthest.nMaxStageMedium,
                              furthest.nMaxStageHard};
    for (size_t i = 0; i < LevelCompeltion.size(); ++i) {
        int count = 0;
        // The comparison is strict: furthest values of 3, 1 and 0 give (2/3) for stage 0 and (1/3)
        // for stage 1.
        for (int32_t stage : stages) count += stage > static_cast<int32_t>(i) ? 1 : 0;
        if (Text* text = LevelCompeltion[i].get()) text->text = "(" + std::to_string(count) + "/3)";
    }
}

}  // namespace calcora
