#pragma once
// The backends behind the sound seam. Only the factory (sound_library.cpp) and the
// loopback test hook (loopback.cpp) name them; each is one object for the whole
// process, never destroyed, since channels and streams may still call it while the
// process exits.
#include "audio/sound_output.h"

class SoundLibrary;

// OpenAL Soft on the default device, or on a loopback device (below).
SoundLibrary& openALSoundLibrary();
// No device: nothing loads, nothing plays, every call is harmless and answers as a
// device would for a sound that cannot be loaded.
SoundLibrary& nullSoundLibrary();

// The OpenAL backend's loopback device, which mixes only when asked to. From the next
// init() on, the backend opens a loopback device mixing as `output` says (on) or the
// default device, mixing as the settings say (off).
void useOpenALLoopback(bool on, SoundOutput output);
// Mixes the next frames frames into out (interleaved stereo floats); false, and out
// untouched, unless a loopback device is open.
bool renderOpenALLoopback(float* out, int frames);
bool openALLoopbackOpen();
// OpenAL reports HRTF in use on the open device.
bool openALHrtfEnabled();
