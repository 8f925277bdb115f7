/*
 * Builds sound effects from a table of recipes, each a list of layers that are rendered separately
 * and added together. A request for a clip finds its recipe by name, sizes a mix buffer to the
 * latest layer end, adds the layers in turn and scales the sum to 16-bit samples. The noise layers
 * of a clip draw from one generator seeded by the clip's name and the object's seed, so their
 * order in the recipe shapes the result. The table is built once, on first use, and lengths and
 * names are read from it without rendering.
 */
#include "apps/desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/base/FileText.h"

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double loopLength = 1.0;       // seconds; loop frequencies are snapped to whole cycles of it
constexpr double loopEdgeFade = 0.005;   // seconds of fade at each end of a loop
constexpr double peakLevel = 0.7;        // of full scale, leaves headroom on the mixer

enum class Wave { Sine, Triangle, Square, Noise };

// One layer of a sound: a wave or filtered noise, swept from one pitch to another, shaped by
// a raised-cosine attack and release, an optional exponential decay and a tremolo.
struct Voice {
    // The recipes set fields with designated initializers, which must follow the declaration
    // order, so moving a field here means reordering those too.
    double start = 0.0;
    double length = 0.1;
    Wave wave = Wave::Sine;
    // Noise ignores both pitches. Tones need them positive, because the sweep is computed from the
    // ratio toHz / fromHz.
    double fromHz = 440.0;
    double toHz = 440.0;
    double gain = 0.5;
    double attack = 0.002;
    double release = 0.02;
    double decay = 0.0;          // time constant in seconds; 0 = none
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;   // 1 = silent at each tremolo trough, also at the voice start
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;   // relative pitch swing
    // With both filters set, the low-pass runs first and the high-pass works on its output, which
    // leaves the band between the two cutoffs.
    double lowpassHz = 0.0;      // 0 = no filter
    double highpassHz = 0.0;
};

struct Recipe {
    std::string name;
    // Only tells the player to repeat the clip. The voices become seamless through `loop` below,
    // which sets this flag as well.
    bool loops = false;
    std::vector<Voice> voices;
};

// Equal temperament: 12 semitones double the pitch, so note(12) is 880 Hz and note(3) about 523
// Hz.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// The clamp makes this 0 for negative x and 1 beyond x = 1, so the attack stays at full level once
// it is over and the release has no effect before it starts.
double raisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

// Multiplies the separate shapes, with t counted from the voice's own start. A tremolo depth of
// 0.6 swings the level between 0.4 and 1, starting at 0.4 because the cosine is 1 at t = 0.
double envelope(const Voice& v, double t) {
    double e = 1.0;
    if (v.attack > 0.0) e *= raisedCosine(t / v.attack);
    if (v.release > 0.0) e *= raisedCosine((v.length - t) / v.release);
    if (v.decay > 0.0) e *= std::exp(-t / v.decay);
    if (v.tremoloDepth > 0.0) e *= 1.0 - v.tremoloDepth * 0.5 * (1.0 + std::cos(twoPi * v.tremoloHz * t));
    return e;
}

double waveAt(Wave wave, double phase) {
    switch (wave) {
    case Wave::Sine: return std::sin(phase);
    // asin(sin) folds the phase into a straight-sided wave between -pi/2 and pi/2; the factor
    // brings it to -1..1.
    case Wave::Triangle: return (2.0 / std::numbers::pi) * std::asin(std::sin(phase));
    case Wave::Square: return std::tanh(3.0 * std::sin(phase));  // rounded, less harsh for small ears
    // Noise has no phase; `renderVoice` takes it from the generator and does not come here for it.
    case Wave::Noise: break;
    }
    return 0.0;
}

// Deterministic white noise in [-1, 1) from a seeded generator, independent of the library's
// distribution implementations.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : generator_(seed) {}
    // Dividing by 2^31 maps the 32-bit output to 0..2 before the shift: 0 gives -1, 2^31 gives 0,
    // and the largest value stays just under 1.
    double next() { return static_cast<double>(generator_()) / 2147483648.0 - 1.0; }

private:
    std::mt19937 generator_;
};

// Each sample moves the state a fixed fraction of the way to the input. The state carries over
// between calls, so every voice needs its own filter objects.
class OnePoleLowpass {
public:
    // A cutoff of 0 gives coefficient 1, which passes the input unchanged. At 1400 Hz the
    // coefficient is about 0.18.
    OnePoleLowpass(double cutoffHz)
        : coefficient_(cutoffHz > 0.0 ? 1.0 - std::exp(-twoPi * cutoffHz / SoundSynth::sampleRate) : 1.0) {}
    double operator()(double x) { return state_ += coefficient_ * (x - state_); }

private:
    double coefficient_;
    double state_ = 0.0;
};

// Adds one voice to the mix without clearing it, so voices may overlap freely. A noise voice takes
// one random number per sample, which shifts the numbers left for the noise voices after it.
void renderVoice(const Voice& v, Noise& noise, std::vector<double>& out) {
    const auto first = static_cast<std::size_t>(std::lround(v.start * SoundSynth::sampleRate));
    const auto count = static_cast<std::size_t>(std::lround(v.length * SoundSynth::sampleRate));
    OnePoleLowpass lowpass(v.lowpassHz);
    OnePoleLowpass highpassBase(v.highpassHz);
    double phase = 0.0;
    // Start and length are rounded separately, so their sum can differ by a sample from the
    // rounded clip length; the second test keeps writes inside the buffer.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SoundSynth::sampleRate;
        double sample = 0.0;
        if (v.wave == Wave::Noise) {
            sample = noise.next();
        } else {
            sample = waveAt(v.wave, phase);
            // The pitch moves by equal ratios, not equal steps: from 320 to 80 Hz it passes 160 Hz
            // at half the length.
            const double sweep = v.fromHz * std::pow(v.toHz / v.fromHz, t / v.length);
            const double vibrato = 1.0 + v.vibratoDepth * std::sin(twoPi * v.vibratoHz * t);
            // The phase is accumulated rather than computed as pitch times t, since with a moving
            // pitch that product would run at the wrong frequency. It advances after the sample is
            // taken, so a tone starts at phase 0.
            phase += twoPi * sweep * vibrato / SoundSynth::sampleRate;
        }
        sample = lowpass(sample);
        // The high-pass is the signal minus its low-passed part. The test is needed because a
        // filter with cutoff 0 returns its input, and the subtraction would then leave silence.
        if (v.highpassHz > 0.0) sample -= highpassBase(sample);
        out[first + i] += v.gain * envelope(v, t) * sample;
    }
}

// With a loop of 1 s this rounds to whole hertz; a loop of 0.5 s would give steps of 2 Hz. A pitch
// below half a step becomes 0, which the sweep ratio in `renderVoice` cannot take.
double snapToLoop(double hz) { return std::round(hz * loopLength) / loopLength; }

// A loop repeats without a click: every pitch and tremolo makes whole cycles over the loop,
// each voice spans the loop, and both ends fade to silence over a few milliseconds.
Voice asLoopVoice(Voice v) {
    v.start = 0.0;
    v.length = loopLength;
    v.attack = loopEdgeFade;
    v.release = loopEdgeFade;
    v.decay = 0.0;
    // Both ends get the same pitch, so a sweep given to a loop is flattened to its starting pitch.
    v.fromHz = v.toHz = snapToLoop(v.fromHz);
    v.tremoloHz = snapToLoop(v.tremoloHz);
    // Over whole vibrato cycles the swings up and down cancel, so the phase still advances by
    // whole turns across the loop.
    v.vibratoHz = snapToLoop(v.vibratoHz);
    return v;
}

// The latest end counts, not the last voice in the list. "playbtn" has voices ending at 0.18 and
// 0.12 + 0.25 s, so it lasts 0.37 s.
double lengthOf(const Recipe& recipe) {
    double end = 0.0;
    for (const Voice& v : recipe.voices) end = std::max(end, v.start + v.length);
    return end;
}

std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms. The multiplication wraps modulo 2^32, as the algorithm
    // expects.
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

std::vector<std::int16_t> toPcm(const std::vector<double>& mix) {
    double peak = 0.0;
    for (double x : mix) peak = std::max(peak, std::abs(x));
    // Each clip is scaled by its own peak, so the loudest sample lands at about 22937 whatever the
    // gains. Gains in a recipe therefore set only the balance between its voices: 0.8 and 0.4
    // sound the same as 0.4 and 0.2. An all-zero mix keeps scale 0 instead of dividing by zero.
    const double scale = peak > 0.0 ? peakLevel * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> pcm(mix.size());
    std::transform(mix.begin(), mix.end(), pcm.begin(), [scale](double x) {
        // The L suffixes match the long that lround returns, as std::clamp needs one type for all
        // three arguments.
        return static_cast<std::int16_t>(std::clamp(std::lround(x * scale), -32767L, 32767L));
    });
    return pcm;
}

// ---- The sounds -------------------------------------------------------------------------

Voice ping(double start, double hz, double length, double gain, Wave wave = Wave::Sine) {
    // The decay does most of the fading: when the release starts, at 70% of the length, the level
    // is already down to about 10%, and the release takes it to zero.
    return {.start = start, .length = length, .wave = wave, .fromHz = hz, .toHz = hz, .gain = gain,
            .attack = 0.002, .release = length * 0.3, .decay = length * 0.3};
}

Voice sweep(double start, double length, double fromHz, double toHz, double gain, Wave wave = Wave::Sine) {
    // Without a decay the level holds until the last 40%: a 0.25 s sweep is full up to 0.15 s and
    // then fades for 0.1 s.
    return {.start = start, .length = length, .wave = wave, .fromHz = fromHz, .toHz = toHz, .gain = gain,
            .attack = 0.003, .release = length * 0.4};
}

Voice noiseBurst(double start, double length, double lowpassHz, double highpassHz, double gain) {
    // The low-pass cutoff comes before the high-pass one, and 0 switches either off.
    return {.start = start, .length = length, .wave = Wave::Noise, .gain = gain, .attack = 0.001,
            .release = length * 0.6, .lowpassHz = lowpassHz, .highpassHz = highpassHz};
}

// Works on its own copy and returns it, so this and `withVibrato` can be nested around any voice.
Voice withTremolo(Voice v, double hz, double depth) {
    v.tremoloHz = hz;
    v.tremoloDepth = depth;
    return v;
}

Voice withVibrato(Voice v, double hz, double depth) {
    v.vibratoHz = hz;
    v.vibratoDepth = depth;
    return v;
}

// Notes played one after another, each ringing for `ring` seconds.
std::vector<Voice> arpeggio(const std::vector<int>& notes, double step, double ring, Wave wave) {
    std::vector<Voice> voices;
    // The notes overlap when ring is longer than step. Four notes at step 0.12 with ring 0.25 end
    // at 3 * 0.12 + 0.25 = 0.61 s.
    for (std::size_t i = 0; i < notes.size(); ++i)
        voices.push_back(ping(static_cast<double>(i) * step, note(notes[i]), ring, 0.5, wave));
    return voices;
}

std::vector<Voice> joined(std::vector<Voice> a, const std::vector<Voice>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A germ going splat; each index gives a different pitch so repeated kills don't sound alike.
Recipe monsterKill(int index) {
    const double i = index;
    // Start and end pitch grow together, so each index falls by two octaves: 320 to 80 Hz for
    // index 0, 600 to 150 Hz for index 7.
    std::vector<Voice> voices{noiseBurst(0.0, 0.18, 1400.0 + 200.0 * i, 0.0, 0.8),
                              sweep(0.0, 0.25, 320.0 + 40.0 * i, 80.0 + 10.0 * i, 0.6)};
    // Odd indexes get an extra rising chirp, which sets neighbouring numbers apart by more than
    // pitch.
    if (index % 2 == 1) voices.push_back(sweep(0.02, 0.07, 900.0 + 50.0 * i, 1400.0 + 60.0 * i, 0.3, Wave::Triangle));
    return {"monsterKill" + std::to_string(index), false, voices};
}

// A little sparkle of three bell notes from a pentatonic scale, rising or falling.
Recipe particle(int index) {
    static const int pentatonic[] = {3, 5, 7, 10, 12, 15, 17, 19};  // C5 D5 E5 G5 A5 C6 D6 E6
    const int root = pentatonic[index % 8] + 12;
    // A major triad on the root: index 0 gives 15, 19, 22, and index 8 has the same root but plays
    // 22, 19, 15.
    std::vector<int> notes{root, root + 4, root + 7};
    if (index >= 8) std::reverse(notes.begin(), notes.end());
    auto voices = arpeggio(notes, 0.06, 0.3, Wave::Sine);
    voices.push_back(noiseBurst(0.0, 0.1, 0.0, 6000.0, 0.12));
    return {"particle" + std::to_string(index), false, voices};
}

// `asLoopVoice` overwrites start, length, attack, release and decay, so values given for them in a
// loop's voices have no effect.
Recipe loop(std::string name, std::vector<Voice> voices) {
    std::transform(voices.begin(), voices.end(), voices.begin(), asLoopVoice);
    return {std::move(name), true, std::move(voices)};
}

std::vector<Recipe> makeRecipes() {
    const Wave tri = Wave::Triangle;
    const Wave sq = Wave::Square;
    // Names are matched exactly, including case and spelling, so changing one here makes lookups
    // by the old name throw.
    std::vector<Recipe> recipes{
        {"tap", false, {sweep(0.0, 0.035, 1400.0, 700.0, 0.8), noiseBurst(0.0, 0.012, 0.0, 3000.0, 0.4)}},
        {"tapTeeth", false, {ping(0.0, 2300.0, 0.07, 0.8, tri), noiseBurst(0.0, 0.01, 0.0, 4000.0, 0.5)}},
        {"otherbtn", false, {ping(0.0, note(15), 0.08, 0.5, sq), ping(0.06, note(22), 0.12, 0.5, sq)}},
        {"playbtn", false, {sweep(0.0, 0.18, 330.0, 990.0, 0.7, tri), ping(0.12, 1320.0, 0.25, 0.5)}},
        {"simplebtn", false, {sweep(0.0, 0.07, 250.0, 900.0, 0.8), noiseBurst(0.0, 0.02, 2000.0, 0.0, 0.3)}},
        {"itemPick", false, {sweep(0.0, 0.09, 520.0, 1040.0, 0.7, tri), ping(0.06, 1560.0, 0.15, 0.4)}},
        {"levelComplete", false,
         joined(arpeggio({3, 7, 10, 15}, 0.12, 0.25, sq),
                {ping(0.5, note(15), 0.7, 0.4, tri), ping(0.5, note(19), 0.7, 0.35, tri),
                 ping(0.5, note(22), 0.7, 0.35, tri)})},
        {"toolUnlock", false, joined(arpeggio({31, 38, 35, 43, 50}, 0.06, 0.3, Wave::Sine),
                                     {noiseBurst(0.0, 0.3, 0.0, 7000.0, 0.1)})},
        {"TaskCompleted", false,
         joined(arpeggio({10, 15, 19}, 0.09, 0.2, tri), {ping(0.27, note(19), 0.4, 0.4), ping(0.27, note(22), 0.4, 0.4)})},
        {"iceBag", false,
         {noiseBurst(0.0, 0.08, 3000.0, 300.0, 0.6), ping(0.0, 3200.0, 0.15, 0.4), noiseBurst(0.1, 0.08, 3000.0, 300.0, 0.5),
          ping(0.08, 2800.0, 0.15, 0.35), ping(0.2, 3600.0, 0.2, 0.3)}},
        {"filler", false,
         {withTremolo(noiseBurst(0.0, 0.35, 800.0, 0.0, 0.6), 12.0, 0.6), sweep(0.0, 0.3, 180.0, 90.0, 0.5)}},
        {"magnify", false,
         {ping(0.0, 1320.0, 0.5, 0.5), ping(0.0, 2640.0, 0.3, 0.15), ping(0.18, 1760.0, 0.6, 0.5),
          ping(0.18, 3520.0, 0.3, 0.15)}},
        {"tweezer", false,
         {noiseBurst(0.0, 0.02, 0.0, 5000.0, 0.5), sweep(0.0, 0.05, 2000.0, 2600.0, 0.5, tri),
          sweep(0.1, 0.06, 600.0, 1200.0, 0.6)}},
        {"oxygen", false,
         {{.length = 1.2, .wave = Wave::Noise, .gain = 0.6, .attack = 0.15, .release = 0.4, .lowpassHz = 9000.0,
           .highpassHz = 3000.0},
          withTremolo(sweep(0.2, 0.8, 200.0, 260.0, 0.2), 6.0, 0.8)}},
        {"suckWater", false,
         {withTremolo(noiseBurst(0.0, 1.0, 1200.0, 0.0, 0.6), 9.0, 0.7),
          withVibrato(sweep(0.0, 1.0, 220.0, 440.0, 0.4), 14.0, 0.15)}},
        {"paint", false,
         {{.length = 0.35, .wave = Wave::Noise, .gain = 0.7, .attack = 0.1, .release = 0.2, .lowpassHz = 3000.0,
           .highpassHz = 500.0}}},
        {"wear", false, {ping(0.0, 2500.0, 0.04, 0.5, sq), ping(0.12, 2500.0, 0.04, 0.5, sq), ping(0.12, 3300.0, 0.12, 0.4, tri)}},
        {"doorClose", false,
         {noiseBurst(0.02, 0.015, 0.0, 3000.0, 0.4), ping(0.04, 110.0, 0.35, 0.9), sweep(0.04, 0.3, 110.0, 55.0, 0.5),
          noiseBurst(0.04, 0.15, 400.0, 0.0, 0.6)}},
        {"doorOpen", false,
         {noiseBurst(0.0, 0.015, 0.0, 3000.0, 0.4), withTremolo(sweep(0.05, 0.5, 180.0, 260.0, 0.4, sq), 25.0, 0.6)}},
        {"power", false, {sweep(0.0, 0.45, 150.0, 1200.0, 0.5, sq), ping(0.4, 1200.0, 0.25, 0.4)}},
        {"juicer", false,
         {{.length = 2.0, .wave = sq, .fromHz = 60.0, .toHz = 110.0, .gain = 0.35, .attack = 0.2, .release = 0.3,
           .vibratoHz = 3.0, .vibratoDepth = 0.08},
          {.length = 2.0, .wave = Wave::Noise, .gain = 0.4, .attack = 0.2, .release = 0.3, .tremoloHz = 16.0,
           .tremoloDepth = 0.4, .lowpassHz = 1500.0}}},
        {"Scissor", false,
         {noiseBurst(0.0, 0.03, 0.0, 2500.0, 0.7), sweep(0.0, 0.04, 3000.0, 2000.0, 0.4, tri),
          noiseBurst(0.18, 0.03, 0.0, 2500.0, 0.7), sweep(0.18, 0.04, 3000.0, 2000.0, 0.4, tri)}},
        {"Scaner", false,
         {sweep(0.0, 0.35, 700.0, 1400.0, 0.5), sweep(0.35, 0.35, 1400.0, 700.0, 0.5), ping(0.75, 1800.0, 0.12, 0.5)}},
        {"Hit", false, {sweep(0.0, 0.12, 1400.0, 250.0, 0.6, sq), noiseBurst(0.0, 0.05, 4000.0, 0.0, 0.5)}},
        {"shot", false, {sweep(0.0, 0.1, 1800.0, 700.0, 0.3, sq)}},
        {"levelCompleteYes", false,
         joined(arpeggio({3, 7, 10}, 0.1, 0.15, sq),
                {withVibrato({.start = 0.3, .length = 1.1, .wave = tri, .fromHz = note(15), .toHz = note(15), .gain = 0.45,
                              .attack = 0.01, .release = 0.5},
                             5.0, 0.01),
                 ping(0.3, note(19), 1.1, 0.35, tri), ping(0.3, note(22), 1.1, 0.35, tri),
                 noiseBurst(0.3, 0.6, 0.0, 6000.0, 0.1)})},
        loop("brush", {withTremolo({.wave = Wave::Noise, .gain = 0.8, .lowpassHz = 7000.0, .highpassHz = 1800.0}, 5.0, 1.0),
                       withTremolo({.wave = Wave::Noise, .gain = 0.3, .lowpassHz = 600.0}, 5.0, 1.0)}),
        loop("tissue", {withTremolo({.wave = Wave::Noise, .gain = 0.7, .lowpassHz = 2500.0, .highpassHz = 300.0}, 4.0, 0.8)}),
        loop("perfume", {withTremolo({.wave = Wave::Noise, .gain = 0.8, .highpassHz = 4000.0}, 2.0, 0.3),
                         {.wave = Wave::Noise, .gain = 0.3, .lowpassHz = 5000.0, .highpassHz = 1500.0}}),
        loop("polished", {withTremolo({.wave = Wave::Noise, .gain = 0.6, .lowpassHz = 3000.0, .highpassHz = 800.0}, 8.0, 0.5),
                          withTremolo({.fromHz = 400.0, .gain = 0.15}, 8.0, 0.5)}),
        loop("filling", {withTremolo({.wave = Wave::Noise, .gain = 0.7, .lowpassHz = 700.0}, 3.0, 0.9),
                         withVibrato({.fromHz = 150.0, .gain = 0.4}, 3.0, 0.1)}),
        loop("pimple", {withTremolo(withVibrato({.fromHz = 140.0, .gain = 0.5}, 4.0, 0.2), 2.0, 1.0),
                        withTremolo({.wave = Wave::Noise, .gain = 0.5, .lowpassHz = 900.0}, 2.0, 1.0)}),
        loop("Drill", {withVibrato({.fromHz = 1200.0, .gain = 0.4}, 6.0, 0.01), {.wave = tri, .fromHz = 2400.0, .gain = 0.2},
                       withTremolo({.wave = Wave::Noise, .gain = 0.25, .highpassHz = 4000.0}, 30.0, 1.0)}),
    };
    for (int i = 0; i < 8; ++i) recipes.push_back(monsterKill(i));
    for (int i = 0; i < 16; ++i) recipes.push_back(particle(i));
    return recipes;
}

const std::vector<Recipe>& recipes() {
    // The table stays unchanged for the rest of the run, so references to its recipes remain
    // valid.
    static const std::vector<Recipe> all = makeRecipes();
    return all;
}

// Lowest byte first, whatever the machine's own byte order: 44100 in 4 bytes becomes 44 AC 00 00
// in hex.
void writeLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// The seed reaches only the noise; a clip made of tones alone, such as "playbtn", is the same for
// any seed.
SoundSynth::SoundSynth(std::uint32_t seed) : seed_(seed) {}

namespace {
const Recipe& recipeOf(std::string_view name) {
    const auto& all = recipes();
    const auto found = std::find_if(all.begin(), all.end(), [name](const Recipe& r) { return r.name == name; });
    if (found == all.end())
        throw std::invalid_argument("unknown sound clip '" + std::string(name) + "'");
    return *found;
}

// Both `clip` and `length` use this one rounding, so the reported length matches the samples made.
std::size_t sampleCount(const Recipe& recipe) {
    return static_cast<std::size_t>(std::lround(lengthOf(recipe) * SoundSynth::sampleRate));
}
}  // namespace

SoundSynth::Clip SoundSynth::clip(std::string_view name) const {
    const Recipe& recipe = recipeOf(name);
    std::vector<double> mix(sampleCount(recipe), 0.0);
    // A new generator for each call makes a clip independent of which clips were made before it.
    // Mixing in the name gives clips with similar recipes different noise.
    Noise noise(seed_ ^ nameHash(name));
    for (const Voice& v : recipe.voices) renderVoice(v, noise, mix);
    return {toPcm(mix), recipe.loops};
}

float SoundSynth::length(std::string_view name) {
    return static_cast<float>(sampleCount(recipeOf(name))) / sampleRate;
}

const std::vector<std::string>& SoundSynth::clipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Recipe& r : recipes()) list.push_back(r.name);
        return list;
    }();
    return names;
}

void SoundSynth::writeWav(const std::filesystem::path& file, std::span<const std::int16_t> samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::string out = "RIFF";
    out.reserve(44 + dataBytes);
    // The RIFF size leaves out its own 8 leading bytes: 100 samples are 200 data bytes, so the
    // field holds 236 and the file is 244 bytes long.
    writeLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    writeLittleEndian(out, 16, 4);              // format chunk size
    writeLittleEndian(out, 1, 2);               // PCM
    writeLittleEndian(out, 1, 2);               // mono
    writeLittleEndian(out, sampleRate, 4);
    writeLittleEndian(out, sampleRate * 2, 4);  // bytes per second
    writeLittleEndian(out, 2, 2);               // bytes per frame
    writeLittleEndian(out, 16, 2);              // bits per sample
    out += "data";
    writeLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : samples) writeLittleEndian(out, static_cast<std::uint16_t>(s), 2);
    // A result that tests true means the write failed.
    if (engine::FileText::Write(file, out)) throw std::runtime_error("could not write the sound file '" + file.string() + "'");
}
