#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Text;
class World;

// The points of one answer: what a right answer adds to the score (and to a time-attack run's
// total) and what a wrong one takes away.
inline constexpr int kAnswerPoints = 100;

// The round score. One keeper lives for the whole run of the application: the first one made
// stays (and outlives scene loads), a later copy that a scene brings removes itself.
class PointSystem : public Behaviour {
  public:
    // The keeper; when none is registered yet, the first one found in the scene becomes it.
    // nullptr when there is none at all.
    static PointSystem* instance(World& world);

    void Awake() override;
    void Update() override;

    void AddScore(int i) { iScore += i; }
    // No lower bound: the score may go below 0.
    void MinusScore(int i) { iScore -= i; }
    void ResetScore() { iScore = 0; }
    int GetScore() const { return iScore; }
    void SetScore(int _iScore) { iScore = _iScore; }

    // Where the score is shown (set in the scene).
    Ref<Text> scoreBoard;

  private:
    static void Adopt(World& world, PointSystem& keeper);

    int iScore = 0;
    bool bDiscarded = false;
};

}  // namespace calcora
