// The cues as the game plays them: a table's rows loaded, played and released, checked
// against the recording library and, placed, heard through the loopback device.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/device.h"
#include "audio/game_sound.h"
#include "audio/loopback.h"
#include "common/console.h"
#include "mix_measure.h"
#include "support/category_levels.h"
#include "support/paths.h"
#include "support/recording_sound_library.h"
#include "vfs/vfs.h"

namespace {

// A cue the game does not have, one past the table's.
const Cue newCue = static_cast<Cue>(std::size(cueTable));

// The game's table with `row` added at its end.
std::vector<CueRow> gameTableAnd(const CueRow& row) {
    std::vector<CueRow> rows(std::begin(cueTable), std::end(cueTable));
    rows.push_back(row);
    return rows;
}

std::string call(const char* name, int playback, const std::string& rest) {
    return std::string(name) + "(" + std::to_string(playback) + rest + ")";
}

// A row added to the table is loaded after the others and played at its level, in its
// category, looping or not, with no other change.
TEST(CueSounds, AnAddedRowIsLoadedInItsPlaceAndPlayedAsItSays) {
    struct Case {
        const char* name;
        bool loops;
        bool waitsPaused;
    } cases[] = {
        {"a one-shot that waits", false, true},
        {"a loop left playing", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSoundLibrary library;
        const testsupport::CategoryLevels half(SoundCategory::mazeSounds, 0.5, 0.25);
        const CueRow added{newCue, "sounds\\chime.wav", "chime", SoundCategory::mazeSounds, 100,
                           c.loops, c.waitsPaused};
        auto sounds = std::make_unique<CueSounds>(gameTableAnd(added));
        GameSound& chime = (*sounds)[newCue];

        std::vector<std::string> loads;
        for (const CueRow& row : cueTable)
            loads.push_back("loadSample(-1, " + std::string(row.file) + ", 0x1000, 0, 0)");
        loads.push_back("loadSample(-1, sounds\\chime.wav, 0x1000, 0, 0)");
        EXPECT_EQ(library.callsNamed("loadSample"), loads);
        const std::vector<std::string> made = library.calls();
        const std::vector<std::string> waits = {call("setPaused", chime.playback(), ", true"),
                                                call("setLoopMode", chime.playback(), ", 1")};
        EXPECT_EQ(std::vector<std::string>(made.end() - 2, made.end()) == waits, c.waitsPaused);

        const std::string playSound = "playSound(-1, sample" + std::to_string(loads.size()) + ")";
        library.clearCalls();
        const int before = chime.playback();
        chime.playAt(2.5f, 0, -1.5f);
        const int now = chime.playback();
        EXPECT_EQ(library.calls(),
                  (std::vector<std::string>{call("setPaused", before, ", true"), call("stopSound", before, ""),
                                            playSound, call("set3dAttributes", now, ", (2.5, 0, -1.5), null"),
                                            call("setLoopMode", now, c.loops ? ", 2" : ", 1"),
                                            call("setVolume", now, ", 50")}));

        // Unplaced: a fresh playback at its level, heard at the listener.
        library.clearCalls();
        chime.play();
        EXPECT_EQ(library.calls(), (std::vector<std::string>{call("stopSound", now, ""), playSound,
                                                             call("setVolume", chime.playback(), ", 50")}));
        ConsoleCapture quiet;
        sounds.reset();
    }
}

// Released after the owner's own line: the one-shots newest first, then the loops in the
// order they were loaded; a cue the table lacks is refused.
TEST(CueSounds, ReleaseOrderAndAMissingCue) {
    RecordingSoundLibrary library;
    const std::vector<CueRow> rows = {
        {Cue::footstepSound, "loop1.wav", "a", SoundCategory::walkerSounds, 10, true, false},
        {Cue::smackSound, "shot1.wav", "b", SoundCategory::walkerSounds, 10, false, false},
        {Cue::sweepSmackSound, "loop2.wav", "c", SoundCategory::walkerSounds, 10, true, true},
        {Cue::tapSound, "shot2.wav", "d", SoundCategory::walkerSounds, 10, false, true},
    };
    auto sounds = std::make_unique<CueSounds>(rows);
    EXPECT_EQ((*sounds)[Cue::tapSound].file(), "shot2.wav");
    EXPECT_THROW((*sounds)[newCue], std::out_of_range);

    ConsoleCapture capture;
    sounds.reset();
    const std::string log = capture.text();
    std::vector<size_t> at;
    for (const char* file : {"shot2.wav", "shot1.wav", "loop1.wav", "loop2.wav"}) {
        at.push_back(log.find("deleting SoundEntity " + std::string(file) + " ("));
        ASSERT_NE(at.back(), std::string::npos) << log;
    }
    for (size_t k = 1; k < at.size(); ++k) EXPECT_LT(at[k - 1], at[k]) << log;
}

// The game's cues and an added one, from their real files, played at a place one cell
// east or west of a listener facing north: heard on that side. The wall smack, which is
// never placed, is heard in the middle.
class CueLoopback : public testing::Test {
protected:
    void SetUp() override {
        providerList().clear();
        mountFolder((testsupport::sourceDir() + "/base").c_str());
        mountFolder(mixmeasure::fixtureFolder().c_str());
    }
    void TearDown() override {
        ConsoleCapture quiet;
        sounds_.reset();
        audio_.reset();
        providerList().clear();
    }
    // A fresh device and the cues, the listener at (5.5, 5.5) facing north.
    void open(bool hrtf) {
        TearDown();
        SetUp();
        audio_ = std::make_unique<LoopbackAudio>(hrtf);
        ASSERT_TRUE(audio_->isOpen());
        sounds_ = std::make_unique<CueSounds>(
            gameTableAnd({newCue, "noise.wav", "noise", SoundCategory::mazeSounds, 255, false, true}));
        const float position[3] = {5.5f, 0.25f, 5.5f};
        const float forward[3] = {0, 0, 1};
        const float up[3] = {0, 1, 0};
        setListener(position, nullptr, forward, up);
        audio_->render(LoopbackAudio::sampleRate / 10);
    }

    std::unique_ptr<LoopbackAudio> audio_;
    std::unique_ptr<CueSounds> sounds_;
};

TEST_F(CueLoopback, APlacedCueIsHeardOnItsSide) {
    for (bool hrtf : {false, true}) {
        // The head shadows the highs only: through HRTF the cane's smack, mostly under
        // 1.4 kHz, is about 4.5 dB louder on its side, the tap about 14 dB.
        const double nearOverFar = hrtf ? 1.4 : 10;
        for (Cue cue : {Cue::tapSound, Cue::sweepSmackSound, newCue}) {
            for (float dx : {1.0f, -1.0f}) {
                SCOPED_TRACE(std::string(hrtf ? "HRTF, " : "panning, ") + (cue == newCue ? "added cue" : cueRow(cue).file) +
                             (dx > 0 ? ", east" : ", west"));
                open(hrtf);
                (*sounds_)[cue].playAt(5.5f + dx, 0, 5.5f);
                const auto level = mixmeasure::levels(audio_->render(LoopbackAudio::sampleRate / 5));
                const double near = dx > 0 ? level.right : level.left;
                const double far = dx > 0 ? level.left : level.right;
                EXPECT_GT(near, 1e-3);
                EXPECT_GT(near, nearOverFar * far);
            }
        }
    }
}

TEST_F(CueLoopback, TheUnplacedWallSmackIsHeardInTheMiddle) {
    open(false);
    GameSound& smack = (*sounds_)[Cue::smackSound];
    smack.play();
    const auto level = mixmeasure::levels(audio_->render(LoopbackAudio::sampleRate / 5));
    EXPECT_GT(level.left, 1e-3);
    EXPECT_NEAR(level.left / level.right, 1.0, 0.01);
}

}  // namespace
