#pragma once
// The sound device and the 3D listener. Calls come from the game's thread and go to
// soundLibrary().

// Sets up the device and installs the file callbacks of the virtual file system;
// without a device the game plays on in silence.
void initAudio();
void closeAudio();
// Places the listener and updates the device. velocity may be null.
void setListener(const float position[3], const float* velocity, const float forward[3],
                 const float up[3]);
