#include "scenes/game_scene.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "board/grid_manager.h"
#include "board/saved_level.h"
#include "flow/advance_to_next_level.h"
#include "flow/cave_opener.h"
#include "flow/e_facing_direction.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"
#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/respawn.h"
#include "flow/scene_names.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "menus/correct_particle.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/scene_state.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "player/astar_grid.h"
#include "player/board_framing.h"
#include "progress/high_score_manager.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"
#include "questions/question_source.h"
#include "questions/questions_file.h"
#include "scenes/achievement_views.h"
#include "scenes/hud_content.h"
#include "scenes/loading_screen.h"
#include "scenes/match_strip.h"
#include "scenes/player_content.h"
#include "scenes/powerup_content.h"
#include "scenes/storyboard_overlay.h"
#include "scenes/ui_kit.h"

namespace calcora {

namespace {

// Where the exit cave of each story stage stands: a plain floor cell on the far side of the
// stage's board from where rounds usually start.
struct CavePlace {
    float x;
    float y;
    eFacingDirection facing;
};
constexpr std::array<CavePlace, 8> kCavePlaces = {{
    {5, 3, eFacingDirection::South},
    {5, 7, eFacingDirection::South},
    {5, 4, eFacingDirection::South},
    {7, 8, eFacingDirection::East},
    {9, 4, eFacingDirection::South},
    {9, 8, eFacingDirection::South},
    {9, 7, eFacingDirection::South},
    {8, 4, eFacingDirection::South},
}};

// The screen shown while the next scene loads.
GameObject* MakeLoadingScreen(World& world) {
    GameObject* loading = MakeCanvas(world, "LoadingScreen", 100);
    MakePanel(world, loading, "Backdrop", Centred({0, 0}, {4000, 4000}),
              {palette::WithAlpha(palette::kGlass, 1.0f)});
    MakeLabel(world, loading, "LoadingText", Centred({0, 0}, {400, 80}), "Loading...",
              {.size = 40, .minSize = type::kSmallest});
    return loading;
}

GameObject* MakeSun(World& world) {
    GameObject* sun = world.CreateObject("Directional Light");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->type = Light::Type::Directional;
    light->intensity = 1.0f;
    return sun;
}

GameObject* MakePlayerLight(World& world) {
    GameObject* lamp = world.CreateObject("PlayerLight");
    auto* light = lamp->AddComponent<Light>();
    light->type = Light::Type::Point;
    light->color = {1.0f, 0.85f, 0.6f};
    // Enough to keep the character plain to see on a board that the last seconds darken.
    light->intensity = 2.2f;
    light->range = 5.0f;
    lamp->SetActive(false);
    return lamp;
}

// Under the whole board, well below the cubes: whoever falls off lands in it.
void MakeFallVolume(World& world) {
    GameObject* fall = world.CreateObject("FallVolume");
    fall->transform().SetPosition({4.5f, -6.0f, 4.5f});
    auto* volume = fall->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->SetSize({60.0f, 2.0f, 60.0f});
    fall->AddComponent<Respawn>();
}

// The exit: child 0 the glow and child 1 the trigger, both off until the scene opens the cave.
GameObject* MakeCave(World& world, const CavePlace& place) {
    GameObject* cave = world.CreateObject("Cave");
    cave->transform().SetPosition({place.x, 0.52f, place.y});
    cave->transform().SetEulerAngles({0.0f, FacingYaw(place.facing), 0.0f});

    auto* arch = cave->AddComponent<MeshRenderer>();
    arch->mesh = "Cave";
    arch->material = std::make_shared<Material>(
        Material{"Cave Stone", {0.46f, 0.42f, 0.40f, 1.0f}, glm::vec4(0.0f)});

    // The open cave: a bright doorway in the arch, sparkles rising from it and its light.
    GameObject* glow = world.CreateObject("Glow", cave);
    auto* light = glow->AddComponent<Light>();
    light->type = Light::Type::Point;
    light->color = {0.5f, 0.9f, 1.0f};
    light->intensity = 2.0f;
    light->range = 3.0f;
    GameObject* doorway = world.CreateObject("Doorway", glow);
    doorway->transform().SetLocalPosition({0.0f, 0.42f, -0.3f});
    doorway->transform().SetLocalScale({0.5f, 0.84f, 0.04f});
    auto* door = doorway->AddComponent<MeshRenderer>();
    door->mesh = "Box";
    door->material = std::make_shared<Material>(
        Material{"Cave Glow", {0.55f, 0.95f, 1.0f, 0.9f}, {0.45f, 0.85f, 1.0f, 1.0f}});
    GameObject* sparkles = world.CreateObject("Sparkles", glow);
    sparkles->transform().SetLocalPosition({0.0f, 0.2f, 0.0f});
    auto* sparkle = sparkles->AddComponent<ParticleSystem>();
    sparkle->startColor = {0.6f, 0.95f, 1.0f, 1.0f};
    sparkle->startSize = 0.1f;
    sparkle->startSpeed = 0.9f;
    sparkle->burstCount = 24;
    sparkle->duration = 1.4f;
    sparkle->loop = true;
    sparkle->playOnAwake = true;
    glow->SetActive(false);

    GameObject* exit = world.CreateObject("ExitTrigger", cave);
    auto* trigger = exit->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->SetCenter({0.0f, 0.5f, 0.0f});
    trigger->SetSize({0.8f, 1.2f, 0.8f});
    exit->AddComponent<AdvanceToNextLevel>();
    exit->SetActive(false);
    return cave;
}

// Slides the close view toward the board's middle and out from under the HUD's pills and
// controls at the screen's edges; on the camera, after its follow and view components. Made once
// the HUD and the power-up buttons stand.
void AddBoardFraming(World& world, GameObject* player) {
    Camera* camera = Camera::main(world);
    if (!camera) return;
    auto* framing = camera->gameObject().AddComponent<BoardFraming>();
    framing->player = player;
    framing->follow = camera->GetComponent<CameraFollow>();
    framing->marker = world.Find("Pointer", true);
    for (const char* name :
         {"TimerPill", "ScorePill", "BestLine", "QuestionChip", "HelpButton", "PauseButton",
          "PlacePill", "ViewButton", "DropButton", "PickDropButton", "AnswerBar", "Joystick"}) {
        if (GameObject* cover = world.Find(name, true)) framing->covers.emplace_back(cover);
    }
    if (GameObject* powerups = world.Find("PowerupButtons", true)) {
        for (GameObject* button : powerups->children()) framing->covers.emplace_back(button);
    }
}

// The ring and burst that greet a right answer, at the character's feet; the answer check
// fires them through the shared instance.
void AddCorrectParticle(World& world, GameObject* player) {
    GameObject* effect = world.CreateObject("CorrectParticle", player);
    effect->transform().SetLocalPosition({0.0f, -0.45f, 0.0f});
    auto* correct = effect->AddComponent<CorrectParticle>();
    auto emitter = [&](const char* name, glm::vec4 colour, float size, float speed, int count,
                       float duration) {
        GameObject* object = world.CreateObject(name, effect);
        auto* particles = object->AddComponent<ParticleSystem>();
        particles->startColor = colour;
        particles->startSize = size;
        particles->startSpeed = speed;
        particles->burstCount = count;
        particles->duration = duration;
        return particles;
    };
    correct->ring = emitter("CorrectRing", {0.45f, 1.0f, 0.55f, 1.0f}, 0.16f, 2.6f, 36, 0.6f);
    correct->ring.get()->shape = ParticleSystem::Shape::Ring;
    correct->burst = emitter("CorrectBurst", {1.0f, 0.85f, 0.25f, 1.0f}, 0.2f, 3.2f, 40, 0.9f);
}

void BuildRoundScene(World& world, bool arena) {
    const HudContent hud = BuildHud(world, arena);
    if (arena) BuildMatchStrip(world, hud);
    // Story and time attack show the shared loading animation instead of a screen of their own.
    GameObject* loading = arena ? MakeLoadingScreen(world) : BuildLoadingAnimation(world);
    GameObject* sun = MakeSun(world);
    GameObject* player = AddPlayerRig(world);
    AddCorrectParticle(world, player);
    GameObject* playerLight = MakePlayerLight(world);
    // The arena's equations take no single-answer power-ups, so only rounds of questions show
    // the equipped buttons.
    if (!arena) BuildPowerupContent(world, *player, *hud.canvas);
    AddBoardFraming(world, player);
    BuildStoryboard(world);
    AttachAchievementPopup(world);
    MakeFallVolume(world);

    world.CreateObject("QuestionsFile")->AddComponent<QuestionsFile>();
    world.CreateObject("QuestionSource")->AddComponent<QuestionSource>();
    world.CreateObject("SavedLevel")->AddComponent<SavedLevel>();
    world.CreateObject("AstarGrid")->AddComponent<AstarGrid>();
    world.CreateObject("GridManager")->AddComponent<GridManager>()->isOtherGameModel = arena;

    auto* score = world.CreateObject("PointSystem")->AddComponent<PointSystem>();
    score->scoreBoard = hud.score;

    auto* timer = world.CreateObject("TimerScript")->AddComponent<TimerScript>();
    timer->GODirectionLight = sun->GetComponent<Light>();
    timer->PlayerLight = playerLight;
    timer->PlayerPos = player;
    timer->GOBackground = hud.timeBarBackground;
    timer->goTimeBar = hud.timeBar;
    timer->TimerText = hud.timeLeft;

    world.CreateObject("QuestionManager")->AddComponent<QuestionManager>()->GO_Question =
        hud.question;
    auto* answers = world.CreateObject("AnswerPanel")->AddComponent<AnswerManager>();
    answers->go_Answer = hud.answer;
    answers->go_Answer2 = hud.answer2;
    answers->go_SymbolAnswer = hud.symbol;
    answers->Go_Question = hud.question;

    auto* levels = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    if (!arena) {
        const int stage = world.prefs().GetInt(keys::kLevelToLoad);
        levels->CaveObj = MakeCave(world, kCavePlaces[stage >= 0 && stage <= 7 ? stage : 0]);
        if (GameObject* exit = levels->CaveObj->Find("ExitTrigger")) {
            exit->GetComponent<AdvanceToNextLevel>()->NextButton = hud.nextButton;
        }
        auto* opener = levels->gameObject().AddComponent<CaveOpener>();
        opener->levels = levels;
        opener->stageClear = hud.hud->StageClearParentGO;
    }
    auto* game = world.CreateObject("GameManager")->AddComponent<GameManager>();
    game->goLoading = loading;
    game->goChapterComplete = hud.chapterComplete;
    game->ChapterCompleteText = hud.chapterCompleteText;
    auto* records = world.CreateObject("HighScoreManager")->AddComponent<HighScoreManager>();
    records->t_highscore = hud.highscore;
    records->t_GMTag = hud.gmTag;
    // After the round state machine, whose scene start picks the in-game music before the
    // sound component would fall back to the menu's.
    GameObject* sound = world.CreateObject("SoundSource");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<AudioScript>();
}

}  // namespace

void BuildGameScene(World& world) {
    BuildRoundScene(world, false);
}

void BuildGameScene2(World& world) {
    BuildRoundScene(world, true);
}

void RegisterGameScenes(World& world) {
    world.scenes().Register(std::string(kGameScene.name), kGameScene.buildIndex, BuildGameScene);
    world.scenes().Register(std::string(kArenaScene.name), kArenaScene.buildIndex, BuildGameScene2);
}

}  // namespace calcora
