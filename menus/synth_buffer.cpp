/*
 * Writes notes and noise bursts into a float buffer and turns the sum into a 16-bit clip. AddTone
 * converts a note's times to sample counts and RenderTone adds it sample by sample, with Voice
 * reading the wave from a shared sine table; AddNoise finds the place of each of its samples
 * through Index. Both add to what is already there, so sounds may overlap. ToClip scales the whole
 * mix at the end and leaves the buffer as it was.
 */
#include "menus/synth_buffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace calcora {

namespace {

constexpr int kTableSize = 4096;

// One period of a sine, with a guard entry so that interpolation never reads past the end.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) {
            t[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        }
        return t;
    }();
    return table;
}

// sin(2 pi phase) for a phase in [0, 1).
inline float Sine(const std::array<float, kTableSize + 1>& table, float phase) {
    // Phase 0.3 gives 1228.8: entry 1228 and 0.8 of the way on to entry 1229.
    const float at = phase * kTableSize;
    const int i = static_cast<int>(at);
    const float frac = at - static_cast<float>(i);
    const float a = table[static_cast<size_t>(i)];
    return a + (table[static_cast<size_t>(i) + 1] - a) * frac;
}

}  // namespace

double MidiHz(int note) {
    // Twelve notes double the frequency, so note 81 gives 880 Hz and note 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Adding 0.5 rounds to the nearest whole sample; a negative length gives an empty buffer.
SynthBuffer::SynthBuffer(double seconds, bool loop)
    : samples_(static_cast<size_t>(std::max(0.0, seconds) * kSampleRate + 0.5), 0.0f),
      loop_(loop) {}

long SynthBuffer::Index(long first, long offset) const {
    const long size = static_cast<long>(samples_.size());
    long at = first + offset;
    // The remainder of a negative number is negative in C++, hence the second step: in a loop of
    // 100 samples, -30 becomes -30 + 100 = 70.
    if (loop_) return size == 0 ? -1 : ((at % size) + size) % size;
    return at >= 0 && at < size ? at : -1;
}

namespace {

// One sample of a timbre at a phase; `twelfth` is the phase of the third harmonic and
// `overtone` how much of the bell's ring is left.
template <Wave W>
inline float Voice(const std::array<float, kTableSize + 1>& table, float phase, float twelfth,
                   float overtone) {
    if constexpr (W == Wave::Sine) {
        return Sine(table, phase);
    } else if constexpr (W == Wave::Triangle) {
        // Falls from 1 at phase 0 to -1 at phase 0.5 and rises back.
        return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    } else if constexpr (W == Wave::Warm) {
        float octave = 2.0f * phase;
        if (octave >= 1.0f) octave -= 1.0f;
        return Sine(table, phase) + 0.3f * Sine(table, octave) + 0.12f * Sine(table, twelfth);
    } else {
        return Sine(table, phase) + 0.45f * overtone * Sine(table, twelfth);
    }
}

struct ToneSpan {
    float* samples;
    long size;
    long at;  // where the note starts; -1 when it is not heard at all
    bool loop;
    long count;
    double fromHz;
    double glide;  // frequency ratio from one sample to the next
    float amplitude;
    Envelope envelope;
};

// The timbre is a template argument, so it is chosen once for the note and not again for every
// sample.
template <Wave W>
void RenderTone(const ToneSpan& t) {
    const auto& table = SineTable();
    double step = t.fromHz / SynthBuffer::kSampleRate;  // phase advance per sample
    float phase = 0.0f;
    float twelfth = 0.0f;
    // Attack and release last at least one sample, which keeps the divisions by them below from
    // dividing by zero.
    const long attack =
        std::max(1L, static_cast<long>(t.envelope.attack * SynthBuffer::kSampleRate));
    const long release =
        std::max(1L, static_cast<long>(t.envelope.release * SynthBuffer::kSampleRate));
    // After `decay` seconds of this factor per sample, `decaying` is down to 1/e, about 0.37. With
    // a decay of 0 the level drops to the sustain one sample after its peak.
    const float fall = t.envelope.decay > 0.0f
                           ? std::exp(-1.0f / (t.envelope.decay * SynthBuffer::kSampleRate))
                           : 0.0f;
    float decaying = 1.0f;
    // The bell's overtone fades faster than its body.
    const float overtoneFall =
        std::exp(-1.0f / (0.25f * t.envelope.decay * SynthBuffer::kSampleRate + 1.0f));
    float overtone = 1.0f;
    const float sustain = t.envelope.sustain;
    long at = t.at;

    for (long i = 0; i < t.count && at >= 0; ++i) {
        // With sustain 0.4 and `decaying` at 0.5 the level is 0.4 + 0.6 * 0.5 = 0.7.
        float level = sustain + (1.0f - sustain) * decaying;
        if (i < attack) {
            level *= static_cast<float>(i) / static_cast<float>(attack);
        } else {
            // Held at 1 during the attack, so that the swell ends at the full level.
            decaying *= fall;
        }
        const long left = t.count - i;
        if (left < release) level *= static_cast<float>(left) / static_cast<float>(release);
        t.samples[at] += t.amplitude * level * Voice<W>(table, phase, twelfth, overtone);

        // The next sample's place: round to the start of a loop, off the end of anything else.
        if (++at == t.size) at = t.loop ? 0 : -1;
        const float advance = static_cast<float>(step);
        phase += advance;
        // One subtraction is enough as long as the note's frequency stays below the sample rate.
        if (phase >= 1.0f) phase -= 1.0f;
        // Three times the advance can pass 1 more than once, hence the loop.
        twelfth += 3.0f * advance;
        while (twelfth >= 1.0f) twelfth -= 1.0f;
        overtone *= overtoneFall;
        step *= t.glide;
    }
}

}  // namespace

// The glide is a constant ratio per sample: from 440 to 880 Hz over 44100 samples each step is
// 2^(1/44100) times the last. Both frequencies must be above 0. A note shorter than one sample
// adds nothing.
void SynthBuffer::AddTone(double start, double length, double fromHz, double toHz, float amplitude,
                          Wave wave, const Envelope& envelope) {
    const long count = static_cast<long>(length * kSampleRate);
    if (count <= 0 || samples_.empty()) return;
    const ToneSpan span{samples_.data(),
                        static_cast<long>(samples_.size()),
                        Index(static_cast<long>(start * kSampleRate), 0),
                        loop_,
                        count,
                        fromHz,
                        std::pow(toHz / fromHz, 1.0 / static_cast<double>(count)),
                        amplitude,
                        envelope};
    switch (wave) {
        case Wave::Sine:
            RenderTone<Wave::Sine>(span);
            break;
        case Wave::Triangle:
            RenderTone<Wave::Triangle>(span);
            break;
        case Wave::Warm:
            RenderTone<Wave::Warm>(span);
            break;
        case Wave::Bell:
            RenderTone<Wave::Bell>(span);
            break;
    }
}

void SynthBuffer::AddNoise(double start, double length, float amplitude, float decay,
                           unsigned seed) {
    const long count = static_cast<long>(length * kSampleRate);
    if (count <= 0 || samples_.empty()) return;
    const long first = static_cast<long>(start * kSampleRate);
    // The floor of a millisecond keeps the exponent finite for a decay of 0.
    const float fall = std::exp(-1.0f / (std::max(decay, 0.001f) * kSampleRate));
    float level = 1.0f;
    // The same seed gives the same burst each time; the unsigned arithmetic is meant to wrap.
    uint32_t state = seed * 2654435761u + 1u;
    float previous = 0.0f;
    // A millisecond or so of fade at either end, so that the burst does not click.
    const long edges = std::max(1L, std::min(count / 2, 64L));
    for (long i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and give a value from -0.5 to just under 0.5.
        const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
        // The difference of neighbours leaves the hiss and drops the rumble.
        const float bright = white - previous;
        previous = white;
        float edge = 1.0f;
        const long left = count - i;
        if (i < edges) edge = static_cast<float>(i) / static_cast<float>(edges);
        if (left < edges) edge = static_cast<float>(left) / static_cast<float>(edges);
        // A one-shot buffer skips just the samples outside it, so a burst that starts early is
        // still heard from the buffer's start, unlike a tone.
        if (const long at = Index(first, i); at >= 0) {
            samples_[static_cast<size_t>(at)] += amplitude * level * edge * bright;
        }
        level *= fall;
    }
}

AudioClip SynthBuffer::ToClip(float peak) const {
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.samples.resize(samples_.size());
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // With a loudest sample of 0.5 and a peak of 0.8 the scale is 52427.2, which takes 0.5 to
    // 26214. A silent buffer stays silent instead of dividing by zero.
    const float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Keeps the cast to 16 bits in range even for a peak above 1.
        const float v = std::clamp(samples_[i] * scale, -32767.0f, 32767.0f);
        clip.samples[i] = static_cast<int16_t>(std::lround(v));
    }
    return clip;
}

}  // namespace calcora
