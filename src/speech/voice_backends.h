#pragma once
// The silent backend behind the voice seam (the espeak-ng one is declared in voice.h,
// where its tests find it). Only the factory, makeVoice, names backends.
#include <memory>

#include "speech/voice.h"

// Says nothing and queues nothing (stream number 0); always done.
std::unique_ptr<Voice> openNullVoice();
