#include "audio/device.h"

#include "audio/sound_library.h"
#include "audio/vfs_callbacks.h"

void initAudio() {
    SoundLibrary& library = soundLibrary();
    library.setMinHardwareChannels(soundMinHardwareChannels);
    library.setOutput(soundOutputDirectSound);
    library.setSpeakerMode(soundSpeakerModeSurround);
    // Without a device the game plays on in silence: the calls go to the null backend.
    if (!library.init(soundMixRate, soundSoftwareChannels, soundInitFlags))
        setSoundLibrary(soundBackend("null"));
    soundLibrary().setFileCallbacks(vfsOpenCallback, vfsCloseCallback, vfsReadCallback,
                                    vfsSeekCallback, vfsTellCallback);
}

void closeAudio() {
    soundLibrary().close();
}

void setListener(const float position[3], const float* velocity, const float forward[3],
                 const float up[3]) {
    SoundLibrary& library = soundLibrary();
    library.setListenerAttributes(position, velocity, forward[0], forward[1], forward[2], up[0],
                                  up[1], up[2]);
    library.update();
}
