/*
 * Checks every sound clip the game registers by measuring its raw samples: loudness, length, quiet
 * ends, smooth looping and likeness to the other clips. One world shared by the whole suite holds
 * the clips, and the tests look them up by name from the lists in clips, where kMusic marks the
 * loops and other names count as effects. The last test goes the other way, from the names an
 * AudioScript holds back to the registered clips.
 */
#include "menus/game_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "menus/audio_script.h"
#include "platform/world.h"

namespace calcora {
namespace {

// Synthesis takes a while, so the suite registers the clips once and only reads them.
class GameClipsTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the tests share this world and must leave
    // its clips unchanged.
    static void SetUpTestSuite() {
        world_ = new World(QuietWorldOptions(1));
        RegisterGameClips(*world_);
    }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }

    static const AudioClip* Clip(std::string_view name) {
        return world_->audio().FindClip(std::string(name));
    }
    static bool IsMusic(std::string_view name) {
        return std::find(clips::kMusic.begin(), clips::kMusic.end(), name) != clips::kMusic.end();
    }
    // Widening to int keeps the lowest sample usable: -32768 becomes 32768, which has no int16_t
    // value and fails the clipping check below.
    static int Peak(const AudioClip& clip) {
        int peak = 0;
        for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    static World* world_;
};

World* GameClipsTest::world_ = nullptr;

TEST_F(GameClipsTest, EveryClipIsAudibleUnclippedAndOfItsKindsLength) {
    for (std::string_view name : clips::kAll) {
        SCOPED_TRACE(std::string(name));
        const AudioClip* clip = Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100);
        const int peak = Peak(*clip);
        EXPECT_GT(peak, 32767 / 2) << "too quiet to hear over the music";
        EXPECT_LT(peak, 32767) << "clipped";
        // The cast keeps the fraction of a second: 1764 samples at 44100 a second are 0.04 s, the
        // shortest effect allowed, where integer division would give 0.
        const double seconds = static_cast<double>(clip->samples.size()) / clip->sampleRate;
        if (IsMusic(name)) {
            EXPECT_GE(seconds, 6.0) << "a loop of a few bars";
            EXPECT_LE(seconds, 16.0);
        } else {
            EXPECT_GE(seconds, 0.04);
            EXPECT_LE(seconds, 2.0) << "an effect must not hold up the next one";
        }
    }
}

// A sound that starts or stops at a high level clicks.
TEST_F(GameClipsTest, EffectsStartAndEndInSilence) {
    for (std::string_view name : clips::kAll) {
        if (IsMusic(name)) continue;
        SCOPED_TRACE(std::string(name));
        const AudioClip& clip = *Clip(name);
        // The limit scales with the clip's own loudness: a peak of 20000 allows end samples up to
        // 400, or 2 percent.
        const int quiet = Peak(clip) / 50;
        EXPECT_LE(std::abs(clip.samples.front()), quiet);
        EXPECT_LE(std::abs(clip.samples.back()), quiet);
    }
}

// Looping plays the clip's end straight into its start: the step there must be no larger
// than the steps inside the music.
TEST_F(GameClipsTest, MusicLoopsWithoutASeam) {
    for (std::string_view name : clips::kMusic) {
        SCOPED_TRACE(std::string(name));
        const std::vector<int16_t>& s = Clip(name)->samples;
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            // Samples widen to int before the subtraction, so even a jump from -32768 to 32767 is
            // measured without overflow.
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        // The end is not silent: the last chord rings on into the first bar.
        int tail = 0;
        // The last tenth of a second at 44100 samples a second. The size is unsigned, so the clip
        // must hold at least 4410 samples or the start index would wrap; the six-second minimum
        // for music is far above that.
        for (size_t i = s.size() - 4410; i < s.size(); ++i)
            tail = std::max(tail, std::abs(int{s[i]}));
        EXPECT_GT(tail, Peak(*Clip(name)) / 20);
    }
}

// Two clips that correlate closely would sound alike.
TEST_F(GameClipsTest, EveryClipSoundsDifferent) {
    for (size_t a = 0; a < clips::kAll.size(); ++a) {
        // Starting after a compares each pair once and never a clip with itself, which would
        // correlate at 1.
        for (size_t b = a + 1; b < clips::kAll.size(); ++b) {
            const std::vector<int16_t>& x = Clip(clips::kAll[a])->samples;
            const std::vector<int16_t>& y = Clip(clips::kAll[b])->samples;
            const size_t n = std::min(x.size(), y.size());
            // Sums are doubles because a single product can reach 2^30, so a few loud samples
            // would overflow an int.
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = 0; i < n; ++i) {
                xy += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            // Dividing by both energies takes loudness out: a copy at twice the volume gives 2xx /
            // sqrt(xx * 4xx) = 1. The absolute value below catches an inverted copy too. Only the
            // shared length is compared, sample by sample from the start, with no shift in time.
            const double correlation = xy / std::sqrt(xx * yy);
            EXPECT_LT(std::abs(correlation), 0.8)
                << clips::kAll[a] << " and " << clips::kAll[b] << " sound alike";
        }
    }
}

// The audio object names its clips; each of them must be one the game has made.
TEST_F(GameClipsTest, EveryClipOfTheAudioObjectIsRegistered) {
    GameObject* holder = world_->CreateObject("SoundSource");
    holder->AddComponent<AudioSource>();
    const AudioScript& audio = *holder->AddComponent<AudioScript>();
    // These pointers lead into the component's own strings, so the holder must stay alive until
    // the loop below has copied them.
    const std::vector<const std::string*> named = {
        &audio.Click,
        &audio.Highscore,
        &audio.Spawn1,
        &audio.Spawn2,
        &audio.Drop,
        &audio.PickUp,
        &audio.Teleport,
        &audio.Error,
        &audio.BGMMenu,
        &audio.BGMCredit,
        &audio.BGMInGame,
        &audio.SAddTime,
        &audio.SBonusReward,
        &audio.SInstantAnswer,
        &audio.SJumpOverGap,
        &audio.SNoSlowDown,
        &audio.SRemoveHalf,
        &audio.SSkipQuestion,
        &audio.SSnipeAnswer,
        &audio.SSpawnCube,
        &audio.SSpeed,
        &audio.STeleport,
        &audio.SThreePossibleAnswer,
        &audio.JBlueTooth,
        &audio.JBlueTooth2,
        &audio.JCoinUp,
        &audio.JExpUp,
        &audio.JTaskComplete,
        &audio.JSpinWheel,
    };
    std::vector<std::string> distinct;
    for (const std::string* clip : named) {
        EXPECT_NE(Clip(*clip), nullptr) << *clip;
        distinct.push_back(*clip);
    }
    // std::unique drops only neighbouring repeats, so the names are sorted first; it returns the
    // end exactly when no name occurs twice.
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end())
        << "two sounds share a clip";
    // The world outlives this test, so the extra object is removed from it.
    world_->Destroy(holder);
}

}  // namespace
}  // namespace calcora
