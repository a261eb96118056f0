// A text file spoken in place of a message (the message's name plus ".txt" below the
// mounted folder): read through the virtual file system and converted as the voice
// does before handing it to espeak-ng.
#include <string>

#include "fuzz_support.h"
#include "speech/speech_text.h"
#include "speech/voice.h"
#include "utf8_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceConsole();
    fuzzsupport::Workspace::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Workspace::instance().write("speech/Fuzz message.txt", data, size);
    const std::string utf8 = textToSpeak("speech\\Fuzz message.txt", SPF_ASYNC | SPF_IS_FILENAME);
    FUZZ_CHECK(isWellFormedUtf8(utf8));
    FUZZ_CHECK(utf8.find('\0') == std::string::npos);
    // The file's text is what is spoken: the same bytes given as a message convert alike.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(utf8 == toUtf8(bytes));
    return 0;
}
