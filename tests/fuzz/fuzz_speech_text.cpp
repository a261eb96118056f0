// Message bytes (region names, descriptions, menu texts) converted to the UTF-8
// text the voice receives. Whatever the bytes, the result must be well-formed UTF-8
// without NUL characters, since espeak-ng reads it as such and stops at a NUL.
#include <string>

#include "fuzz_support.h"
#include "speech/speech_text.h"
#include "utf8_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = toUtf8(bytes);
    FUZZ_CHECK(isWellFormedUtf8(utf8));
    FUZZ_CHECK(utf8.find('\0') == std::string::npos);
    // Text that already is UTF-8 (no byte-order mark, no NUL) passes unchanged.
    if (isWellFormedUtf8(bytes) && bytes.find('\0') == std::string::npos && bytes.rfind("\xEF\xBB\xBF", 0) != 0)
        FUZZ_CHECK(utf8 == bytes);
    return 0;
}
