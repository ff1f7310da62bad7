/*
 * Plays sounds through an AudioSource in a World and checks what the world's Audio records of them
 * and what it tells an AudioSink set on it. The fixture gives each source test a new world with
 * one looping source at half volume. A recording sink turns each callback into a line of text, so
 * that order and arguments are compared in one go. The clip tests need no world and use a bare
 * Audio.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world_test_support.h"

namespace calcora {
namespace {

class RecordingSink : public AudioSink {
  public:
    std::vector<std::string> calls;
    void Play(const AudioSource& source, const std::string& clip, bool oneShot) override {
        calls.push_back((oneShot ? "shot " : "play ") + clip + " on " + source.name());
    }
    void Stop(const AudioSource& source) override { calls.push_back("stop " + source.name()); }
    void ClipChanging(const std::string& clip) override { calls.push_back("changing " + clip); }
};

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        source = world.CreateObject("SoundSource")->AddComponent<AudioSource>();
        source->clip = "music";
        source->volume = 0.5f;
        source->loop = true;
    }
    World world{QuietWorldOptions()};
    AudioSource* source;
};

TEST_F(AudioTest, PlayAndPlayOneShotAreRecorded) {
    // The first tick brings the world to frame 1, the number that played[0].frame is checked
    // against.
    world.Tick(0.02f);

    source->Play();
    source->PlayOneShot("click", 0.5f);

    const std::vector<AudioPlay>& played = world.audio().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "music");
    EXPECT_EQ(played[0].source, "SoundSource");
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].frame, 1);
    EXPECT_EQ(played[1].clip, "click");
    // The source's volume of 0.5 times the scale of 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f) << "the one-shot scale applies to the volume";
    // The source itself loops; a one-shot must not take that over.
    EXPECT_FALSE(played[1].loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(world.audio().CountPlayed("click"), 1);
}

TEST_F(AudioTest, MutedOrClipLessSourcesRecordNothing) {
    source->mute = true;
    source->Play();
    source->PlayOneShot("click");
    // With the mute lifted, the empty clip is the only reason left for the last two calls to
    // record nothing.
    source->mute = false;
    source->clip.clear();
    source->Play();
    source->PlayOneShot("");

    EXPECT_TRUE(world.audio().played().empty());
}

TEST_F(AudioTest, ASinkHearsEveryPlayAndStop) {
    RecordingSink sink;
    world.audio().SetSink(&sink);

    source->Play();
    source->PlayOneShot("click");
    source->Stop();

    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"play music on SoundSource", "shot click on SoundSource",
                                        "stop SoundSource"}));
    EXPECT_FALSE(source->isPlaying());
    // The sink dies at the end of this body, before the fixture's world, so the world must let go
    // of its pointer first.
    world.audio().SetSink(nullptr);
}

TEST(AudioWorldsTest, EachWorldHearsOnlyItsOwnSounds) {
    World a(QuietWorldOptions()), b(QuietWorldOptions());
    a.CreateObject("s")->AddComponent<AudioSource>()->PlayOneShot("boom");

    EXPECT_EQ(a.audio().CountPlayed("boom"), 1);
    EXPECT_EQ(b.audio().CountPlayed("boom"), 0);
}

TEST(AudioClipsTest, AMadeClipIsMadeOnceWhenFirstAskedFor) {
    Audio audio;
    RecordingSink sink;
    audio.SetSink(&sink);
    int made = 0;
    audio.RegisterClipMaker("loop", [&] {
        ++made;
        return AudioClip{22050, {1, 2, 3}};
    });
    EXPECT_EQ(made, 0);
    const AudioClip* clip = audio.FindClip("loop");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(clip->sampleRate, 22050);
    // The same pointer, with the count still at one, shows that the made clip is kept and not
    // built for each ask.
    EXPECT_EQ(audio.FindClip("loop"), clip);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(audio.FindClip("other"), nullptr);

    // Registered again either way, the newest wins, and a sink playing the old one hears of it.
    audio.RegisterClip("loop", AudioClip{44100, {7}});
    EXPECT_EQ(audio.FindClip("loop")->samples, std::vector<int16_t>{7});
    audio.RegisterClipMaker("loop", [] { return AudioClip{44100, {8}}; });
    EXPECT_EQ(audio.FindClip("loop")->samples, std::vector<int16_t>{8});
    EXPECT_EQ(made, 1);
    // Three registrations give three calls: the first counts too, though no clip had that name
    // yet, and lookups add none.
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"changing loop", "changing loop", "changing loop"}));
    audio.SetSink(nullptr);
}

}  // namespace
}  // namespace calcora
