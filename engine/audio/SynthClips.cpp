/*
 * Builds a set of sound clips from code: each recipe makes a SynthBuffer, mixes tones and noise
 * into it at times in seconds, scales the mix to a set peak and turns it into a clip. Amplitudes
 * inside a recipe therefore only set the balance between its layers; the peak given to Finish or
 * Normalize sets the loudness. Noise seeds are fixed numbers, so repeated builds give the same
 * samples. Notes may ring past the buffer's end: one-shot buffers cut them there, looping ones
 * carry them round to the start.
 */
#include "engine/audio/SynthClips.h"

#include "engine/audio/Synthesizer.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kEffectPeak = 0.5f;
constexpr float kMusicPeak = 0.35f;

// Equal temperament: 12 steps double the frequency, and note 69 is 440 Hz. So 81 gives 880 Hz and
// 60 gives about 261.6 Hz.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A struck sound: quick attack, falls away, no sustain.
Envelope Pluck(double decay, double release = 0.05) { return {0.002, decay, 0.0f, release}; }

// Mixes a tone of about 38 ms (0.01 s plus a tail of 7 × 0.004 s) with softer noise. The seed is
// fixed, so clicks differ in pitch and level but share one noise pattern.
void Click(SynthBuffer& b, double at, double hz, float amplitude) {
    b.AddTone(at, 0.01, hz, amplitude, Pluck(0.008, 0.004));
    b.AddNoise(at, 0.005, amplitude * 0.4f, Pluck(0.004, 0.003), 0.6f, 0.6f, 7);
}

// Has to come after the last layer, since the scale is worked out from the loudest sample in the
// mix.
std::shared_ptr<AudioClip> Finish(SynthBuffer& b, const char* name, float peak = kEffectPeak) {
    b.Normalize(peak);
    return b.ToClip(name);
}

std::shared_ptr<AudioClip> MakeClick(int f) {
    SynthBuffer b(f, 0.06, 1, false);
    b.AddTone(0, 0.015, 1500, 0.8f, Pluck(0.01, 0.005));
    b.AddNoise(0, 0.004, 0.25f, Pluck(0.004, 0.002), 0.5f, 0.5f, 11);
    return Finish(b, "click");
}

std::shared_ptr<AudioClip> MakeCameraShutter(int f) {
    SynthBuffer b(f, 0.25, 1, false);
    b.AddNoise(0, 0.03, 0.8f, Pluck(0.02, 0.01), 0.8f, 0.3f, 21);
    b.AddTone(0, 0.05, 220, 0.4f, Pluck(0.03, 0.01), Wave::Sine, 0, 120);
    b.AddNoise(0.09, 0.03, 0.6f, Pluck(0.03, 0.01), 0.7f, 0.2f, 22);
    Click(b, 0.09, 2500, 0.3f);
    return Finish(b, "cameraShutter");
}

std::shared_ptr<AudioClip> MakeTimerBeep(int f) {
    SynthBuffer b(f, 0.3, 1, false);
    // Unlike a pluck this holds near half level until 0.12 s. Its tail would run to 0.33 s, so the
    // 0.3 s clip cuts it when the release is down to exp(-6), about 0.25%.
    b.AddTone(0, 0.12, 880, 0.8f, {0.004, 0.08, 0.5f, 0.03}, Wave::Warm);
    return Finish(b, "timerBeep");
}

std::shared_ptr<AudioClip> MakeLevelComplete(int f) {
    SynthBuffer b(f, 1.8, 1, false);
    const std::array<int, 4> rising = {72, 76, 79, 84};
    for (size_t i = 0; i < rising.size(); ++i)
        b.AddTone(0.12 * static_cast<double>(i), 0.12, Note(rising[i]), 0.35f, Pluck(0.2, 0.08), Wave::Bell);
    // All four notes again as one chord, 20 ms after the last single note ends (0.36 + 0.12 = 0.48
    // s). At 1.8 s their release is still at about 6% of where it began, so the clip's closing
    // fade matters here.
    for (int midi : rising) b.AddTone(0.5, 0.6, Note(midi), 0.2f, {0.01, 0.5, 0.4f, 0.25}, Wave::Bell);
    return Finish(b, "levelComplete");
}

std::shared_ptr<AudioClip> MakeLevelFailed(int f) {
    SynthBuffer b(f, 2.2, 1, false);
    const std::array<int, 3> falling = {67, 66, 65};
    const Envelope held{0.02, 0.3, 0.6f, 0.12};
    for (size_t i = 0; i < falling.size(); ++i)
        b.AddTone(0.3 * static_cast<double>(i), 0.24, Note(falling[i]), 0.4f, held, Wave::Hollow);
    b.AddTone(0.9, 0.8, Note(64), 0.4f, held, Wave::Hollow, 0, Note(63));
    return Finish(b, "levelFailed");
}

// Two brass tones a third apart, as a car's twin horns sound. The note fills the clip to a quick
// cut at its end, so a source looping it holds the horn as long as the player does.
std::shared_ptr<AudioClip> MakeHorn(int f) {
    SynthBuffer b(f, 0.9, 1, false);
    // The release tail is 7 × 0.0025 = 0.0175 s, so the 0.88 s notes die out at 0.8975 s, just
    // inside the 0.9 s buffer. A longer release would be cut off, and shorter notes would leave a
    // gap in a held horn.
    const Envelope held{0.015, 0.2, 0.85f, 0.0025};
    b.AddTone(0, 0.88, 370, 0.5f, held, Wave::Brass);
    b.AddTone(0, 0.88, 466, 0.4f, held, Wave::Brass);
    return Finish(b, "horn", 0.45f);
}

std::shared_ptr<AudioClip> MakePurchase(int f) {
    SynthBuffer b(f, 1.0, 1, false);
    b.AddTone(0, 0.08, Note(83), 0.4f, Pluck(0.1, 0.05), Wave::Bell);
    b.AddTone(0.08, 0.4, Note(88), 0.5f, Pluck(0.35, 0.15), Wave::Bell);
    b.AddNoise(0.08, 0.15, 0.12f, Pluck(0.12, 0.05), 1.0f, 0.8f, 31);
    return Finish(b, "purchase");
}

std::shared_ptr<AudioClip> MakeSplash(int f) {
    SynthBuffer b(f, 3.0, 1, false);
    b.AddNoise(0, 1.2, 0.5f, {0.6, 2.0, 0.7f, 0.4}, 0.02f, 0.35f, 41);
    for (int midi : {60, 67, 72, 76}) b.AddTone(0.3, 1.4, Note(midi), 0.15f, {0.6, 2.0, 0.8f, 0.5}, Wave::Warm);
    b.AddTone(0.9, 0.3, Note(84), 0.12f, Pluck(0.4, 0.2), Wave::Bell);
    b.AddTone(1.0, 0.3, Note(88), 0.1f, Pluck(0.4, 0.2), Wave::Bell);
    return Finish(b, "splash");
}

struct Chord {
    int root;                 // bass note
    std::array<int, 3> tones; // pad voicing
};

// Four bars, one chord a bar: pad, bass and an arpeggio; the gameplay loop adds drums.
std::shared_ptr<AudioClip> MakeLoop(int f, const char* name, double bpm, const std::array<Chord, 4>& chords,
                                    bool drums) {
    // At 100 bpm a beat is 0.6 s, a bar 2.4 s and the loop 9.6 s. Start times below are multiples
    // of these, so a new tempo keeps the notes on the beat.
    const double beat = 60.0 / bpm;
    const double bar = 4 * beat;
    // Looping, so the release of the fourth bar's pad runs on into the first bar, as it does
    // between the other bars; without that the seam would be heard.
    SynthBuffer b(f, 4 * bar, 2, true);
    const std::array<float, 3> pans = {-0.35f, 0.0f, 0.35f};
    for (size_t c = 0; c < chords.size(); ++c) {
        const double start = bar * static_cast<double>(c);
        const Chord& chord = chords[c];
        for (size_t i = 0; i < chord.tones.size(); ++i)
            b.AddTone(start, bar, Note(chord.tones[i]), drums ? 0.07f : 0.11f, {0.3, 1.0, 0.6f, 0.4}, Wave::Warm,
                      pans[i]);
        if (drums) {
            for (int e = 0; e < 8; ++e)
                b.AddTone(start + e * beat / 2, 0.2, Note(chord.root), 0.28f, {0.005, 0.12, 0.3f, 0.05}, Wave::Warm);
        } else {
            for (int h = 0; h < 2; ++h)
                b.AddTone(start + h * 2 * beat, 1.1, Note(chord.root), 0.3f, {0.01, 0.4, 0.5f, 0.1}, Wave::Warm);
        }
        // Up and down the chord an octave above the pad, eighth notes, swaying left and right.
        const std::array<int, 8> pattern = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            // For tones 60, 64, 67 this plays 72, 76, 79, 76 and then the same four again.
            const int midi = chord.tones[static_cast<size_t>(pattern[static_cast<size_t>(e)])] + 12;
            b.AddTone(start + e * beat / 2, beat / 2, Note(midi), drums ? 0.08f : 0.1f, Pluck(0.18, 0.1),
                      drums ? Wave::Hollow : Wave::Bell, (e % 2) ? 0.4f : -0.4f);
        }
        if (!drums) {
            // Seeds run from 100 to 131, one for each tick, so the ticks do not sound like one
            // sample repeated.
            for (int e = 0; e < 8; ++e)
                b.AddNoise(start + e * beat / 2, 0.01, 0.03f, Pluck(0.02, 0.01), 0.6f, 0.6f,
                           static_cast<uint32_t>(100 + c * 8 + static_cast<size_t>(e)));
            continue;
        }
        for (int q = 0; q < 4; ++q) {
            const double at = start + q * beat;
            b.AddTone(at, 0.12, 150, 0.6f, Pluck(0.12, 0.05), Wave::Sine, 0, 45);
            b.AddNoise(at + beat / 2, 0.01, 0.12f, Pluck(0.025, 0.01), 0.9f, 0.9f,
                       static_cast<uint32_t>(200 + c * 4 + static_cast<size_t>(q)), 0.2f);
            // q counts from 0, so this is the second and fourth beat of the bar.
            if (q % 2 == 1) {
                b.AddNoise(at, 0.02, 0.25f, Pluck(0.08, 0.03), 0.5f, 0.4f,
                           static_cast<uint32_t>(300 + c * 4 + static_cast<size_t>(q)));
                b.AddTone(at, 0.03, 190, 0.15f, Pluck(0.04, 0.02));
            }
        }
    }
    b.Normalize(kMusicPeak);
    return b.ToClip(name);
}

std::shared_ptr<AudioClip> MakeDoorOpen(int f) {
    SynthBuffer b(f, 0.6, 1, false);
    Click(b, 0, 1800, 0.5f);
    b.AddTone(0.05, 0.35, 110, 0.15f, {0.05, 0.3, 0.4f, 0.08}, Wave::Hollow, 0, 170);
    b.AddNoise(0.05, 0.3, 0.05f, {0.05, 0.3, 0.4f, 0.08}, 0.2f, 0.3f, 51);
    return Finish(b, "doorOpen");
}

std::shared_ptr<AudioClip> MakeDoorClose(int f) {
    SynthBuffer b(f, 0.45, 1, false);
    b.AddTone(0, 0.15, 95, 0.7f, Pluck(0.1, 0.04), Wave::Sine, 0, 60);
    b.AddNoise(0, 0.06, 0.6f, Pluck(0.06, 0.03), 0.15f, 0.08f, 61);
    Click(b, 0.02, 1600, 0.3f);
    return Finish(b, "doorClose");
}

std::shared_ptr<AudioClip> MakeEngineHum(int f) {
    SynthBuffer b(f, 2.0, 1, true);
    // AddDrone fits whole cycles into a looping buffer. In 2 s these are 110 and 220 cycles with
    // 16 and 8 sways, so nothing gets rounded and the pitches stay as written.
    b.AddDrone(55, 0.5f, Wave::Warm, 8, 0.25f);
    b.AddDrone(110, 0.15f, Wave::Hollow, 4, 0.3f);
    return Finish(b, "engineHum", kMusicPeak);
}

std::shared_ptr<AudioClip> MakeLightSwitch(int f) {
    SynthBuffer b(f, 0.12, 1, false);
    Click(b, 0, 2200, 0.6f);
    Click(b, 0.04, 1700, 0.4f);
    return Finish(b, "lightSwitch");
}

std::shared_ptr<AudioClip> MakeSelection(int f) {
    SynthBuffer b(f, 0.5, 1, false);
    b.AddTone(0, 0.07, Note(76), 0.4f, Pluck(0.15, 0.06), Wave::Bell);
    b.AddTone(0.07, 0.15, Note(81), 0.45f, Pluck(0.18, 0.08), Wave::Bell);
    return Finish(b, "selection");
}

std::shared_ptr<AudioClip> MakeSweep(int f, const char* name, double fromHz, double toHz, double seconds) {
    // The extra 0.15 s leaves room for the release, which has dropped to exp(-3), about 5%, when
    // the clip ends.
    SynthBuffer b(f, seconds + 0.15, 1, false);
    b.AddTone(0, seconds, fromHz, 0.5f, {0.01, 0.3, 0.5f, 0.05}, Wave::Hollow, 0, toHz);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> MakeSeatBelt(int f) {
    SynthBuffer b(f, 0.25, 1, false);
    b.AddTone(0, 0.01, 2400, 0.5f, Pluck(0.02, 0.01), Wave::Bell);
    b.AddNoise(0, 0.005, 0.3f, Pluck(0.005, 0.003), 0.8f, 0.8f, 71);
    b.AddTone(0.08, 0.01, 3000, 0.4f, Pluck(0.03, 0.01), Wave::Bell);
    b.AddNoise(0.08, 0.005, 0.25f, Pluck(0.005, 0.003), 0.8f, 0.8f, 72);
    return Finish(b, "seatBelt");
}

std::shared_ptr<AudioClip> MakeParkingComplete(int f) {
    SynthBuffer b(f, 0.8, 1, false);
    // Gives 72, 76 and 79: steps of four semitones, with one taken off the last to make a major
    // chord.
    for (int i = 0; i < 3; ++i) b.AddTone(0.1 * i, 0.1, Note(72 + 4 * i - (i == 2)), 0.4f, Pluck(0.25, 0.1), Wave::Bell);
    return Finish(b, "parkingComplete");
}

// A machine folding into another shape: a servo whine gliding up (`rising`) or down, with
// ratchet ticks that quicken as it folds together (or slow as it comes apart), and the clunk of
// the parts locking at the end (or unlocking at the start).
std::shared_ptr<AudioClip> MakeTransform(int f, const char* name, bool rising) {
    SynthBuffer b(f, 0.85, 1, false);
    const double whineAt = rising ? 0.0 : 0.1;
    const double clunkAt = rising ? 0.5 : 0.0;
    const double fromHz = rising ? 200 : 800, toHz = rising ? 800 : 200;
    b.AddTone(whineAt, 0.45, fromHz, 0.35f, {0.02, 0.4, 0.5f, 0.06}, Wave::Hollow, 0, toHz);
    b.AddNoise(whineAt, 0.45, 0.15f, {0.05, 0.4, 0.4f, 0.06}, rising ? 0.1f : 0.6f, rising ? 0.6f : 0.1f, 81);
    const std::array<double, 6> ticks = {0.0, 0.1, 0.18, 0.25, 0.31, 0.36};
    for (size_t i = 0; i < ticks.size(); ++i) {
        // Falling runs the list backwards from 0.46 s: ticks come 0.10, 0.15, 0.21, 0.28, 0.36 and
        // 0.46 s after the whine starts, so the gaps widen. Pitch follows the index, so it then
        // drops from 2050 to 1300 Hz.
        const double at = rising ? ticks[i] : 0.46 - ticks[i];
        Click(b, whineAt + at, 1300 + 150 * static_cast<double>(i), 0.25f);
    }
    b.AddTone(clunkAt, 0.1, 130, 0.7f, Pluck(0.05, 0.02), Wave::Sine, 0, 55);
    b.AddNoise(clunkAt, 0.04, 0.45f, Pluck(0.03, 0.01), 0.3f, 0.1f, 82);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> MakeBlast(int f) {
    SynthBuffer b(f, 1.6, 1, false);
    b.AddNoise(0, 0.3, 1.0f, {0.002, 0.5, 0.0f, 0.3}, 0.6f, 0.05f, 91);
    b.AddTone(0, 0.6, 80, 0.8f, {0.002, 0.4, 0.0f, 0.2}, Wave::Sine, 0, 35);
    return Finish(b, "blast");
}

// A fist on something: the low thud of the blow and the short slap of the surface it lands on.
std::shared_ptr<AudioClip> MakeHit(int f, const char* name, double fromHz, double toHz, double seconds,
                                   float brightness) {
    SynthBuffer b(f, seconds, 1, false);
    // Lengths scale with `seconds`: for 0.3 s the thud lasts 0.1 s with a decay of 0.06 s. The 12
    // ms burst further down keeps its length whatever the size of the hit.
    b.AddTone(0, seconds / 3, fromHz, 0.8f, Pluck(seconds / 5, 0.02), Wave::Sine, 0, toHz);
    b.AddNoise(0, seconds / 6, 0.5f, Pluck(seconds / 7, 0.01), brightness, brightness * 0.3f, 101);
    b.AddNoise(0, 0.012, 0.35f, Pluck(0.006, 0.003), 0.9f, 0.7f, 102);
    return Finish(b, name);
}

}  // namespace

SynthClips SynthClips::Make(int frequency) {
    const int f = frequency;
    SynthClips c;
    c.click = MakeClick(f);
    c.cameraShutter = MakeCameraShutter(f);
    c.timerBeep = MakeTimerBeep(f);
    c.levelComplete = MakeLevelComplete(f);
    c.levelFailed = MakeLevelFailed(f);
    c.horn = MakeHorn(f);
    c.purchase = MakePurchase(f);
    c.splash = MakeSplash(f);
    // C, A minor, F, G: an easy-going turn for the menu; A minor, F, C, G with drums for the gym.
    c.menuLoop = MakeLoop(f, "menuLoop", 100,
                          {{{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}}}, false);
    // C is written as 55, 60, 64 here, not 60, 64, 67 as in the menu loop, so no tone moves more
    // than two semitones going from F to C or from C to G.
    c.gameplayLoop = MakeLoop(f, "gameplayLoop", 124,
                              {{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}}}, true);
    c.doorOpen = MakeDoorOpen(f);
    c.doorClose = MakeDoorClose(f);
    c.engineHum = MakeEngineHum(f);
    c.lightSwitch = MakeLightSwitch(f);
    c.selection = MakeSelection(f);
    c.xpUp = MakeSweep(f, "xpUp", 600, 1200, 0.12);
    c.xpDown = MakeSweep(f, "xpDown", 700, 350, 0.15);
    c.seatBelt = MakeSeatBelt(f);
    c.parkingComplete = MakeParkingComplete(f);
    c.robotToCar = MakeTransform(f, "robotToCar", true);
    c.carToRobot = MakeTransform(f, "carToRobot", false);
    c.blast = MakeBlast(f);
    c.punch = MakeHit(f, "punch", 140, 60, 0.3, 0.35f);
    c.stickManPunch = MakeHit(f, "stickManPunch", 260, 120, 0.2, 0.6f);
    return c;
}

const SynthClips& SynthClips::Shared() {
    // Built on the first call; the language makes other threads calling at that moment wait for
    // it. The struct is const but the clips it points to are not, so a change to one reaches all
    // its users.
    static const SynthClips clips = Make();
    return clips;
}

}  // namespace engine
