#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class GameObject;
class Text;

// Keeps a match's panel in line with the link: the other player's name, and what the player
// must be told (the other device has gone, or was refused) on a banner that shows only then.
class MatchNotice : public Behaviour {
  public:
    void Update() override;

    Ref<Text> otherName;
    Ref<GameObject> banner;
    Ref<Text> bannerText;
};

}  // namespace calcora
