#include "vfs/text.h"

char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

int textLength(const char* text) {
    int length = 0;
    while (text[length] != '\0') ++length;
    return length;
}

void copyText(const char* source, char* destination, int limit) {
    int copied = 0;
    while (copied < limit && source[copied] != '\0') {
        destination[copied] = source[copied];
        ++copied;
    }
    if (copied < limit) destination[copied] = '\0';
}

void fillBytes(void* destination, int value, int count) {
    unsigned char* bytes = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(value);
}

char* joinText(const char* first, const char* second, char* destination, int limit) {
    int written = 0;
    for (const char* p = first; *p != '\0' && written < limit; ++p) destination[written++] = *p;
    // A limit used up inside `first` leaves nothing for `second`.
    for (const char* p = second; *p != '\0' && written < limit; ++p) destination[written++] = *p;
    if (written < limit) destination[written] = '\0';
    return destination + written;
}

int compareText(const char* a, const char* b, bool caseSensitive, int limit) {
    const int steps = limit > 0 ? limit : -1;  // -1: never used up
    signed char ca = 0;
    signed char cb = 0;
    for (int step = 1;; ++step) {
        const char rawA = a[step - 1];
        const char rawB = b[step - 1];
        ca = static_cast<signed char>(caseSensitive ? rawA : foldCase(rawA));
        cb = static_cast<signed char>(caseSensitive ? rawB : foldCase(rawB));
        if (ca != cb || ca == 0 || cb == 0 || step == steps) break;
    }
    return cb - ca;
}

bool endsWith(const char* text, const char* suffix) {
    const int textLen = textLength(text);
    const int suffixLen = textLength(suffix);
    if (suffixLen > textLen) return false;
    if (suffixLen == 0) return true;  // a bound of 0 would mean "no bound"
    return compareText(text + textLen - suffixLen, suffix, false, suffixLen) == 0;
}

int normalizeSeparators(char* path, char separator) {
    const int length = textLength(path);
    for (int i = 0; i < length; ++i) {
        if (path[i] == '/' || path[i] == '\\' || path[i] == '|') path[i] = separator;
    }
    return length;
}
