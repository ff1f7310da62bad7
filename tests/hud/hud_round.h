#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "flow/point_system.h"
#include "flow/pref_keys.h"
#include "flow/timer_script.h"
#include "hud/hud_button_script.h"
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
#include "support/round_world.h"

namespace calcora::hud_test {

constexpr float kFrame = round_test::kRoundFrame;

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
    // The achievement list is content; no other part reads the shipped assets.
    explicit HudRound(RoundParts parts = {})
        : round({.assets = parts.achievements, .gameScenes = false}),
          world(*round.world),
          parts_(parts) {
        world.prefs().SetInt(keys::kSoundEffect, 1);
        round.Stage("GameScene", [this](World& w) { Build(w, false); });
        round.Stage("GameScene2", [this](World& w) { Build(w, true); });
    }

    // Loads the scene and runs its first frame (every Start has run).
    void Load(std::string_view scene) { round.Load(scene); }

    void Frame(float dt = kFrame) { round.Frame(dt); }
    void Frames(int n, float dt = kFrame) { round.Frames(n, dt); }
    void Seconds(float seconds) { round.Seconds(seconds); }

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
    TimerScript& timer() const { return round.timer(); }
    AnswerManager& answers() const { return round.answers(); }
    QuestionManager& questions() const { return round.questions(); }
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

    round_test::RoundWorld round;
    World& world;
    HudContent content;

  private:
    void Build(World& w, bool arena) {
        if (parts_.hud) content = BuildHud(w, arena);

        round_test::AddSoundSource(w);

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
