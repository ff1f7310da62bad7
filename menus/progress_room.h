#pragma once

#include <array>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "progress/learning/learning_figures.h"
#include "progress/learning/skill.h"

namespace calcora {

class GameObject;
class Image;
class RectTransform;
class Text;
class World;

// The hub's progress room: per skill the share of right answers and the median time, the
// share right day by day, and the three skills that most need practice in words, over the last
// 7 or 30 days. It reads the learning records each time it opens or changes period.
class ProgressRoom : public Behaviour {
  public:
    static constexpr int kWeek = 7;
    static constexpr int kMonth = 30;
    // Points of the line between two days' points, so that it reads as a line.
    static constexpr int kLineSteps = 4;

    static ProgressRoom* instance(World& world);
    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void ShowDays(int days);
    // Starts a practice round of the weakest skill shown.
    void Practice();
    const LearningFigures& figures() const { return figures_; }

    struct SkillRow {
        Ref<GameObject> row;
        Ref<Text> name;
        Ref<Image> accuracy;
        Ref<Text> figures;
    };

    // Set by the room's builder.
    Ref<GameObject> panel;
    Ref<Text> summary;
    std::array<SkillRow, kSkillCount> rows;
    Ref<RectTransform> chart;
    // The line's points: a dot per day and kLineSteps - 1 between each two.
    std::vector<Ref<GameObject>> dots;
    Ref<Text> chartEmpty;
    // Under the line's first day: how long ago it was.
    Ref<Text> chartFrom;
    std::array<Ref<Text>, 3> weak;
    Ref<Image> weekButton;
    Ref<Image> monthButton;
    Ref<GameObject> practiceButton;

  private:
    void FillRows();
    void FillLine();
    void FillWeak();

    LearningFigures figures_;
};

}  // namespace calcora
