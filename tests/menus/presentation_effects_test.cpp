/*
 * Checks the small visual components by ticking a bare World in frames of 1/64 second and reading
 * back rotations, positions, play counts and sprites. The components under test are created inside
 * a BuildScope and get their fields before it closes, so they start fully set up. They then act on
 * the ticks, except the star reward, whose sprites are read as soon as the scope closes. Loops
 * over cases share one world and destroy objects before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "flow/point_system.h"
#include "menus/background_scrolling.h"
#include "menus/correct_particle.h"
#include "menus/rotation_script.h"
#include "menus/star_particle.h"
#include "menus/star_reward.h"
#include "platform/scene_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

namespace calcora {
namespace {

// 1/64 has an exact binary value, so adding up frames brings no rounding: 64 units a second move
// exactly 1 unit a frame.
constexpr float kFrame = 1.0f / 64.0f;

// The test framework builds a new fixture for each test, so no object or time scale carries over
// from one test to another.
class EffectsTest : public ::testing::Test {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    World world{QuietWorldOptions(1)};
};

// How far a rotation is from `degrees` about `axis`: 0 when they turn alike.
float Off(const glm::quat& rotation, float degrees, const glm::vec3& axis) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so being 2 degrees off gives 1 -
    // cos(1°), about 0.00015, far above the 1e-6 the tests allow.
    const glm::quat expected = glm::angleAxis(glm::radians(degrees), axis);
    return 1.0f - std::abs(glm::dot(rotation, expected));
}

TEST_F(EffectsTest, ASpinnerTurnsItsSpeedEachFrameAboutItsAxisAndWraps) {
    struct Case {
        Rotationaxis axis;
        glm::vec3 vector;
    };
    for (const Case& c : {Case{Rotationaxis::x, {1, 0, 0}}, Case{Rotationaxis::y, {0, 1, 0}},
                          Case{Rotationaxis::z, {0, 0, 1}}}) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        GameObject* target = nullptr;
        {
            World::BuildScope scope(world);
            target = world.CreateObject("Coin");
            auto* spinner = world.CreateObject("Spinner")->AddComponent<RotationScript>();
            spinner->RotationGO = target;
            spinner->Axis = c.axis;
            spinner->fSpeed = 2.0f;
        }
        Frames(1);
        EXPECT_LT(Off(target->transform().rotation(), 2.0f, c.vector), 1e-6f);
        Frames(9);
        EXPECT_LT(Off(target->transform().rotation(), 20.0f, c.vector), 1e-6f);

        // Frame 181 shows 362 degrees and starts again from 0: frame 182 shows 2.
        Frames(171);
        EXPECT_LT(Off(target->transform().rotation(), 2.0f, c.vector), 1e-6f);
        // This second reading of 2 degrees proves the restart: a spinner that kept counting would
        // be at 364 here, which looks like 4.
        Frames(1);
        EXPECT_LT(Off(target->transform().rotation(), 2.0f, c.vector), 1e-6f);
        Frames(1);
        EXPECT_LT(Off(target->transform().rotation(), 4.0f, c.vector), 1e-6f);
        world.Destroy(target);
        Frames(1);
    }
}

TEST_F(EffectsTest, ASpinnerWithAnUnknownAxisLogsAndStandsStill) {
    GameObject* target = nullptr;
    {
        World::BuildScope scope(world);
        target = world.CreateObject("Coin");
        auto* spinner = world.CreateObject("Spinner")->AddComponent<RotationScript>();
        spinner->RotationGO = target;
        // The cast makes a value that is none of the named axes, to reach the branch that logs
        // instead of turning.
        spinner->Axis = static_cast<Rotationaxis>(3);
        spinner->fSpeed = 2.0f;
    }
    Frames(5);
    EXPECT_TRUE(world.log().Contains("error in RotationScript"));
    // An angle of 0 is the rotation the target was created with, so five frames have not turned
    // it.
    EXPECT_NEAR(glm::angle(target->transform().rotation()), 0.0f, 1e-4f);
}

TEST_F(EffectsTest, TwoBackgroundTilesScrollLeftAndLeapfrog) {
    RectTransform* first = nullptr;
    RectTransform* second = nullptr;
    {
        World::BuildScope scope(world);
        first = world.CreateObject("Sky1")->AddComponent<RectTransform>();
        second = world.CreateObject("Sky2")->AddComponent<RectTransform>();
        // The tiles start 5250 apart, the distance the leap has to restore.
        first->anchoredPosition = {-5200.0f, 10.0f};
        second->anchoredPosition = {50.0f, 10.0f};
        auto* scrolling = world.CreateObject("Background")->AddComponent<backgroundScrolling>();
        scrolling->Background = {first, second};
        scrolling->fSpeed = 64.0f;  // one unit a frame
    }
    // At one unit a frame, 84 frames take the tiles from -5200 to -5284 and from 50 to -34, half a
    // unit before the first one has to leap.
    Frames(84);
    EXPECT_FLOAT_EQ(first->anchoredPosition.x, -5284.0f) << "not yet below -5284.5";
    EXPECT_FLOAT_EQ(second->anchoredPosition.x, -34.0f);
    EXPECT_FLOAT_EQ(first->anchoredPosition.y, 10.0f);

    Frames(1);
    EXPECT_FLOAT_EQ(second->anchoredPosition.x, -35.0f);
    // Frame 85 takes the first tile to -5285, past the limit. It is placed from where the second
    // stands after its own step, -35, so it lands at 5215 and no gap or overlap of a unit appears.
    EXPECT_FLOAT_EQ(first->anchoredPosition.x, -35.0f + 5250.0f) << "moved behind the second";

    // Paused, the background stands.
    world.time().timeScale = 0.0f;
    Frames(10);
    EXPECT_FLOAT_EQ(second->anchoredPosition.x, -35.0f);
}

class ParticleTest : public EffectsTest {
  protected:
    // Both tests call this inside an open BuildScope, so duration and loop are set before the
    // system's first frame.
    ParticleSystem* System(const char* name, float duration, bool loop) {
        auto* p = world.CreateObject(name)->AddComponent<ParticleSystem>();
        p->duration = duration;
        p->loop = loop;
        return p;
    }
};

TEST_F(ParticleTest, ACorrectAnswerFiresOneEmissionOfRingAndBurst) {
    CorrectParticle* effect = nullptr;
    ParticleSystem* ring = nullptr;
    ParticleSystem* burst = nullptr;
    {
        World::BuildScope scope(world);
        ring = System("Ring", 0.5f, false);
        burst = System("Burst", 0.5f, false);
        effect = world.CreateObject("CorrectParticle")->AddComponent<CorrectParticle>();
        effect->ring = ring;
        effect->burst = burst;
        effect->bPlaying = true;  // set before the scene started: cleared at its start
    }
    EXPECT_EQ(CorrectParticle::instance(world), effect);
    Frames(3);
    EXPECT_EQ(ring->playCount(), 0);

    // The flag is a request: the effect answers it on the next frame, plays both systems and
    // clears it, so a caller only sets it.
    CorrectParticle::instance(world)->bPlaying = true;
    Frames(1);
    EXPECT_EQ(ring->playCount(), 1);
    EXPECT_EQ(burst->playCount(), 1);
    EXPECT_FALSE(effect->bPlaying);

    // Ten frames are about 0.16 seconds, inside the burst's 0.5; thirty more bring it past 0.6,
    // when it has ended by itself.
    Frames(10);
    EXPECT_EQ(ring->playCount(), 1) << "one emission only";
    EXPECT_TRUE(burst->isPlaying()) << "the burst runs out on its own";
    Frames(30);
    EXPECT_FALSE(burst->isPlaying());

    // A direct call plays the burst alone and leaves the ring's count as it was.
    effect->PlayBurst();
    EXPECT_EQ(burst->playCount(), 2);
    EXPECT_EQ(ring->playCount(), 1);
}

TEST_F(ParticleTest, StarsEmitExactlyWhileTheSlowDownLasts) {
    StarParticle* effect = nullptr;
    ParticleSystem* star = nullptr;
    {
        World::BuildScope scope(world);
        star = System("Stars", 1.0f, true);
        effect = world.CreateObject("StarParticle")->AddComponent<StarParticle>();
        effect->star = star;
    }
    EXPECT_EQ(StarParticle::instance(world), effect);
    Frames(2);
    EXPECT_FALSE(star->isPlaying());

    // Here the flag is a state and not a request: it stays set until the caller clears it, and the
    // stars follow it on the next frame.
    effect->bPlaying = true;
    Frames(1);
    EXPECT_TRUE(star->isPlaying());
    // Three seconds are three times the system's duration, so the emission has to loop to be still
    // playing with a play count of 1.
    Frames(64 * 3);
    EXPECT_TRUE(star->isPlaying());
    EXPECT_EQ(star->playCount(), 1) << "one continuous emission, not a restart each frame";

    effect->bPlaying = false;
    Frames(1);
    EXPECT_FALSE(star->isPlaying());
}

TEST_F(EffectsTest, TheStageClearScreenShowsAStarPer300PointsCountingFrom100) {
    struct Case {
        int score;
        int stars;
    };
    auto full = std::make_shared<Sprite>(Sprite{"Star/Full"});
    auto empty = std::make_shared<Sprite>(Sprite{"Star/Empty"});
    PointSystem* points = world.CreateObject("Score")->AddComponent<PointSystem>();
    // The expected stars equal (score + 100) / 300 rounded down and held between 0 and 3: 199
    // gives 299 / 300 and no star, 200 gives exactly one, 800 gives three, and 5000 still three.
    for (const Case& c : {Case{-500, 0}, Case{0, 0}, Case{199, 0}, Case{200, 1}, Case{500, 2},
                          Case{799, 2}, Case{800, 3}, Case{5000, 3}}) {
        SCOPED_TRACE(c.score);
        // The score is set before the screen is built, because the screen takes it at its start.
        points->SetScore(c.score);
        std::vector<Image*> slots;
        {
            World::BuildScope scope(world);
            GameObject* screen = world.CreateObject("StageClear");
            auto* reward = screen->AddComponent<StarReward>();
            // The order counts: the empty sprite comes first and the full one second.
            reward->stars = {empty, full};
            for (int i = 0; i < 3; ++i) {
                Image* slot = world.CreateObject("Star", screen)->AddComponent<Image>();
                slot->sprite = empty;
                slots.push_back(slot);
                reward->starslots.push_back(slot);
            }
        }
        // No tick comes before this check, so the slots must be filled by the time the scope
        // closes. Stars fill from the first slot on, and the sprites are compared as shared
        // objects, not by name.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(slots[static_cast<size_t>(i)]->sprite, i < c.stars ? full : empty) << i;
        }
        // The parent of the slots is the whole screen. It goes before the next score is tried, so
        // that only one screen stands at a time.
        world.Destroy(slots[0]->gameObject().parent());
        Frames(1);
    }
}

}  // namespace
}  // namespace calcora
