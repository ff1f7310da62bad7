/*
 * Builds the one-shot sounds from notes, pitch sweeps and noise instead of loading recordings.
 * Each maker fills a SynthBuffer of its own, with times in seconds from the clip's start, and
 * turns it into a clip at the shared peak. The makers take no arguments and share only constants,
 * so they can run in any order and give the same sound each time. RegisterEffectMakers, the one
 * function visible outside, ties them to their clip names.
 */
#include "menus/effect_clips.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "menus/game_clips.h"

namespace calcora {

namespace {

// The loudest sample of an effect, below full scale so that effects over music do not clip.
constexpr float kEffectPeak = 0.8f;

// Envelopes used by several makers: a change here alters each sound that names one, while shapes
// needed once are written in place.
constexpr Envelope kTick{0.001f, 0.012f, 0.0f, 0.005f};
constexpr Envelope kPluck{0.003f, 0.08f, 0.0f, 0.02f};
constexpr Envelope kChime{0.004f, 0.25f, 0.0f, 0.05f};
constexpr Envelope kSwell{0.04f, 0.4f, 0.3f, 0.1f};
constexpr Envelope kHeld{0.005f, 0.1f, 0.3f, 0.03f};

// Notes one after another, `step` seconds apart.
void Run(SynthBuffer& b, double start, double step, double length, std::initializer_list<int> notes,
         float amplitude, Wave wave, const Envelope& envelope) {
    // With step 0.1, three notes start at 0, 0.1 and 0.2; a length above the step lets neighbours
    // overlap. The buffer must last until the final start plus length.
    double at = start;
    for (int note : notes) {
        b.AddNote(at, length, MidiHz(note), amplitude, wave, envelope);
        at += step;
    }
}

// Notes sounding together.
void Chord(SynthBuffer& b, double start, double length, std::initializer_list<int> notes,
           float amplitude, Wave wave, const Envelope& envelope) {
    // A step of zero keeps every note on the same start, so their amplitudes add up: four notes at
    // 0.22 can reach 0.88 together.
    Run(b, start, 0.0, length, notes, amplitude, wave, envelope);
}

AudioClip Click() {
    SynthBuffer b(0.06, false);
    b.AddNote(0, 0.05, 1568, 0.6f, Wave::Sine, kTick);
    // Twice the frequency of the note above, so it is heard as a brighter edge on one click, not
    // as a second pitch.
    b.AddNote(0, 0.04, 3136, 0.2f, Wave::Sine, kTick);
    return b.ToClip(kEffectPeak);
}

AudioClip Highscore() {
    SynthBuffer b(1.15, false);
    Run(b, 0.0, 0.09, 0.35, {72, 76, 79, 84}, 0.45f, Wave::Bell, kChime);
    // The same C major notes as the run, now together. The run's last note lasts from 0.27 to
    // 0.62, so the chord enters beneath it at 0.4 and ends at 1.12, inside the 1.15 buffer.
    Chord(b, 0.4, 0.72, {72, 76, 79, 84}, 0.22f, Wave::Warm, {0.01f, 0.35f, 0.0f, 0.1f});
    return b.ToClip(kEffectPeak);
}

AudioClip Spawn1() {
    SynthBuffer b(0.32, false);
    b.AddTone(0, 0.22, 330, 990, 0.5f, Wave::Triangle, {0.005f, 0.2f, 0.0f, 0.05f});
    // Enters at 0.15, before the sweep ends at 0.22, so that the two join without a gap.
    b.AddNote(0.15, 0.16, MidiHz(88), 0.25f, Wave::Bell, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip Spawn2() {
    SynthBuffer b(0.3, false);
    b.AddNote(0.0, 0.12, MidiHz(79), 0.5f, Wave::Bell, kPluck);
    b.AddNote(0.08, 0.2, MidiHz(86), 0.5f, Wave::Bell, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip Drop() {
    SynthBuffer b(0.25, false);
    b.AddTone(0, 0.22, 620, 180, 0.7f, Wave::Sine, {0.002f, 0.08f, 0.0f, 0.04f});
    // A second, much lower fall under the first gives the drop its weight; it ends sooner, at
    // 0.12.
    b.AddTone(0, 0.12, 110, 60, 0.5f, Wave::Sine, {0.002f, 0.05f, 0.0f, 0.03f});
    return b.ToClip(kEffectPeak);
}

AudioClip PickUp() {
    SynthBuffer b(0.23, false);
    b.AddNote(0.0, 0.1, MidiHz(76), 0.5f, Wave::Warm, kPluck);
    b.AddNote(0.07, 0.15, MidiHz(83), 0.5f, Wave::Warm, kPluck);
    return b.ToClip(kEffectPeak);
}

AudioClip Teleport() {
    SynthBuffer b(0.62, false);
    b.AddTone(0, 0.5, 220, 1760, 0.45f, Wave::Sine, kSwell);
    b.AddNoise(0, 0.4, 0.25f, 0.2f, 7);
    // MIDI note 93 is 1760 Hz, the pitch the sweep is heading for, so the bell rings on its goal;
    // change the two together.
    b.AddNote(0.4, 0.2, MidiHz(93), 0.3f, Wave::Bell, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip Error() {
    SynthBuffer b(0.4, false);
    b.AddNote(0.0, 0.16, MidiHz(57), 0.6f, Wave::Triangle, kHeld);
    // Four semitones below the first note and 0.01 after its end, so the two are heard as separate
    // falling tones.
    b.AddNote(0.17, 0.2, MidiHz(53), 0.6f, Wave::Triangle, kHeld);
    return b.ToClip(kEffectPeak);
}

// Softer than the wrong answer's: a low muffled double knock, a "not that way" that does not scold.
AudioClip NoPath() {
    SynthBuffer b(0.26, false);
    b.AddNote(0.0, 0.08, MidiHz(50), 0.5f, Wave::Triangle, kPluck);
    b.AddNote(0.11, 0.1, MidiHz(47), 0.45f, Wave::Triangle, kPluck);
    return b.ToClip(kEffectPeak);
}

AudioClip AddTime() {
    SynthBuffer b(0.52, false);
    b.AddNoise(0.0, 0.02, 0.5f, 0.006f, 11);
    // A different seed from the first tick's, so the two bursts of noise are not identical.
    b.AddNoise(0.1, 0.02, 0.5f, 0.006f, 12);
    b.AddNote(0.2, 0.25, MidiHz(84), 0.45f, Wave::Bell, kChime);
    b.AddNote(0.28, 0.24, MidiHz(91), 0.4f, Wave::Bell, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip BonusReward() {
    SynthBuffer b(0.7, false);
    // Notes start every 0.07 but last 0.3, so they ring into each other; the fifth starts at 0.28
    // and ends at 0.58.
    Run(b, 0.0, 0.07, 0.3, {72, 76, 79, 84, 88}, 0.4f, Wave::Bell, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip InstantAnswer() {
    SynthBuffer b(0.5, false);
    b.AddTone(0, 0.12, 800, 2400, 0.35f, Wave::Sine, {0.002f, 0.1f, 0.0f, 0.02f});
    // Starts at 0.12, just as the sweep ends.
    Chord(b, 0.12, 0.36, {76, 80, 83}, 0.25f, Wave::Warm, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip JumpOverGap() {
    SynthBuffer b(0.42, false);
    b.AddTone(0.0, 0.18, 260, 780, 0.55f, Wave::Sine, {0.004f, 0.5f, 0.5f, 0.01f});
    // Takes over at the time and pitch where the rise ends, 0.18 and 780 Hz, so that the jump
    // sounds like one arc. Moving either value on one line only would break the curve.
    b.AddTone(0.18, 0.22, 780, 390, 0.55f, Wave::Sine, {0.001f, 0.15f, 0.2f, 0.05f});
    return b.ToClip(kEffectPeak);
}

AudioClip NoSlowDown() {
    SynthBuffer b(0.5, false);
    // Steps of two semitones, each note lasting twice the step, so every note but the last
    // overlaps the next by half.
    Run(b, 0.0, 0.06, 0.12, {72, 74, 76, 78, 80, 82}, 0.45f, Wave::Triangle, kPluck);
    return b.ToClip(kEffectPeak);
}

AudioClip RemoveHalf() {
    SynthBuffer b(0.52, false);
    b.AddNote(0.0, 0.1, MidiHz(79), 0.45f, Wave::Warm, kPluck);
    b.AddNote(0.1, 0.1, MidiHz(74), 0.45f, Wave::Warm, kPluck);
    // The noise fills the time between the two falling notes, over at 0.2, and the bell at 0.3,
    // which it overlaps by 0.05.
    b.AddNoise(0.2, 0.15, 0.3f, 0.06f, 21);
    b.AddNote(0.3, 0.2, MidiHz(84), 0.4f, Wave::Bell, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip SkipQuestion() {
    SynthBuffer b(0.32, false);
    b.AddTone(0, 0.15, 1500, 500, 0.4f, Wave::Triangle, {0.003f, 0.12f, 0.0f, 0.03f});
    b.AddNote(0.17, 0.12, MidiHz(81), 0.45f, Wave::Sine, kPluck);
    return b.ToClip(kEffectPeak);
}

AudioClip SnipeAnswer() {
    SynthBuffer b(0.6, false);
    b.AddNote(0.0, 0.15, 1760, 0.6f, Wave::Bell, kPluck);
    // An echo: the same pitch every 0.12 at half the previous amplitude, 0.6, 0.3, 0.15.
    b.AddNote(0.12, 0.15, 1760, 0.3f, Wave::Bell, kPluck);
    b.AddNote(0.24, 0.15, 1760, 0.15f, Wave::Bell, kPluck);
    return b.ToClip(kEffectPeak);
}

AudioClip SpawnCube() {
    SynthBuffer b(0.45, false);
    b.AddTone(0, 0.15, 150, 450, 0.6f, Wave::Sine, {0.004f, 0.1f, 0.0f, 0.03f});
    // Enters 0.03 before the rising sweep ends, so the cube's arrival and its chime are one sound.
    Chord(b, 0.12, 0.3, {72, 79}, 0.3f, Wave::Bell, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip Speed() {
    SynthBuffer b(0.36, false);
    b.AddTone(0.0, 0.15, 400, 2000, 0.45f, Wave::Triangle, {0.003f, 0.2f, 0.2f, 0.03f});
    // Repeats the first sweep exactly, 0.03 after it ends.
    b.AddTone(0.18, 0.15, 400, 2000, 0.45f, Wave::Triangle, {0.003f, 0.2f, 0.2f, 0.03f});
    return b.ToClip(kEffectPeak);
}

AudioClip TeleportPowerup() {
    SynthBuffer b(0.8, false);
    Run(b, 0.0, 0.1, 0.4, {86, 81, 78, 74}, 0.35f, Wave::Bell, kChime);
    b.AddNoise(0.0, 0.6, 0.12f, 0.3f, 31);
    return b.ToClip(kEffectPeak);
}

AudioClip ThreePossibleAnswer() {
    SynthBuffer b(0.4, false);
    Run(b, 0.0, 0.1, 0.15, {79, 83, 86}, 0.5f, Wave::Sine, kPluck);
    return b.ToClip(kEffectPeak);
}

AudioClip BlueTooth() {
    SynthBuffer b(0.42, false);
    b.AddNote(0.0, 0.15, MidiHz(76), 0.5f, Wave::Sine, kChime);
    b.AddNote(0.15, 0.25, MidiHz(81), 0.5f, Wave::Sine, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip BlueTooth2() {
    SynthBuffer b(0.55, false);
    Run(b, 0.0, 0.12, 0.25, {81, 88, 93}, 0.4f, Wave::Warm, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip CoinUp() {
    SynthBuffer b(0.44, false);
    b.AddNote(0.0, 0.08, MidiHz(83), 0.45f, Wave::Triangle, {0.002f, 0.5f, 0.5f, 0.01f});
    // Follows the first note without a gap: 0.08 is both that note's length and this one's start.
    b.AddNote(0.08, 0.35, MidiHz(88), 0.45f, Wave::Triangle, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip ExpUp() {
    SynthBuffer b(0.7, false);
    b.AddTone(0, 0.4, 300, 1200, 0.25f, Wave::Sine, kSwell);
    // Begins slightly after the sweep and outlasts it: the last note starts at 0.29 and ends at
    // 0.59, the sweep at 0.4.
    Run(b, 0.05, 0.08, 0.3, {67, 72, 76, 79}, 0.35f, Wave::Bell, kChime);
    return b.ToClip(kEffectPeak);
}

AudioClip TaskComplete() {
    SynthBuffer b(1.0, false);
    Run(b, 0.0, 0.1, 0.12, {72, 76, 79}, 0.4f, Wave::Warm, kPluck);
    // The run's third note starts at 0.2 and lasts 0.12, so the chord falls exactly on its end.
    Chord(b, 0.32, 0.66, {72, 76, 79, 84}, 0.22f, Wave::Warm, {0.01f, 0.35f, 0.1f, 0.15f});
    return b.ToClip(kEffectPeak);
}

// Ticks of a wheel that spins up and slows to a stop.
AudioClip SpinWheel() {
    SynthBuffer b(1.7, false);
    double at = 0.0;
    double gap = 0.05;
    unsigned seed = 41;
    // The limit is on starts, leaving the last tick room in the 1.7 buffer. With the gap growing
    // by 12 percent each time, 14 ticks fit, the last at about 1.40.
    while (at < 1.6) {
        // A new seed per tick, 41 to 54, keeps the noise from repeating.
        b.AddNoise(at, 0.015, 0.35f, 0.004f, seed++);
        b.AddNote(at, 0.02, 2000, 0.25f, Wave::Sine, kTick);
        at += gap;
        gap *= 1.12;
    }
    return b.ToClip(kEffectPeak);
}

}  // namespace

void RegisterEffectMakers(Audio& audio) {
    // A new effect needs a row here besides its name in `clips`; without one, its maker is not
    // registered.
    const std::pair<std::string_view, AudioClip (*)()> effects[] = {
        {clips::kClick, Click},
        {clips::kHighscore, Highscore},
        {clips::kSpawn1, Spawn1},
        {clips::kSpawn2, Spawn2},
        {clips::kDrop, Drop},
        {clips::kPickUp, PickUp},
        {clips::kTeleport, Teleport},
        {clips::kError, Error},
        {clips::kNoPath, NoPath},
        {clips::kAddTime, AddTime},
        {clips::kBonusReward, BonusReward},
        {clips::kInstantAnswer, InstantAnswer},
        {clips::kJumpOverGap, JumpOverGap},
        {clips::kNoSlowDown, NoSlowDown},
        {clips::kRemoveHalf, RemoveHalf},
        {clips::kSkipQuestion, SkipQuestion},
        {clips::kSnipeAnswer, SnipeAnswer},
        {clips::kSpawnCube, SpawnCube},
        {clips::kSpeed, Speed},
        {clips::kTeleportPowerup, TeleportPowerup},
        {clips::kThreePossibleAnswer, ThreePossibleAnswer},
        {clips::kBlueTooth, BlueTooth},
        {clips::kBlueTooth2, BlueTooth2},
        {clips::kCoinUp, CoinUp},
        {clips::kExpUp, ExpUp},
        {clips::kTaskComplete, TaskComplete},
        {clips::kSpinWheel, SpinWheel},
    };
    // Passes on the function itself, not its result, so no clip is built by this loop.
    for (const auto& [name, make] : effects) audio.RegisterClipMaker(std::string(name), make);
}

}  // namespace calcora
