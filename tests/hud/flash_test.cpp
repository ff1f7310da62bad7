// The three flashes: blink, hold, fade; a tick or a cross besides the colour; time scale 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/hud_round.h"

namespace calcora {
namespace {

using hud_test::HudRound;

struct FlashCase {
    const char* panel;
    void (HUDButtonScript::*start)();
    const char* mark;
};

const FlashCase kFlashes[] = {
    {"CorrectPanel", &HUDButtonScript::CorrectAnswerEffect, "✓"},
    {"WrongPanel", &HUDButtonScript::WrongAnswerEffect, "✗"},
    {"NextPanel", &HUDButtonScript::NextAnswerEffect, "NEW QUESTION"},
};

struct Sample {
    bool shown;
    float alpha;
};

// A run of frames after which the panel was shown (or hidden), with the alphas seen.
struct Stretch {
    bool shown;
    std::vector<float> alphas;
};

std::vector<Stretch> Record(HudRound& round, const char* panel, int frames) {
    std::vector<Stretch> out;
    for (int i = 0; i < frames; ++i) {
        round.Frame();
        const GameObject& p = round.Object(panel);
        const bool shown = p.activeSelf();
        if (out.empty() || out.back().shown != shown) out.push_back({shown, {}});
        out.back().alphas.push_back(p.GetComponent<Image>()->color.a);
    }
    return out;
}

TEST(HudFlash, BlinksTwiceHoldsHalfASecondThenFadesInFramesAndHides) {
    for (const FlashCase& c : kFlashes) {
        SCOPED_TRACE(c.panel);
        HudRound round;
        round.Load("GameScene");
        (round.hud().*c.start)();
        const GameObject& panel = round.Object(c.panel);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_EQ(panel.GetComponent<Image>()->color, glm::vec4(1.0f));
        // The message is not carried by the colour alone.
        ASSERT_FALSE(panel.children().empty());
        EXPECT_EQ(panel.children().front()->GetComponent<Text>()->text, c.mark);

        const std::vector<Stretch> stretches = Record(round, c.panel, 150);
        ASSERT_EQ(stretches.size(), 6u) << "shown, hidden, shown, hidden, shown, gone";
        // 0.05 s is three frames at 60 a second; a wait ends on the first frame past it. The
        // flash began between frames, so its first stretch is a frame shorter.
        for (size_t i = 0; i < 4; ++i) {
            const size_t least = i == 0 ? 2u : 3u;
            EXPECT_EQ(stretches[i].shown, i % 2 == 0) << i;
            EXPECT_GE(stretches[i].alphas.size(), least) << i;
            EXPECT_LE(stretches[i].alphas.size(), least + 1) << i;
        }
        const std::vector<float>& last = stretches[4].alphas;
        size_t held = 0;
        while (held < last.size() && last[held] == 1.0f) ++held;
        EXPECT_GE(held, 29u) << "half a second at full strength";
        EXPECT_LE(held, 31u);
        // Then 0.02 less each frame, hidden on the step that reaches 0.04.
        EXPECT_EQ(last.size() - held, 47u);
        for (size_t i = held; i < last.size(); ++i) {
            EXPECT_NEAR(last[i], 1.0f - 0.02f * static_cast<float>(i - held + 1), 1e-4f);
        }
        EXPECT_FALSE(stretches[5].shown);
        EXPECT_NEAR(stretches[5].alphas.front(), 0.04f, 1e-4f);
    }
}

TEST(HudFlash, TheMarkFadesWithItsPanel) {
    HudRound round;
    round.Load("GameScene");
    round.hud().WrongAnswerEffect();
    round.Seconds(0.9f);
    const GameObject& panel = round.Object("WrongPanel");
    ASSERT_TRUE(panel.activeSelf());
    const float alpha = panel.GetComponent<Image>()->color.a;
    EXPECT_LT(alpha, 1.0f);
    EXPECT_EQ(panel.children().front()->GetComponent<Text>()->color.a, alpha);
}

TEST(HudFlash, AtTimeScaleZeroTheWaitsHoldButTheFadeGoesOn) {
    HudRound round;
    round.Load("GameScene");
    const GameObject& panel = round.Object("CorrectPanel");

    // Paused in the first blink: it stays as it is for as long as the pause lasts.
    round.hud().CorrectAnswerEffect();
    round.hud().PauseButton();
    round.Frames(300);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.GetComponent<Image>()->color.a, 1.0f);
    round.hud().PauseButton();
    round.Seconds(0.8f);
    const float fading = panel.GetComponent<Image>()->color.a;
    ASSERT_LT(fading, 1.0f);

    // Paused in the fade: the fade is counted in frames and finishes anyway.
    round.hud().PauseButton();
    round.Frames(50);
    EXPECT_FALSE(panel.activeSelf());
}

TEST(HudFlash, TwoFlashesOfDifferentPanelsRunSideBySide) {
    HudRound round;
    round.Load("GameScene");
    round.hud().CorrectAnswerEffect();
    round.hud().NextAnswerEffect();
    round.Seconds(0.4f);
    EXPECT_TRUE(round.Object("CorrectPanel").activeSelf());
    EXPECT_TRUE(round.Object("NextPanel").activeSelf());
    round.Seconds(2.0f);
    EXPECT_FALSE(round.Object("CorrectPanel").activeSelf());
    EXPECT_FALSE(round.Object("NextPanel").activeSelf());
}

}  // namespace
}  // namespace calcora
