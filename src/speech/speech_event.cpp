#include "speech/speech_event.h"

#include <cstdio>

#include "audio/channel.h"
#include "common/console.h"
#include "common/printed_address.h"
#include "common/tuning.h"
#include "speech/voice.h"
#include "vfs/vfs.h"

namespace {

// The first recorded file for the message, loaded; null when there is none.
std::unique_ptr<Channel> findRecording(const std::string& message) {
    const SoundCategory category =
        isRewardMessage(message) ? SoundCategory::rewards : SoundCategory::speech;
    for (const char* prefix : {"speech\\", ""}) {
        for (const char* extension : {".wav", ".mp3"}) {
            std::string candidate = prefix + message;
            if (message.find(extension) == std::string::npos) candidate += extension;
            if (fileExists(candidate.c_str())) return loadSpeechSound(candidate.c_str(), category);
        }
    }
    return nullptr;
}

}  // namespace

bool isRewardMessage(const std::string& message) { return message.rfind("rewards\\", 0) == 0; }

SpeechEvent::SpeechEvent(const char* message, Voice& voice) : text(message), voice_(voice) {
    sound = findRecording(text);
    if (!sound) {
        flags = SPF_ASYNC;
        if (text.find('<') != std::string::npos) flags |= SPF_IS_XML;
        std::string textFile = text + ".txt";
        if (fileExists(textFile.c_str())) {
            flags |= SPF_IS_FILENAME;
            text = textFile;
        }
    }
    consolePrint("speech event: %s\n", message);
}

SpeechEvent::~SpeechEvent() {
    consolePrint("deleting speech (%x)\n", printedAddress(this));
    if (sound) {
        sound->stop();
        sound.reset();
    } else {
        voice_.speak("", SPF_PURGEBEFORESPEAK);
    }
}

void SpeechEvent::start() {
    if (started) return;
    started = true;
    if (sound) {
        sound->play();
        sound->setVolume(recordedSpeechVolume);
        return;
    }
    consolePrint("speaking %s: \n", text.c_str());
    streamNumber = voice_.speak(text.c_str(), flags);
}

bool SpeechEvent::isDone() {
    if (sound) return started && !sound->isPlaying();
    int state = voice_.runningState();
    return started && state == SPRS_DONE;
}
