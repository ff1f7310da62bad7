/*
 * Holds three four-bar loops as tables of notes and turns each into a clip when the audio system
 * asks for it. A song function returns a Song of plain data, and Render mixes its chords,
 * arpeggio, drums, bass and melody into a single SynthBuffer, converting beats to seconds from the
 * song's tempo. RegisterMusicMakers gives Audio one maker per clip name, and a maker builds its
 * song and renders it only when called.
 */
#include "menus/music_clips.h"

#include <array>
#include <utility>

#include "menus/game_clips.h"

namespace calcora {

namespace {

// Music sits under the effects.
constexpr float kMusicPeak = 0.7f;
// Each loop is 4 bars of 4 beats, so note positions run from 0 to below 16. A larger bar count
// needs another chord in each song, or the added bars would hold zeros for notes.
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

// Times are in beats, so the tempo alone sets the speed. In the menu song at 96 bpm, the note at
// beat 3.5 starts after 3.5 * 0.625 = 2.1875 seconds.
struct Note {
    double beat;   // from the start of the loop
    double beats;  // how long it sounds
    int midi;
};

// The song functions fill this by position, so a field added or moved here must be added or moved
// in all three. The name is only a view, and the text behind it must outlive the song.
struct Song {
    std::string_view name;
    double bpm;
    std::array<std::array<int, 3>, kBars> chords;  // one triad a bar
    std::vector<Note> bass;
    std::vector<Note> melody;
    Wave melodyWave;
    Envelope melodyEnvelope;
    double echoBeats;  // 0: no echo
    bool arpeggio;     // eighth notes over the chord, an octave up
    bool drums;        // a soft kick on 1 and 3, a shaker on the off-beats
};

NamedClip Render(const Song& song) {
    // At 96 bpm a beat is 0.625 seconds, a bar 2.5 and the whole loop 10.
    const double beat = 60.0 / song.bpm;
    const double bar = beat * kBeatsPerBar;
    SynthBuffer b(bar * kBars, true);

    for (int i = 0; i < kBars; ++i) {
        for (int note : song.chords[static_cast<size_t>(i)]) {
            // Each chord rings a little into the next bar; the last one into the first.
            b.AddNote(i * bar, bar + 0.25, MidiHz(note), 0.1f, Wave::Sine,
                      {0.15f, 1.2f, 0.5f, 0.3f});
        }
        if (song.arpeggio) {
            constexpr std::array<int, 8> kPattern = {0, 1, 2, 1, 0, 1, 2, 1};
            // Eight half-beat steps fill a four-beat bar exactly. Over the chord 60, 64, 67 the
            // pattern plays 72, 76, 79, 76, 72, 76, 79, 76.
            for (size_t step = 0; step < kPattern.size(); ++step) {
                const int note =
                    song.chords[static_cast<size_t>(i)][static_cast<size_t>(kPattern[step])];
                b.AddNote(i * bar + step * beat * 0.5, beat * 0.5, MidiHz(note + 12), 0.07f,
                          Wave::Triangle, {0.004f, 0.12f, 0.0f, 0.03f});
            }
        }
        if (song.drums) {
            for (int k = 0; k < kBeatsPerBar; ++k) {
                const double at = i * bar + k * beat;
                // k counts from 0, so the even values are beats 1 and 3.
                if (k % 2 == 0) {
                    b.AddTone(at, 0.2, 120, 45, 0.45f, Wave::Sine, {0.002f, 0.07f, 0.0f, 0.03f});
                }
                // The last argument numbers the beats through the loop from 0 to 15, so each hit
                // has its own value and each render repeats the same ones.
                b.AddNoise(at + beat * 0.5, 0.05, 0.08f, 0.015f, static_cast<unsigned>(i * 4 + k));
            }
        }
    }
    for (const Note& n : song.bass) {
        b.AddNote(n.beat * beat, n.beats * beat, MidiHz(n.midi), 0.32f, Wave::Triangle,
                  {0.01f, 0.4f, 0.35f, 0.05f});
    }
    for (const Note& n : song.melody) {
        // The extra 0.05 is in seconds, whatever the tempo, and lets a note run slightly into the
        // next.
        const double length = n.beats * beat + 0.05;
        b.AddNote(n.beat * beat, length, MidiHz(n.midi), 0.3f, song.melodyWave,
                  song.melodyEnvelope);
        // The echo repeats the note at 0.09 against 0.3. In the credits, 0.75 beats at 80 bpm is
        // 0.5625 seconds, so the echo of the last note, at beat 15, rings past the end of the
        // loop.
        if (song.echoBeats > 0.0) {
            b.AddNote((n.beat + song.echoBeats) * beat, length, MidiHz(n.midi), 0.09f,
                      song.melodyWave, song.melodyEnvelope);
        }
    }
    return {song.name, b.ToClip(kMusicPeak)};
}

// C major, unhurried: C, Am, F, G.
Song Menu() {
    return {clips::kBGMMenu,
            96.0,
            {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}},
            {{0, 3, 48},
             {3, 1, 43},
             {4, 3, 45},
             {7, 1, 40},
             {8, 3, 41},
             {11, 1, 48},
             {12, 3, 43},
             {15, 1, 50}},
            {{0, 1, 67},
             {1, 1, 72},
             {2, 1, 76},
             {3, 0.5, 74},
             {3.5, 0.5, 72},
             {4, 1.5, 76},
             {5.5, 0.5, 74},
             {6, 1, 72},
             {7, 1, 69},
             {8, 1, 69},
             {9, 1, 72},
             {10, 1, 77},
             {11, 0.5, 76},
             {11.5, 0.5, 74},
             {12, 1.5, 74},
             {13.5, 0.5, 76},
             {14, 1, 74},
             {15, 1, 71}},
            Wave::Warm,
            {0.01f, 0.35f, 0.25f, 0.08f},
            0.0,
            true,
            false};
}

// F major, slow bells with an echo: F, Dm, Bb, C.
Song Credits() {
    // The bass holds the root of each chord for its whole bar.
    return {clips::kBGMCredit,
            80.0,
            {{{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}}},
            {{0, 4, 41}, {4, 4, 38}, {8, 4, 46}, {12, 4, 48}},
            {{0, 2, 81},
             {2, 1, 84},
             {3, 1, 81},
             {4, 2, 77},
             {6, 2, 74},
             {8, 1, 74},
             {9, 1, 77},
             {10, 2, 82},
             {12, 2, 79},
             {14, 1, 76},
             {15, 1, 72}},
            Wave::Bell,
            {0.005f, 0.6f, 0.1f, 0.1f},
            0.75,
            false,
            false};
}

// A minor, lively, with a soft beat: Am, F, C, G.
Song InGame() {
    // The third chord is C with its G lowest, close to the chords around it; the bass note 48
    // supplies the C below.
    return {
        clips::kBGMInGame,
        116.0,
        {{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}},
        {{0, 1, 45},
         {1, 1, 45},
         {2, 1, 52},
         {3, 1, 45},
         {4, 1, 41},
         {5, 1, 41},
         {6, 1, 48},
         {7, 1, 41},
         {8, 1, 48},
         {9, 1, 48},
         {10, 1, 55},
         {11, 1, 48},
         {12, 1, 43},
         {13, 1, 43},
         {14, 1, 50},
         {15, 1, 43}},
        {{0, 0.5, 76},   {0.5, 0.5, 81},  {1, 0.5, 79},  {1.5, 0.5, 76},  {2, 1, 72},  {3, 1, 76},
         {4, 0.5, 77},   {4.5, 0.5, 76},  {5, 0.5, 72},  {5.5, 0.5, 69},  {6, 2, 72},  {8, 0.5, 76},
         {8.5, 0.5, 79}, {9, 1, 84},      {10, 0.5, 83}, {10.5, 0.5, 79}, {11, 1, 76}, {12, 1, 74},
         {13, 0.5, 67},  {13.5, 0.5, 71}, {14, 1.5, 74}, {15.5, 0.5, 71}},
        Wave::Triangle,
        {0.004f, 0.18f, 0.2f, 0.04f},
        0.0,
        true,
        true};
}

}  // namespace

void RegisterMusicMakers(Audio& audio) {
    const std::pair<std::string_view, Song (*)()> songs[] = {
        {clips::kBGMMenu, Menu}, {clips::kBGMCredit, Credits}, {clips::kBGMInGame, InGame}};
    // The key and the function must name the same clip, since the name inside the rendered result
    // is dropped here. The lambda copies the function pointer, so it does not depend on this local
    // table after the function returns.
    for (const auto& [name, song] : songs) {
        audio.RegisterClipMaker(std::string(name), [make = song] { return Render(make()).clip; });
    }
}

}  // namespace calcora
