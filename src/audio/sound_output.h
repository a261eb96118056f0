#pragma once
// How the mix reaches the player's ears, from the output and hrtf settings.

enum class SoundOutput {
    binaural,  // headphones: every sound placed around the head (HRTF)
    panned,    // plain stereo panning: speakers, or headphones with HRTF switched off
    mono,      // one signal, sample for sample the same in both channels, no HRTF
};

// output "headphones" is binaural unless hrtf is off; "speakers" is panned; "mono" mono.
SoundOutput soundOutputSetting();
