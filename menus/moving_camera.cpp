#include "menus/moving_camera.h"

#include <cmath>

#include "flow/pref_keys.h"
#include "menus/glide_easing.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "progress/achievement_controller.h"
#include "progress/shop_controller.h"

namespace calcora {

namespace {

// How the section's icon of the navigation bar pops up while its section is current: a step per
// physics step up to a bound, and down to another when it is not, in canvas units (canvas y
// grows down, so up is toward a lower y). The leaderboard's icon travels a quarter of the steps
// it was drawn for, so that on this bar it stays inside its ring like the others.
struct IconTravel {
    float step;
    float up;
    float down;
};
constexpr IconTravel kHomeIcon{2.0f, 4.25f, -8.0f};
constexpr IconTravel kAchievementIcon{0.5f, 1.0f, -3.0f};
constexpr IconTravel kLeaderboardIcon{1.5f, 4.0f, -7.5f};

void MoveIcon(RectTransform* icon, bool current, const IconTravel& travel) {
    if (!icon) return;
    float& y = icon->anchoredPosition.y;
    const float height = -y;
    if (current && height < travel.up) y = -std::min(travel.up, height + travel.step);
    if (!current && height > travel.down) y = -std::max(travel.down, height - travel.step);
}

// The eased point of a glide. Exact at both ends and along an axis the glide does not change:
// the story section is told by the camera's height being exactly its station height.
glm::vec3 GlidePoint(glm::vec3 from, glm::vec3 to, float progress) {
    return progress >= 1.0f ? to : from + (to - from) * progress;
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

MovingCamera* MovingCamera::instance(World& world) {
    return world.instances().Get<MovingCamera>();
}

void MovingCamera::Awake() {
    world().instances().Set<MovingCamera>(this);
}

void MovingCamera::OnDestroy() {
    world().instances().Clear<MovingCamera>(this);
}

glm::vec3 MovingCamera::CameraPosition() const {
    const Camera* cam = camera.get();
    return cam ? cam->gameObject().transform().position() : gameObject().transform().position();
}

void MovingCamera::PlaceCamera(glm::vec3 position) {
    Camera* cam = camera.get();
    (cam ? cam->gameObject() : gameObject()).transform().SetPosition(position);
}

void MovingCamera::StartGlide(glm::vec3 target) {
    camStartPos = CameraPosition();
    camEndPos = target;
    currentLerpTime = 0.0f;
    perc = 0.0f;
    moveMe = true;
}

void MovingCamera::MakeCurrent(Section section) {
    main = section == Section::Main;
    achievement = section == Section::Achievement;
    leaderboard = section == Section::Leaderboard;
    gamemode = section == Section::Gamemode;
    legacy = section == Section::Legacy;
    shop = section == Section::Shop;
    pregame = section == Section::PreGame;
    if (ShopController* skins = ShopController::Instance(world())) skins->SetShopShown(shop);
}

MovingCamera::Section MovingCamera::current() const {
    if (achievement) return Section::Achievement;
    if (leaderboard) return Section::Leaderboard;
    if (gamemode) return Section::Gamemode;
    if (legacy) return Section::Legacy;
    if (shop) return Section::Shop;
    if (pregame) return Section::PreGame;
    return Section::Main;
}

void MovingCamera::ShowCanvas(GameObject* canvas) {
    SetActive(canvas, true);
}

void MovingCamera::HideBars() {
    SetActive(settingsBar.get(), false);
    SetActive(topBar.get(), false);
}

void MovingCamera::Colour(Image* pressedButton) {
    for (Image* button :
         {butAchievement.get(), butHome.get(), butLeaderboard.get(), butShop.get()}) {
        if (button) button->color = button == pressedButton ? pressed : notPressed;
    }
}

Routine MovingCamera::disableScreen(std::string screen) {
    GameObject* canvas = nullptr;
    if (screen == "Story") canvas = StoryCanvas.get();
    if (screen == "Gamemode") canvas = GameModeCanvas.get();
    if (screen == "Shop") canvas = ShopCanvas.get();
    if (screen == "Pregame") canvas = PreGameCanvas.get();
    if (screen == "Leaderboard") canvas = LeaderboardCanvas.get();
    if (screen == "Achievement") canvas = AchievementCanvas.get();
    if (!canvas) co_return;
    Ref<GameObject> target(canvas);
    co_await Wait(kCanvasHideDelay);
    SetActive(target.get(), false);
}

void MovingCamera::MoveCameraToMain() {
    if (moveMe || disableButtons || main) return;
    StartGlide(kMainPos);
    MakeCurrent(Section::Main);
    StartRoutine(disableScreen(LastGamemode));
    LastGamemode = "";
    Colour(butHome.get());
    world().prefs().SetString(keys::kLastGamemode, "Story");
    SetActive(settingsBar.get(), true);
    SetActive(topBar.get(), true);
}

void MovingCamera::MoveCameraToAchievement() {
    if (moveMe || disableButtons || achievement) return;
    StartGlide(kAchievementPos);
    MakeCurrent(Section::Achievement);
    ShowCanvas(AchievementCanvas.get());
    StartRoutine(disableScreen(LastGamemode));
    LastGamemode = "Achievement";
    Colour(butAchievement.get());
    HideBars();
}

void MovingCamera::MoveCameraToLeaderboard() {
    if (moveMe || disableButtons || leaderboard) return;
    StartGlide(kLeaderboardPos);
    MakeCurrent(Section::Leaderboard);
    ShowCanvas(LeaderboardCanvas.get());
    StartRoutine(disableScreen(LastGamemode));
    LastGamemode = "Leaderboard";
    Colour(butLeaderboard.get());
    HideBars();
}

void MovingCamera::MoveCameraToGamemode() {
    if (moveMe || disableButtons || gamemode) return;
    StartGlide(kGamemodePos);
    MakeCurrent(Section::Gamemode);
    ShowCanvas(GameModeCanvas.get());
    StartRoutine(disableScreen(LastGamemode));
    LastGamemode = "Gamemode";
    Colour(nullptr);
    HideBars();
}

void MovingCamera::MoveCameraToShop() {
    if (moveMe || disableButtons) return;
    if (shop) {
        // The shop button toggles: pressed again it goes home and leaves the shop's canvas up
        // until the next section change hides it.
        StartGlide(kMainPos);
        MakeCurrent(Section::Main);
        Colour(butHome.get());
        HideBars();
    } else {
        StartGlide(kShopPos);
        MakeCurrent(Section::Shop);
        ShowCanvas(ShopCanvas.get());
        StartRoutine(disableScreen(LastGamemode));
        LastGamemode = "Shop";
        Colour(butShop.get());
        HideBars();
    }
    AchievementController::Advance(world(), "Shopping Time", 1);
}

void MovingCamera::MoveCameraToStory() {
    if (moveMe || disableButtons || legacy) return;
    StartGlide(kStoryPos);
    MakeCurrent(Section::Legacy);
    ShowCanvas(StoryCanvas.get());
    StartRoutine(disableScreen(LastGamemode));
    LastGamemode = "Story";
    HideBars();
}

void MovingCamera::MoveCameraToPreGame() {
    // A stage is chosen in the story section, where every release sets off a short glide to
    // the nearest station: that glide gives way, or the stage buttons would miss taps.
    if ((moveMe && !movediff) || pregame) return;
    StartGlide(kPreGamePos);
    movediff = false;
    // The pre-game stand is a section of its own: were the story section left current, the
    // camera would count as standing at the stations and never leave them.
    MakeCurrent(Section::PreGame);
    ShowCanvas(PreGameCanvas.get());
    StartRoutine(disableScreen(LastGamemode));
    LastGamemode = "Pregame";
    HideBars();
}

void MovingCamera::MoveCameraToDifficulty(int difficulty) {
    StartGlide(Diff[difficulty == 0 ? 0 : difficulty == 1 ? 1 : 2]);
    movediff = true;
}

int MovingCamera::CheckClosest() const {
    const float x = CameraPosition().x;
    const float d0 = std::abs(x - Diff[0].x);
    const float d1 = std::abs(x - Diff[1].x);
    const float d2 = std::abs(x - Diff[2].x);
    if (d0 < d1 && d0 < d2) return 0;
    if (d1 < d2) return 1;
    return 2;
}

void MovingCamera::Update() {
    if (world().input().GetMouseButtonDown(0)) touchWentDown_ = true;
}

void MovingCamera::MoveIcons() {
    MoveIcon(iHome.get(), main, kHomeIcon);
    MoveIcon(iAchievement.get(), achievement, kAchievementIcon);
    MoveIcon(iLeaderboard.get(), leaderboard, kLeaderboardIcon);
}

void MovingCamera::FixedUpdate() {
    const bool wentDown = touchWentDown_;
    touchWentDown_ = false;
    const glm::vec3 cameraAt = CameraPosition();
    if (GameObject* back = StoryBack.get())
        back->transform().SetPosition({cameraAt.x - 4.0f, 77.5f, 1.0f});
    MoveIcons();
    if (rotateLeft || rotateRight) {
        rotationY += rotateLeft ? -2.5f : 2.5f;
        for (GameObject* model : {characterM.get(), characterF.get()}) {
            if (model) model->transform().SetEulerAngles({0.0f, rotationY, 0.0f});
        }
    }
    if (moveMe) {
        disableButtons = true;
        currentLerpTime = std::min(currentLerpTime + world().time().fixedDeltaTime, lerpTime);
        perc = GlideProgress(currentLerpTime, lerpTime);
    }
    if (!atLegacy || movediff) {
        if (wentDown && atLegacy) {
            // The player takes hold of the stations: the glide between them gives way at once.
            moveMe = false;
            perc = 1.0f;
            movediff = false;
        } else {
            lerpTime = atLegacy ? kStationGlide : kSectionGlide;
            if (moveMe) PlaceCamera(GlidePoint(camStartPos, camEndPos, perc));
        }
    }
    atLegacy = legacy && CameraPosition().y == kStoryPos.y;
    if (perc >= 1.0f && moveMe) {
        moveMe = false;
        disableButtons = false;
        movediff = false;
    }
    if (atLegacy && !beingHeldDown) {
        if (wentDown) {
            dragOrigin = world().input().mousePosition();
            isAutoMove = false;
        }
        DragStations();
    }
}

void MovingCamera::GlideToStation(int station) {
    MoveCameraToDifficulty(station);
    isAutoMove = true;
}

void MovingCamera::DragStations() {
    const Input& input = world().input();
    if (!input.GetMouseButton(0)) {
        if (!isAutoMove) GlideToStation(CheckClosest());
        return;
    }
    const float width = static_cast<float>(std::max(1, world().screen().width));
    const float d = -((input.mousePosition().x - dragOrigin.x) / width) * dragSpeed;
    const int nearest = CheckClosest();
    if (d > 0.5f && nearest < 2) {
        GlideToStation(nearest + 1);
    } else if (d < -0.5f && nearest > 0) {
        GlideToStation(nearest - 1);
    } else {
        const float x = gameObject().transform().position().x;
        if ((d > 0.0f && x < outerRight) || (d <= 0.0f && x > outerLeft)) {
            gameObject().transform().Translate({d, 0.0f, 0.0f});
        }
    }
}

}  // namespace calcora
