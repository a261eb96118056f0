// Cues that cannot be confused, measured from the shipped files: in the bands that carry
// a cue (the bell's main partials, the cane tap's ring), the sounds heard with it stay
// well below it, so it is never masked and never seems to come from one of them. That
// holds for the walker's own sounds, heard every few tenths of a second while walking,
// as much as for the loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "audio/cues.h"
#include "lib/sound_assets.h"
#include "lib/synth.h"
#include "shipped_sounds.h"

namespace {

// Power spectra of successive Hann-windowed stretches of a sound, a quarter stretch apart.
struct Spectra {
    std::vector<std::vector<double>> frames;
    double binHz = 0;
};

// A loop's stretches run over its whole period and wrap to its start; a one-shot sound's
// stretches run on into silence past its end.
Spectra spectraOf(const Signal& sound, double gain, double seconds, bool loops) {
    const size_t length = static_cast<size_t>(std::lround(seconds * synthRate));
    const size_t hop = length / 4;
    const size_t starts = loops ? sound.size() : sound.size() + length - hop;
    Spectra out;
    out.binHz = synthRate / static_cast<double>(length);
    for (size_t start = 0; start < starts; start += hop) {
        Signal frame(length, 0.0);
        for (size_t i = 0; i < length; ++i) {
            const size_t at = start + i;
            const double sample = loops ? sound[at % sound.size()] : (at < sound.size() ? sound[at] : 0.0);
            const double window = 0.5 - 0.5 * std::cos(2.0 * synthPi * static_cast<double>(i) / static_cast<double>(length));
            frame[i] = gain * sample * window;
        }
        const std::vector<Complex> spectrum = fourierTransform(frame);
        std::vector<double> power(length / 2 + 1);
        for (size_t k = 0; k < power.size(); ++k) power[k] = spectrum[k].re * spectrum[k].re + spectrum[k].im * spectrum[k].im;
        out.frames.push_back(power);
    }
    return out;
}

double bandPower(const std::vector<double>& power, double binHz, const Band& band) {
    double sum = 0;
    for (size_t k = 0; k < power.size(); ++k)
        if (k * binHz >= band.low && k * binHz <= band.high) sum += power[k];
    return sum;
}

std::vector<double> meanSpectrum(const Spectra& spectra) {
    std::vector<double> mean(spectra.frames.front().size(), 0.0);
    for (const auto& frame : spectra.frames)
        for (size_t k = 0; k < mean.size(); ++k) mean[k] += frame[k] / static_cast<double>(spectra.frames.size());
    return mean;
}

// The bands that carry a cue: a critical band around each of its strongest spectral
// peaks, strongest first, as many as hold `share` of its energy. Empty if its energy is
// spread too thin for that.
std::vector<Band> mainBands(const Spectra& spectra, double share) {
    const std::vector<double> mean = meanSpectrum(spectra);
    double total = 0;
    for (double p : mean) total += p;
    std::vector<size_t> peaks;
    for (size_t k = 1; k + 1 < mean.size(); ++k)
        if (mean[k] > mean[k - 1] && mean[k] >= mean[k + 1]) peaks.push_back(k);
    std::sort(peaks.begin(), peaks.end(), [&](size_t a, size_t b) { return mean[a] > mean[b]; });
    std::vector<Band> bands;
    std::vector<bool> counted(mean.size(), false);
    double held = 0;
    for (size_t k : peaks) {
        if (bands.size() >= 6) break;
        if (counted[k]) continue;  // inside a band already taken
        const Band band = criticalBand(static_cast<double>(k) * spectra.binHz, 1.0);
        bands.push_back(band);
        for (size_t j = 0; j < mean.size(); ++j)
            if (!counted[j] && j * spectra.binHz >= band.low && j * spectra.binHz <= band.high) {
                counted[j] = true;
                held += mean[j];
            }
        if (held >= share * total) return bands;
    }
    return {};
}

enum class Over {
    wholeLoop,    // mean power over every stretch: steady sounds heard together
    loudestPart,  // the loudest stretch: a short cue that may fall on a footfall
};

double levelIn(const Spectra& spectra, const Band& band, Over over) {
    double mean = 0, loudest = 0;
    for (const auto& frame : spectra.frames) {
        const double p = bandPower(frame, spectra.binHz, band);
        mean += p / static_cast<double>(spectra.frames.size());
        loudest = std::max(loudest, p);
    }
    return over == Over::wholeLoop ? mean : loudest;
}

double gainOf(int volume) { return std::min(1.0, volume / 255.0); }

struct Separation {
    const char* cue;
    double cueGain;
    const char* masker;  // a sound heard together with the cue
    double maskerGain;
    double stretchSeconds;
    Over cueOver;
    Over maskerOver;
    double cueShare;     // the cue's main bands hold at least this share of its energy
    double atLeastDb;    // the masker stays this far under the cue in each of them
};

void PrintTo(const Separation& c, std::ostream* os) { *os << c.masker << " under " << c.cue; }

const char* const bell = "sounds/bell.wav";

// Every loop against the exit's bell at equal volume, over the whole loop; every sound
// of the walker's at its file's full level, its loudest stretch against the bell's usual
// level; the cane tap one cell away (where it sounds loudest) against the footsteps at
// full walking level, loudest against loudest.
const Separation separations[] = {
    {bell, 1.0, "sounds/water.wav", 1.0, 0.2, Over::wholeLoop, Over::wholeLoop, 0.9, 60.0},
    {bell, 1.0, "sounds/wind.wav", 1.0, 0.2, Over::wholeLoop, Over::wholeLoop, 0.9, 60.0},
    {bell, 1.0, "sounds/clock.wav", 1.0, 0.2, Over::wholeLoop, Over::wholeLoop, 0.9, 60.0},
    {bell, 1.0, "sounds/birds.wav", 1.0, 0.2, Over::wholeLoop, Over::wholeLoop, 0.9, 60.0},
    {bell, 1.0, "sounds/hum.wav", 1.0, 0.2, Over::wholeLoop, Over::wholeLoop, 0.9, 60.0},
    {bell, 1.0, "sounds/step2.wav", 1.0, 0.2, Over::wholeLoop, Over::loudestPart, 0.9, 60.0},
    {bell, 1.0, "player/sweep_tap.wav", 1.0, 0.2, Over::wholeLoop, Over::loudestPart, 0.9, 60.0},
    {bell, 1.0, "player/sweep_smack.wav", 1.0, 0.2, Over::wholeLoop, Over::loudestPart, 0.9, 60.0},
    {bell, 1.0, "player/sweep_tap_left.wav", 1.0, 0.2, Over::wholeLoop, Over::loudestPart, 0.9, 60.0},
    {bell, 1.0, "player/sweep_smack_left.wav", 1.0, 0.2, Over::wholeLoop, Over::loudestPart, 0.9, 60.0},
    {bell, 1.0, "player/wall_ahead.wav", 1.0, 0.2, Over::wholeLoop, Over::loudestPart, 0.9, 60.0},
    {bell, 1.0, "player/drip1.wav", 1.0, 0.2, Over::wholeLoop, Over::loudestPart, 0.9, 60.0},
    {"player/sweep_tap.wav", gainOf(cueRow(Cue::tapSound).level), "sounds/step2.wav", gainOf(cueRow(Cue::footstepSound).level), 0.05,
     Over::loudestPart, Over::loudestPart, 0.5, 10.0},
    {"player/sweep_tap_left.wav", gainOf(cueRow(Cue::tapLeftSound).level), "sounds/step2.wav",
     gainOf(cueRow(Cue::footstepSound).level), 0.05, Over::loudestPart, Over::loudestPart, 0.5, 10.0},
};

bool loops(const std::string& path) {
    for (const SoundAsset& asset : soundAssets())
        if (path == asset.path) return asset.loops;
    ADD_FAILURE() << path << " is not a shipped sound";
    return false;
}

class CueSeparation : public ::testing::TestWithParam<Separation> {};

TEST_P(CueSeparation, MaskerStaysUnderTheCueInTheBandsThatCarryIt) {
    const Separation& c = GetParam();
    const Spectra cue = spectraOf(shippedSound(c.cue), c.cueGain, c.stretchSeconds, loops(c.cue));
    const Spectra masker = spectraOf(shippedSound(c.masker), c.maskerGain, c.stretchSeconds, loops(c.masker));
    const std::vector<Band> bands = mainBands(cue, c.cueShare);
    ASSERT_FALSE(bands.empty()) << c.cue << ": no few bands hold " << c.cueShare << " of its energy";
    for (const Band& band : bands) {
        const double separationDb =
            10.0 * std::log10(levelIn(cue, band, c.cueOver) / (levelIn(masker, band, c.maskerOver) + 1e-30));
        std::printf("%s over %s, %.0f-%.0f Hz: %.1f dB\n", c.cue, c.masker, band.low, band.high, separationDb);
        EXPECT_GE(separationDb, c.atLeastDb) << c.masker << " in " << c.cue << "'s band " << band.low << "-" << band.high << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedSounds, CueSeparation, ::testing::ValuesIn(separations),
                         [](const ::testing::TestParamInfo<Separation>& info) {
                             std::string name = std::string(info.param.cue) + "_over_" + info.param.masker;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Everything heard while walking: every loop and every sound of the walker's.
TEST(CueSeparationCases, EverySoundHeardWhileWalkingIsCheckedAgainstTheBell) {
    for (const SoundAsset& asset : soundAssets()) {
        const std::string path = asset.path;
        const bool walkers = path.compare(0, 7, "player/") == 0;
        if ((!asset.loops && !walkers) || path == bell) continue;
        bool listed = false;
        for (const Separation& c : separations)
            listed = listed || (std::string(c.cue) == bell && c.masker == path && c.atLeastDb >= 60.0);
        EXPECT_TRUE(listed) << path << " is heard while walking with no case against the bell";
    }
}

// The measure itself: a loop made of the bell's own partials masks it completely, and the
// bell's bands are found where its partials are.
TEST(CueSeparationCases, TheMeasureCatchesALoopInTheBellsBand) {
    const Signal bellSound = shippedSound(bell);
    const Spectra cue = spectraOf(bellSound, 1.0, 0.2, true);
    const std::vector<Band> bands = mainBands(cue, 0.9);
    ASSERT_FALSE(bands.empty());
    EXPECT_LT(bands.front().low, 660.0);
    EXPECT_GT(bands.front().high, 660.0);
    // The bell itself, 6 dB down, as a loop: only 6 dB under it in every band.
    const Spectra copy = spectraOf(bellSound, 0.5, 0.2, true);
    for (const Band& band : bands)
        EXPECT_NEAR(10.0 * std::log10(levelIn(cue, band, Over::wholeLoop) / levelIn(copy, band, Over::wholeLoop)), 6.02, 0.01);
}

}  // namespace
