#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"

namespace calcora {

class Camera;
class GameObject;
class Image;
class RectTransform;
class World;

// The hub's one camera: it glides between the sections of the set, swaps the section canvases
// and, in the story section, lets the player drag between the three difficulty stations. It
// sits on the camera rig, which the drag moves.
class MovingCamera : public Behaviour {
  public:
    static MovingCamera* instance(World& world);
    enum class Section { Main, Achievement, Leaderboard, Gamemode, Legacy, Shop, PreGame };

    // Where the camera stands for each section.
    static constexpr glm::vec3 kMainPos{-20.5f, 0.0f, -10.0f};
    static constexpr glm::vec3 kAchievementPos{-41.1f, 0.0f, -10.0f};
    static constexpr glm::vec3 kLeaderboardPos{-41.1f, 10.0f, -10.0f};
    static constexpr glm::vec3 kGamemodePos{-0.5f, 0.0f, -10.0f};
    static constexpr glm::vec3 kShopPos{-20.5f, 10.0f, -10.0f};
    static constexpr glm::vec3 kStoryPos{-0.5f, 80.5f, -10.0f};
    static constexpr glm::vec3 kPreGamePos{-0.5f, -10.0f, -10.0f};
    static constexpr float kSectionGlide = 1.35f;
    static constexpr float kStationGlide = 0.7f;
    static constexpr double kCanvasHideDelay = 0.95;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    void MoveCameraToMain();
    void MoveCameraToAchievement();
    void MoveCameraToLeaderboard();
    void MoveCameraToGamemode();
    void MoveCameraToShop();
    void MoveCameraToStory();
    void MoveCameraToPreGame();
    void MoveCameraToDifficulty(int difficulty);
    void downRotateLeft() { rotateLeft = true; }
    void upRotateLeft() { rotateLeft = false; }
    void downRotateRight() { rotateRight = true; }
    void upRotateRight() { rotateRight = false; }
    void downbeingHeldDown() { beingHeldDown = true; }
    void upbeingHeldDown() { beingHeldDown = false; }

    // The station (0 to 2) nearest the camera along x; ties go to the later one.
    int CheckClosest() const;

    // Set in the scene.
    Ref<Camera> camera;
    Ref<GameObject> GameModeCanvas, ShopCanvas, PreGameCanvas, LeaderboardCanvas, AchievementCanvas,
        StoryCanvas;
    Ref<Image> butAchievement, butHome, butLeaderboard, butShop;
    Ref<RectTransform> iAchievement, iHome, iLeaderboard;
    Ref<GameObject> StoryBack;
    Ref<GameObject> characterM, characterF;
    Ref<GameObject> settingsBar, topBar;
    std::array<glm::vec3, 3> Diff{
        {{-0.5f, 80.5f, -10.0f}, {11.0f, 80.5f, -10.0f}, {23.2f, 80.5f, -10.0f}}};
    float outerLeft = -3.0f;
    float outerRight = 25.7f;
    float dragSpeed = 2.0f;

    glm::vec4 pressed{0.6f, 0.6f, 0.6f, 1.0f};
    glm::vec4 notPressed{1.0f, 1.0f, 1.0f, 1.0f};

    // State, readable for the scene's other parts and for tests.
    glm::vec3 camStartPos{0.0f}, camEndPos{0.0f};
    float lerpTime = kSectionGlide;
    float currentLerpTime = 0.0f;
    float perc = 0.0f;
    bool moveMe = false;
    bool disableButtons = false;
    bool shop = false;
    bool atLegacy = false;
    bool movediff = false;
    bool beingHeldDown = false;
    bool isAutoMove = false;
    float rotationY = 180.0f;
    bool rotateLeft = false, rotateRight = false;
    glm::vec2 dragOrigin{0.0f};

    bool mainCurrent() const { return main; }
    bool legacyCurrent() const { return legacy; }
    Section current() const;
    const std::string& lastGamemode() const { return LastGamemode; }

  private:
    void StartGlide(glm::vec3 target);
    void MakeCurrent(Section section);
    void ShowCanvas(GameObject* canvas);
    void HideBars();
    void Colour(Image* pressedButton);
    Routine disableScreen(std::string screen);
    void MoveIcons();
    void DragStations();
    void GlideToStation(int station);
    glm::vec3 CameraPosition() const;
    void PlaceCamera(glm::vec3 position);

    bool main = true, achievement = false, leaderboard = false, gamemode = false, legacy = false,
         pregame = false;
    std::string LastGamemode;
    // A press seen by this frame's Update, taken by the next physics step: a frame may run no
    // physics step at all, and the press must not be lost.
    bool touchWentDown_ = false;
};

}  // namespace calcora
