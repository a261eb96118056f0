#pragma once
// The backends behind the sound seam. Only the factory (sound_library.cpp) names them;
// each is one object for the whole process, never destroyed, since channels and
// streams may still call it while the process exits.
class SoundLibrary;

// OpenAL Soft on the default device, or on the loopback device under LoopbackAudio.
SoundLibrary& openALSoundLibrary();
// No device: nothing loads, nothing plays, every call is harmless and answers as a
// device would for a sound that cannot be loaded.
SoundLibrary& nullSoundLibrary();
