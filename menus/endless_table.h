#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;

// The endless leaderboard as saved: one row per place, its player, score and time, filled each
// time the table shows.
class EndlessTable : public Behaviour {
  public:
    struct Row {
        Ref<Text> player;
        Ref<Text> score;
        Ref<Text> time;
    };
    std::vector<Row> rows;  // place 1 first

    void OnEnable() override;
};

}  // namespace calcora
