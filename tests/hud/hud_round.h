#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
#include "menus/audio_script.h"
#include "platform/audio.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "player/player_control.h"
#include "progress/achievement_controller.h"
#include "progress/high_score_manager.h"
#include "progress/level_controller.h"
#include "progress/task_controller.h"
#include "questions/answer_manager.h"
#include "questions/question_manager.h"
#include "scenes/hud_content.h"

namespace calcora::hud_test {

constexpr float kFrame = 1.0f / 60.0f;

// Which parts of a round the scene brings besides the managers the HUD shows.
struct RoundParts {
    // The HUD with its screens; a round's settlement is tested without it.
    bool hud = true;
    bool player = true;    // the character with its PlayerControl
    bool progress = true;  // the level and task controllers
    // The achievement controller with the shipped list (its rewards change coins and
    // experience, so only tests about achievements bring it).
    bool achievements = false;
};

// A headless round scene: the real HUD wired to the managers of a round, as "GameScene" (story
// and time attack) or "GameScene2" (arena), loaded through the scene manager so that the HUD
// sees the scene's name.
class HudRound {
  public:
    explicit HudRound(RoundParts parts = {}) : parts_(parts) {
        world.prefs().SetInt(keys::kSoundEffect, 1);
        // The achievement list is content.
        if (parts_.achievements) world.resources().SetAssetsDir(CALCORA_SOURCE_ASSETS);
        world.scenes().Register("GameScene", 1, [this](World& w) { Build(w, false); });
        world.scenes().Register("GameScene2", 2, [this](World& w) { Build(w, true); });
    }

    // Loads the scene and runs its first frame (every Start has run).
    void Load(std::string_view scene) {
        world.scenes().LoadScene(scene);
        Frame();
        Frame();
    }

    void Frame(float dt = kFrame) { world.Tick(dt); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    GameObject& Object(std::string_view name) const {
        GameObject* object = world.Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    bool Shown(std::string_view name) const { return Object(name).activeInHierarchy(); }
    Rect ScreenRectOf(std::string_view name) const {
        return Object(name).GetComponent<RectTransform>()->ScreenRect();
    }
    // A finger on the middle of the control, lifted in the same frame.
    void Tap(std::string_view name) {
        world.input().Tap(ScreenRectOf(name).center());
        Frame();
    }
    const std::string& TextOf(std::string_view name) const {
        return Object(name).GetComponent<Text>()->text;
    }

    HUDButtonScript& hud() const { return *HUDButtonScript::instance(world); }
    PointSystem& points() const { return *PointSystem::instance(world); }
    TimerScript& timer() const { return *TimerScript::instance(world); }
    AnswerManager& answers() const { return *AnswerManager::instance(world); }
    QuestionManager& questions() const { return *QuestionManager::instance(world); }
    PlayerControl& player() const { return *PlayerControl::OnPlayer(world); }
    // Progress of the achievement of that name (-1 when there is no such achievement).
    int AchievementProgress(std::string_view name) const {
        AchievementController* controller = AchievementController::Instance(world);
        if (!controller) return -1;
        for (const Achievement& a : controller->achievements) {
            if (a.name == name) return a.currentValue;
        }
        return -1;
    }
    int Played(std::string_view clip) const { return world.audio().CountPlayed(std::string(clip)); }

    mutable World world{QuietWorldOptions(1)};
    HudContent content;

  private:
    void Build(World& w, bool arena) {
        if (parts_.hud) content = BuildHud(w, arena);

        GameObject* sound = w.CreateObject("SoundSource");
        sound->AddComponent<AudioSource>();
        sound->AddComponent<AudioScript>();

        w.CreateObject("PointSystem")->AddComponent<PointSystem>()->scoreBoard = content.score;
        auto* timer = w.CreateObject("TimerScript")->AddComponent<TimerScript>();
        timer->TimerText = content.timeLeft;
        timer->goTimeBar = content.timeBar;
        timer->GOBackground = content.timeBarBackground;
        w.CreateObject("QuestionManager")->AddComponent<QuestionManager>()->GO_Question =
            content.question;
        auto* answers = w.CreateObject("AnswerPanel")->AddComponent<AnswerManager>();
        answers->go_Answer = content.answer;
        answers->go_Answer2 = content.answer2;
        answers->go_SymbolAnswer = content.symbol;
        answers->Go_Question = content.question;
        auto* records = w.CreateObject("HighScoreManager")->AddComponent<HighScoreManager>();
        records->t_highscore = content.highscore;
        records->t_GMTag = content.gmTag;

        if (parts_.progress) {
            w.CreateObject("LevelController")->AddComponent<LevelController>();
            w.CreateObject("TaskController")->AddComponent<TaskController>();
        }
        if (parts_.achievements) {
            w.CreateObject("AchievementController")->AddComponent<AchievementController>();
        }
        if (parts_.player) {
            GameObject* player = w.CreateObject("Player");
            player->SetTag("Player");
            player->transform().SetPosition({0.0f, 1.0f, 0.0f});
            player->AddComponent<PlayerControl>();
            w.CreateObject("Pointer")->SetActive(false);
        }
    }

    RoundParts parts_;
};

}  // namespace calcora::hud_test
