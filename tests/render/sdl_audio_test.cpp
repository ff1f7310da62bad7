/*
 * Checks how a registered clip becomes a mixer chunk, on SDL's dummy driver so that no sound card
 * is needed. Each test registers a clip with audio_, asks sink_ for the chunk by name and compares
 * the two: a clip at the device's rate lends its own samples, another rate gets a converted
 * buffer.
 */
#include "platform/render/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace calcora {
namespace {

// Neighbouring samples differ, so shifted or stale data shows. The last of 5000 is 4999 * 7 - 3000
// = 31993, still within 16 bits; beyond 5110 samples the values would wrap.
AudioClip Ramp(int sampleRate, size_t count) {
    AudioClip clip;
    clip.sampleRate = sampleRate;
    for (size_t i = 0; i < count; ++i) clip.samples.push_back(static_cast<int16_t>(i * 7 - 3000));
    return clip;
}

// The silent driver opens the mixer as asked: mono, 16-bit, 44.1 kHz.
class SdlAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sink_ = std::make_unique<SdlAudio>(audio_);
        ASSERT_TRUE(sink_->open());
        audio_.SetSink(sink_.get());
    }
    void TearDown() override {
        // Detached before it is destroyed, so audio_ is never left pointing at a dead sink.
        audio_.SetSink(nullptr);
        sink_.reset();
    }
    static bool SameBytes(const Mix_Chunk& chunk, const AudioClip& clip) {
        return chunk.alen == clip.samples.size() * sizeof(int16_t) &&
               std::memcmp(chunk.abuf, clip.samples.data(), chunk.alen) == 0;
    }
    Audio audio_;
    std::unique_ptr<SdlAudio> sink_;
};

TEST_F(SdlAudioTest, PlaysAClipInTheDevicesFormatFromItsOwnSamples) {
    audio_.RegisterClip("Ramp", Ramp(44100, 5000));
    Mix_Chunk* chunk = sink_->Chunk("Ramp");
    ASSERT_NE(chunk, nullptr);
    const AudioClip& clip = *audio_.FindClip("Ramp");
    EXPECT_EQ(chunk->abuf, reinterpret_cast<const Uint8*>(clip.samples.data()));
    EXPECT_TRUE(SameBytes(*chunk, clip));
    EXPECT_EQ(sink_->Chunk("Ramp"), chunk);  // made once
    EXPECT_EQ(sink_->Chunk("Missing"), nullptr);
    audio_.RegisterClip("Empty", AudioClip{});
    EXPECT_EQ(sink_->Chunk("Empty"), nullptr);
}

TEST_F(SdlAudioTest, AClipRegisteredAgainIsPlayedFromItsNewSamples) {
    audio_.RegisterClip("Ramp", Ramp(44100, 5000));
    // Asking here makes a chunk from the old samples, which the second registration must then
    // replace: 1600 bytes instead of 10000.
    ASSERT_NE(sink_->Chunk("Ramp"), nullptr);
    audio_.RegisterClip("Ramp", Ramp(44100, 800));
    Mix_Chunk* chunk = sink_->Chunk("Ramp");
    ASSERT_NE(chunk, nullptr);
    EXPECT_TRUE(SameBytes(*chunk, *audio_.FindClip("Ramp")));
}

TEST_F(SdlAudioTest, AClipAtAnotherRateIsConvertedIntoACopy) {
    audio_.RegisterClip("Slow", Ramp(22050, 4000));
    Mix_Chunk* chunk = sink_->Chunk("Slow");
    ASSERT_NE(chunk, nullptr);
    EXPECT_NE(chunk->abuf, reinterpret_cast<const Uint8*>(audio_.FindClip("Slow")->samples.data()));
    // Twice the samples at twice the rate, give or take the converter's edges.
    EXPECT_NEAR(static_cast<double>(chunk->alen), 4000.0 * 2 * sizeof(int16_t), 64.0);
}

}  // namespace
}  // namespace calcora
