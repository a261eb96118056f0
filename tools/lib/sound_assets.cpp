#include "sound_assets.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "audio/cues.h"

// Every recipe seeds its own generator, so changing one sound never changes another.
// Each draw from a generator is a statement of its own: the order in which a call's
// arguments are evaluated is the compiler's choice (gcc and clang differ), and the
// files must come out the same from either.
//
// Levels are set against the game's voice, which reaches about -21 dBFS RMS (-13.5 dBFS
// at its loudest 50 ms) as a centred mono source. The game plays every file at its
// volume / 255 and, when placed, at full level up to one cell away (inverse distance
// beyond). So, as heard through the game's HRTF mix: an ambient loop at volume 255 one
// cell away sits about 6 dB under the voice (mazes give all but the exit's beacon lower
// volumes, for 8-10 dB); the footsteps, heard all the time while walking, about 13 dB
// under it; the cane's smack on a wall, heard every 0.3 s in a corridor, about 10 dB
// under it and its tap on open floor about 10 dB under the footsteps; the wall smack a
// little under the voice and the rewards about as loud as it.
namespace {

// A note of a plucked or struck tone: harmonics 1..n with amplitude 1/k, each higher
// harmonic decaying faster.
Signal pluck(double frequency, double decay, double seconds, int harmonics) {
    Signal out(static_cast<size_t>(samplesFor(seconds)), 0.0);
    for (int k = 1; k <= harmonics; ++k) {
        if (frequency * k > 16000.0) break;
        addAt(out, 0, decayingSine(frequency * k, decay / k, seconds), 1.0 / k);
    }
    // A 3 ms attack avoids a click at the note's start.
    fadeEdges(out, 0.003, 0.0);
    return out;
}

// A partial of a struck bell: its frequency relative to the prime, level and decay
// (relative to the tone's length).
struct Partial {
    double ratio;
    double level;
    double decay;
};

// A church bell's partials: hum, prime, tierce, quint, nominal and upper partials.
const std::vector<Partial> churchBell = {
    {0.5, 0.5, 1.0},     {1.0, 0.8, 0.8},     {1.183, 0.55, 0.55}, {1.506, 0.3, 0.45},  {2.0, 0.6, 0.4},
    {2.514, 0.3, 0.25},  {2.662, 0.2, 0.22},  {3.011, 0.25, 0.16}, {4.166, 0.15, 0.1},  {5.433, 0.1, 0.07},
};

Signal bellTone(const std::vector<Partial>& partials, double prime, double length, double seconds) {
    Signal out(static_cast<size_t>(samplesFor(seconds)), 0.0);
    for (size_t i = 0; i < partials.size(); ++i)
        addAt(out, 0, decayingSine(prime * partials[i].ratio, length * partials[i].decay, seconds, 0.3 * static_cast<double>(i)),
              partials[i].level);
    fadeEdges(out, 0.002, 0.0);
    return out;
}

// ---- Bands kept clear for the cues ----

// The exit's bell, a hand bell on E5: its sound is carried by the prime, the tierce (a
// minor third up) and the nominal (an octave up); the hum, the quint and the upper
// partials are kept 15 dB or more under the prime, so those three are its main partials.
constexpr double bellPrime = 660.0;
const std::vector<Partial> exitBell = {
    {0.5, 0.12, 1.0},    {1.0, 0.8, 0.8},     {1.183, 0.55, 0.55}, {1.506, 0.15, 0.45}, {2.0, 0.6, 0.4},
    {2.514, 0.2, 0.25},  {2.662, 0.15, 0.22}, {3.011, 0.18, 0.16}, {4.166, 0.12, 0.1},  {5.433, 0.08, 0.07},
};
constexpr double bellMainRatios[] = {1.0, 1.183, 2.0};

// The cane tap's ring: the tone that tells the tap from everything else. No loop has a
// tone near it (the birds' and the clock's stay under 5.9 kHz), and every loop leaves its
// band empty, so nothing else heard while walking sounds like a tap. A fainter shimmer
// rings above it.
constexpr double caneTapRing = 2350.0;
constexpr double caneTapShimmer = 5100.0;
// The left probe's sounds in mono: a fifth under the right's.
constexpr double caneLeftPitch = 2.0 / 3.0;

// How wide a gap a loop leaves around a cue's tone, in critical bands: the tone stands in
// a band of its own a little wider than the band in which noise would mask it.
constexpr double gapErbs = 1.1;

// Every loop leaves the bell's main partials empty, so near a fountain or in the wind the
// bell still sounds from where it is and as far as it is.
std::vector<Band> bellGaps() {
    std::vector<Band> gaps;
    for (double ratio : bellMainRatios) gaps.push_back(criticalBand(bellPrime * ratio, gapErbs));
    return gaps;
}

// The bands of both cues, which every loop leaves empty: the bell's, and the ring of
// either probe's tap (the left one's sounds only in mono).
std::vector<Band> cueGaps() {
    std::vector<Band> gaps = bellGaps();
    gaps.push_back(criticalBand(caneTapRing, gapErbs));
    gaps.push_back(criticalBand(caneTapRing * caneLeftPitch, gapErbs));
    return gaps;
}

Signal withCueGaps(const Signal& loop) { return withGaps(loop, cueGaps()); }

// ---- The walker ----

struct NoiseLayer {
    double decay;    // seconds
    Biquad filter;
    double level;
};

struct Mode {
    double frequency;
    double decay;    // seconds
    double level;
};

// A struck object: filtered noise bursts for the contact, decaying modes for the body.
Signal impact(uint64_t seed, double seconds, std::initializer_list<NoiseLayer> noise,
              std::initializer_list<Mode> modes, double peak) {
    Random random(seed);
    Signal out(static_cast<size_t>(samplesFor(seconds)), 0.0);
    for (const NoiseLayer& layer : noise)
        addAt(out, 0, filtered(noiseBurst(layer.decay, std::min(seconds, 8 * layer.decay), random), layer.filter),
              layer.level);
    for (const Mode& mode : modes) addAt(out, 0, decayingSine(mode.frequency, mode.decay, seconds), mode.level);
    fadeEdges(out, 0.0005, seconds / 10);
    normalizePeak(out, peak);
    // Heard every few tenths of a second while walking, so like the loops it leaves the
    // bell's bands to the bell, and stays as loud as it was with them. Its fade-out
    // closes what the gaps leave ringing.
    const double level = rmsOf(out);
    out = oneShotWithGaps(out, bellGaps());
    out.resize(static_cast<size_t>(samplesFor(seconds)));
    fadeEdges(out, 0.0, seconds / 10);
    normalizeRms(out, level);
    return out;
}

// Wall smack: a knock on hard wood or stone. A sharp broadband click over three
// low body modes; tonal and over in a quarter second, unlike the noisy footsteps.
Signal wallSmack() {
    return impact(101, 0.3,
                  {{0.002, Biquad::highPass(1500, 0.7), 0.9}, {0.012, Biquad::lowPass(2500, 0.7), 0.7}},
                  {{170, 0.07, 1.0}, {415, 0.045, 0.7}, {930, 0.025, 0.4}}, 0.5);
}

// One footfall on gravel: a low heel thump, then a crunch of many small grains.
Signal footfall(Random& random, double weight) {
    Signal step(static_cast<size_t>(samplesFor(0.3)), 0.0);
    addAt(step, 0, decayingSine(85, 0.035, 0.2), 0.8 * weight);
    addAt(step, 0, filtered(noiseBurst(0.02, 0.1, random), Biquad::bandPass(500, 0.8)), 1.2 * weight);
    Signal grains(step.size(), 0.0);
    const int grainCount = 70;
    for (int g = 0; g < grainCount; ++g) {
        // Grains crowd the start of the crunch and thin out.
        const double when = 0.03 + 0.14 * std::pow(random.uniform(), 2.0);
        const double gain = random.between(0.2, 1.0);
        addAt(grains, samplesFor(when), noiseBurst(0.0006, 0.004, random), gain);
    }
    addAt(step, 0, filtered(grains, Biquad::highPass(1800, 0.7)), 0.9 * weight);
    step.resize(static_cast<size_t>(samplesFor(0.3)));
    fadeEdges(step, 0.001, 0.05);
    return step;
}

// Footstep loop: two steps a second, left and right slightly different.
Signal footsteps() {
    Random random(202);
    Signal loop(static_cast<size_t>(samplesFor(1.0)), 0.0);
    addWrapped(loop, samplesFor(0.02), footfall(random, 1.0));
    addWrapped(loop, samplesFor(0.52), footfall(random, 0.85));
    // Like every loop, the footsteps leave the cane tap's ring to the tap, so a tap is
    // heard over them.
    loop = withCueGaps(loop);
    normalizePeak(loop, 0.248);
    return loop;
}

// Cane tap: the tip ticking on a hard floor. Short, light and bright. `pitch` scales
// every frequency of it.
Signal caneTapAt(double pitch) {
    return impact(303, 0.08, {{0.0015, Biquad::highPass(3000 * pitch, 0.7), 0.8}},
                  {{caneTapRing * pitch, 0.012, 0.5}, {caneTapShimmer * pitch, 0.006, 0.15}}, 0.305);
}

Signal caneTap() { return caneTapAt(1.0); }

// Cane smack: the cane striking a wall. Duller (no bright partials, low-passed
// noise) and louder than the tap; its upper mode sits below the bell's prime.
Signal caneSmackAt(double pitch) {
    return impact(404, 0.2, {{0.015, Biquad::lowPass(1400 * pitch, 0.7), 1.0}},
                  {{240 * pitch, 0.06, 0.9}, {520 * pitch, 0.035, 0.5}}, 0.48);
}

// ---- The editor's cursor ----

// Onto open floor: one soft footfall, lighter than walking's.
Signal editorStep() {
    Random random(1111);
    Signal step = footfall(random, 0.6);
    normalizePeak(step, 0.35);
    const double level = rmsOf(step);
    step = oneShotWithGaps(step, bellGaps());
    step.resize(static_cast<size_t>(samplesFor(0.3)));
    fadeEdges(step, 0.0, 0.03);
    normalizeRms(step, level);
    return step;
}

// Onto the start: two short struck bars rising a fifth (D6, A6), each with the bar's
// upper partial at 2.76 times its note; clear of the bell's bands.
Signal editorChime() {
    Signal out(static_cast<size_t>(samplesFor(0.5)), 0.0);
    const double notes[] = {1174.66, 1760.0};
    for (int k = 0; k < 2; ++k) {
        Signal bar(static_cast<size_t>(samplesFor(0.4)), 0.0);
        addAt(bar, 0, decayingSine(notes[k], 0.09, 0.4), 1.0);
        addAt(bar, 0, decayingSine(notes[k] * 2.76, 0.03, 0.4), 0.35);
        fadeEdges(bar, 0.002, 0.05);
        addAt(out, samplesFor(0.09 * k), bar, 1.0);
    }
    fadeEdges(out, 0.0, 0.05);
    normalizePeak(out, 0.4);
    return out;
}

// Onto an exit: one strike of the exit's bell, shorter than the beacon's ringing.
Signal editorBell() {
    Random random(1212);
    Signal out = bellTone(exitBell, bellPrime, 0.7, 1.0);
    addAt(out, 0, filtered(noiseBurst(0.004, 0.03, random), Biquad::bandPass(3500, 0.9)), 0.8);
    fadeEdges(out, 0.0, 0.1);
    normalizePeak(out, 0.4);
    return out;
}
Signal caneSmack() { return caneSmackAt(1.0); }

// The left probe's tap and smack for mono, where no second ear tells the sides: each a
// fifth under the right one's, every frequency of it, and as loud.
Signal fifthUnder(Signal (*at)(double)) {
    Signal left = at(caneLeftPitch);
    normalizeRms(left, rmsOf(at(1.0)));
    return left;
}

Signal caneTapLeft() { return fifthUnder(caneTapAt); }

Signal caneSmackLeft() { return fifthUnder(caneSmackAt); }

// The wall straight ahead answers as a wall to either side does on headphones: its own
// file, so that its switch and the cane sweep's each silence one file.
Signal wallAheadSmack() { return caneSmack(); }

// ---- Ambient loops ----

// Running water: a band of rushing noise and many small bubbles, each a sine whose
// pitch rises as it bursts.
Signal water() {
    Random random(505);
    const int n = samplesFor(4.0);
    Signal loop = filteredLoop(whiteNoise(n, random), Biquad::bandPass(900, 0.5));
    Signal hiss = filteredLoop(whiteNoise(n, random), Biquad::highPass(5000, 0.7));
    addWrapped(loop, 0, hiss, 0.25);
    for (int b = 0; b < 240; ++b) {
        const double f0 = random.between(500, 1800);
        const double length = random.between(0.008, 0.03);
        Signal bubble(static_cast<size_t>(samplesFor(length)));
        double phase = 0.0;
        for (size_t i = 0; i < bubble.size(); ++i) {
            const double t = static_cast<double>(i) / synthRate;
            phase += 2.0 * synthPi * f0 * (1.0 + 40.0 * t) / synthRate;
            const double envelope = std::sin(synthPi * t / length);
            bubble[i] = std::sin(phase) * envelope;
        }
        const double gain = random.between(0.5, 1.6);
        const int start = static_cast<int>(random.uniform() * n);
        addWrapped(loop, start, bubble, gain);
    }
    loop = withCueGaps(loop);
    normalizePeak(loop, 0.294);
    return loop;
}

// Wind: noise through a low band that wanders slowly up and down, in gusts, with a
// faint whistle above the bell's nominal; every modulation completes whole cycles in
// the loop.
Signal wind() {
    Random random(606);
    const int n = samplesFor(6.0);
    auto cycle = [n](int i, double cycles, double offset) {
        return std::sin(2.0 * synthPi * cycles * i / n + offset);
    };
    Signal body = filteredLoop(
        whiteNoise(n, random),
        [&](int i) { return Biquad::bandPass(400 + 170 * cycle(i, 1, 0) + 90 * cycle(i, 3, 1.0), 0.9); },
        64);
    Signal whistle = filteredLoop(
        whiteNoise(n, random),
        [&](int i) { return Biquad::bandPass(1850 + 200 * cycle(i, 2, 2.0), 25.0); }, 64);
    Signal hiss = filteredLoop(whiteNoise(n, random), Biquad::highPass(4000, 0.7));
    Signal loop(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double gust = 0.55 + 0.3 * cycle(i, 2, 0.5) + 0.15 * cycle(i, 5, 2.5);
        loop[i] = gust * (body[i] + 1.5 * whistle[i] * (0.5 + 0.5 * cycle(i, 1, 4.0)) + 0.12 * hiss[i]);
    }
    loop = withCueGaps(loop);
    normalizePeak(loop, 0.29);
    return loop;
}

// A ticking clock: tick and tock alternate twice a second; bright clicks over a
// small wooden case resonance.
Signal clockTicks() {
    Random random(707);
    Signal loop(static_cast<size_t>(samplesFor(2.0)), 0.0);
    for (int k = 0; k < 4; ++k) {
        const bool tick = k % 2 == 0;
        Signal click(static_cast<size_t>(samplesFor(0.12)), 0.0);
        addAt(click, 0, filtered(noiseBurst(0.0012, 0.01, random), Biquad::highPass(2000, 0.7)), 1.0);
        addAt(click, 0, decayingSine(tick ? 3150 : 2600, 0.010, 0.12), 0.5);
        addAt(click, 0, decayingSine(tick ? 5400 : 4500, 0.006, 0.12), 0.3);
        addAt(click, 0, decayingSine(470, 0.03, 0.12), 0.3);
        addWrapped(loop, samplesFor(0.5 * k + 0.25), click, tick ? 1.0 : 0.8);
        // The escapement's faint second click a moment after the main one.
        addWrapped(loop, samplesFor(0.5 * k + 0.285), filtered(noiseBurst(0.0008, 0.006, random), Biquad::highPass(3000, 0.7)), 0.3);
    }
    loop = withCueGaps(loop);
    normalizePeak(loop, 0.65);
    return loop;
}

// Birdsong: two birds, one singing rising chirps in phrases and one a slow
// falling whistle, over a faint rustle of leaves.
Signal birds() {
    Random random(808);
    const int n = samplesFor(6.0);
    Signal loop = filteredLoop(whiteNoise(n, random), Biquad::highPass(3500, 0.7));
    for (double& s : loop) s *= 0.04;
    auto glide = [](double from, double to, double seconds) {
        Signal note(static_cast<size_t>(samplesFor(seconds)));
        double phase = 0.0;
        for (size_t i = 0; i < note.size(); ++i) {
            const double x = static_cast<double>(i) / note.size();
            phase += 2.0 * synthPi * (from + (to - from) * x) / synthRate;
            const double envelope = std::pow(std::sin(synthPi * x), 2.0);
            note[i] = envelope * (std::sin(phase) + 0.15 * std::sin(2.0 * phase));
        }
        return note;
    };
    const double phrases[] = {0.2, 1.7, 3.1, 4.6};
    for (double start : phrases) {
        const int syllables = 3 + static_cast<int>(random.uniform() * 4);
        double t = start;
        for (int s = 0; s < syllables; ++s) {
            const double low = random.between(2800, 3600);
            addWrapped(loop, samplesFor(t), glide(low, low + random.between(1200, 2200), 0.05), 0.7);
            t += random.between(0.08, 0.12);
        }
        // A short trill to close the phrase.
        for (int s = 0; s < 6; ++s) {
            addWrapped(loop, samplesFor(t), glide(4300, 3900, 0.025), 0.45);
            t += 0.035;
        }
    }
    // The whistles fall no lower than the top of the tap's band, so no tone of theirs
    // passes through its ring.
    const double whistles[] = {1.0, 3.9, 5.3};
    for (double start : whistles)
        addWrapped(loop, samplesFor(start), glide(3400, 2700, 0.35), 0.5);
    loop = withCueGaps(loop);
    normalizePeak(loop, 0.165);
    return loop;
}

// A machine hum: a 100 Hz buzz with harmonics, a motor whine, and a rotating
// clatter twelve times a second for the high end.
Signal hum() {
    Random random(909);
    const int n = samplesFor(2.0);  // every frequency below is a multiple of 0.5 Hz
    Signal loop(static_cast<size_t>(n), 0.0);
    const double harmonics[] = {1.0, 0.6, 0.45, 0.3, 0.25, 0.15, 0.12, 0.08};
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / synthRate;
        double s = 0.0;
        for (int k = 0; k < 8; ++k) s += harmonics[k] * std::sin(2.0 * synthPi * 100.0 * (k + 1) * t + k);
        s += 0.12 * std::sin(2.0 * synthPi * 1850.0 * t) * (0.7 + 0.3 * std::sin(2.0 * synthPi * 3.0 * t));
        loop[static_cast<size_t>(i)] = 0.35 * s;
    }
    Signal whirr = filteredLoop(whiteNoise(n, random), Biquad::bandPass(3500, 0.8));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / synthRate;
        loop[static_cast<size_t>(i)] += 0.5 * whirr[i] * (0.6 + 0.4 * std::sin(2.0 * synthPi * 12.0 * t));
    }
    Signal clatter(static_cast<size_t>(n), 0.0);
    for (int k = 0; k < 24; ++k)
        addWrapped(clatter, n * k / 24, noiseBurst(0.002, 0.012, random), 0.6);
    addWrapped(loop, 0, filteredLoop(clatter, Biquad::highPass(2500, 0.7)));
    loop = withCueGaps(loop);
    normalizePeak(loop, 0.176);
    return loop;
}

// A bell struck every two seconds, so a walker hears where the beacon is at least that
// often; each tail rings on under the next strikes.
Signal bell() {
    Random random(1010);
    Signal loop(static_cast<size_t>(samplesFor(4.0)), 0.0);
    for (double strike : {1.0, 3.0}) {
        addWrapped(loop, samplesFor(strike), bellTone(exitBell, bellPrime, 2.5, 4.0));
        addWrapped(loop, samplesFor(strike), filtered(noiseBurst(0.004, 0.03, random), Biquad::bandPass(3500, 0.9)), 0.8);
    }
    normalizePeak(loop, 0.2);
    return loop;
}

// ---- Rewards ----

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Rising arpeggio C E G C, then the chord held.
Signal rewardArpeggio() {
    Signal out;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) addAt(out, samplesFor(0.12 * i), pluck(noteHz(notes[i]), 0.5, 1.2, 8), 0.5);
    for (int m : {72, 76, 79, 84}) addAt(out, samplesFor(0.5), pluck(noteHz(m), 0.7, 1.2, 6), 0.3);
    fadeEdges(out, 0.0, 0.05);
    normalizePeak(out, 0.42);
    return out;
}

// Sparkling chimes: G E C falling, then a high C.
Signal rewardChimes() {
    Signal out;
    const int notes[] = {91, 88, 84, 96};
    const double times[] = {0.0, 0.15, 0.3, 0.55};
    for (int i = 0; i < 4; ++i) addAt(out, samplesFor(times[i]), bellTone(churchBell, noteHz(notes[i]), 0.8, 1.4), 0.5);
    fadeEdges(out, 0.0, 0.1);
    normalizePeak(out, 0.42);
    return out;
}

// "Ta-da": a short G major chord, then a long C major chord, brassy.
Signal rewardTada() {
    Signal out;
    for (int m : {67, 71, 74}) addAt(out, 0, pluck(noteHz(m), 0.25, 0.22, 12), 0.35);
    for (int m : {72, 76, 79, 84}) addAt(out, samplesFor(0.2), pluck(noteHz(m), 0.9, 1.3, 12), 0.35);
    fadeEdges(out, 0.0, 0.1);
    normalizePeak(out, 0.42);
    return out;
}

// ---- The cues ----

// Each cue's recipe; its file and whether it loops are its row's.
Signal (*cueRecipe(Cue cue))() {
    switch (cue) {
    case Cue::smackSound: return wallSmack;
    case Cue::footstepSound: return footsteps;
    case Cue::tapSound: return caneTap;
    case Cue::sweepSmackSound: return caneSmack;
    case Cue::editorStep: return editorStep;
    case Cue::editorChime: return editorChime;
    case Cue::editorBell: return editorBell;
    case Cue::tapLeftSound: return caneTapLeft;
    case Cue::sweepSmackLeftSound: return caneSmackLeft;
    case Cue::wallAheadSound: return wallAheadSmack;
    }
    return nullptr;
}

std::vector<SoundAsset> withCues(std::initializer_list<SoundAsset> others) {
    std::vector<SoundAsset> assets;
    for (const CueRow& cue : cueTable) assets.push_back({assetPath(cue.file), cue.loops, cueRecipe(cue.id)});
    assets.insert(assets.end(), others);
    return assets;
}

}  // namespace

std::string assetPath(const char* gameFile) {
    std::string path = gameFile;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

const std::vector<SoundAsset>& soundAssets() {
    static const std::vector<SoundAsset> assets = withCues({
        {"sounds/water.wav", true, water},
        {"sounds/wind.wav", true, wind},
        {"sounds/clock.wav", true, clockTicks},
        {"sounds/birds.wav", true, birds},
        {"sounds/hum.wav", true, hum},
        {"sounds/bell.wav", true, bell},
        {"rewards/arpeggio.wav", false, rewardArpeggio},
        {"rewards/chimes.wav", false, rewardChimes},
        {"rewards/tada.wav", false, rewardTada},
    });
    return assets;
}
