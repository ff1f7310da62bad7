#pragma once

#include <glm/glm.hpp>
#include <string>

#include "menus/moving_camera.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Image;
class InputField;
class Prefs;
class Text;
class World;

// What the pre-game stand names as about to be played, from the round's keys:
// "STORY  Chapter 1 | Stage 3", "TIME ATTACK  HARD", "ARENA  EASY".
std::string ChosenRoundTitle(const Prefs& prefs);

// The hub's pre-game stand: the player picks the girl or the boy and types a name before the
// round that the hub's keys describe starts. The stand remembers the section it was entered
// from, which is where going back returns to.
class PreGameChoice : public Behaviour {
  public:
    static PreGameChoice* instance(World& world);
    static constexpr int kGirl = 0;
    static constexpr int kBoy = 1;
    static constexpr int kNameLimit = 12;
    static constexpr const char* kDefaultName = "Player";

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // With the round's keys written: glides to the stand (not during a glide between sections).
    void Open();
    // "GENDER": 0 the girl, 1 the boy.
    void Character(int gender);
    // A typed name replaces the stored one; an empty field keeps it. Then the round starts.
    void Play();
    // Back to the section the stand was entered from.
    void Back();

    MovingCamera::Section cameFrom() const { return cameFrom_; }

    // Set in the scene.
    Ref<Image> GirlButton, BoyButton;
    Ref<InputField> PlayerNameField;
    Ref<Text> NameText;      // shows what is typed, or the stored name to keep
    Ref<Text> PlayingTitle;  // the round about to be played
    glm::vec4 girlColour{1.0f}, boyColour{1.0f};
    glm::vec4 unchosen{0.72f, 0.74f, 0.80f, 1.0f};

  private:
    void ShowChoice(int gender);
    void ShowName();
    Routine ReturnToStation(int station);

    MovingCamera::Section cameFrom_ = MovingCamera::Section::Main;
};

}  // namespace calcora
