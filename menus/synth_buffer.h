#pragma once

#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace calcora {

// A clip and the name it is registered under.
struct NamedClip {
    std::string_view name;
    AudioClip clip;
};

// Timbres of the game's sounds; all soft, with few and quiet overtones.
enum class Wave {
    Sine,
    Triangle,
    Warm,  // sine with a little of the octave and the twelfth
    Bell,  // sine with a bright twelfth that rings out
};

// How a note swells and fades, in seconds. After the attack the level falls exponentially
// (time constant `decay`) toward `sustain`; the last `release` seconds fade to silence, so a
// note never ends in a click.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.15f;
    float sustain = 0.0f;
    float release = 0.02f;
};

// A mono mixing buffer at 44.1 kHz in which sounds are written note by note. A looping buffer
// wraps whatever rings past its end round to its start, so the clip made from it repeats
// without a seam.
class SynthBuffer {
  public:
    static constexpr int kSampleRate = 44100;

    SynthBuffer(double seconds, bool loop);

    // A note of `length` seconds from `start`, gliding exponentially from `fromHz` to `toHz`.
    // A one-shot buffer cuts what runs past its end and leaves out a note starting before it.
    void AddTone(double start, double length, double fromHz, double toHz, float amplitude,
                 Wave wave, const Envelope& envelope);
    void AddNote(double start, double length, double hz, float amplitude, Wave wave,
                 const Envelope& envelope) {
        AddTone(start, length, hz, hz, amplitude, wave, envelope);
    }
    // A short burst of brightened noise (a shaker or a whoosh), decaying with `decay`.
    void AddNoise(double start, double length, float amplitude, float decay, unsigned seed);

    // The mix scaled so that its loudest sample reaches `peak` (0 to 1) of full scale.
    AudioClip ToClip(float peak) const;

    size_t size() const { return samples_.size(); }

  private:
    // The sample index `offset` after `first`, or -1 outside a buffer that does not loop.
    long Index(long first, long offset) const;

    std::vector<float> samples_;
    bool loop_;
};

// The frequency of a MIDI note number (69 is the A at 440 Hz).
double MidiHz(int note);

}  // namespace calcora
