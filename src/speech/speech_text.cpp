#include "speech/speech_text.h"

#include <cstdio>

#include "common/console.h"
#include "speech/voice.h"
#include "vfs/vfs.h"

namespace {

// Windows-1252 0x80-0x9F; the five unassigned bytes map to the same code point, as
// Windows itself converts them.
const unsigned short cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendCodePoint(std::string& out, unsigned int c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0x10000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence at `at` (no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0 when the bytes there are not one.
size_t utf8SequenceLength(const unsigned char* at, size_t left) {
    unsigned char b = at[0];
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (left < length) return 0;
    if (at[1] < low || at[1] > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((at[i] & 0xC0) != 0x80) return 0;
    return length;
}

// Text after a UTF-16 byte-order mark (Windows editors save "Unicode" text so).
std::string fromUtf16(const unsigned char* data, size_t size, bool bigEndian) {
    std::string out;
    for (size_t i = 0; i + 1 < size; i += 2) {
        unsigned int unit = bigEndian ? (data[i] << 8 | data[i + 1]) : (data[i + 1] << 8 | data[i]);
        unsigned int c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < size) {
            unsigned int low = bigEndian ? (data[i + 2] << 8 | data[i + 3])
                                         : (data[i + 3] << 8 | data[i + 2]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // a lone surrogate
        if (c == 0) continue;
        appendCodePoint(out, c);
    }
    return out;
}

}  // namespace

std::string toUtf8(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    if (size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF)))
        return fromUtf16(data + 2, size - 2, data[0] == 0xFE);
    size_t i = 0;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) i = 3;
    std::string out;
    out.reserve(size - i);
    while (i < size) {
        size_t length = utf8SequenceLength(data + i, size - i);
        if (data[i] == 0) {
            ++i;  // the voice would end the text here
            continue;
        }
        if (length > 0) {
            out.append(bytes, i, length);
            i += length;
            continue;
        }
        unsigned char b = data[i++];
        appendCodePoint(out, b >= 0xA0 ? b : cp1252High[b - 0x80]);
    }
    return out;
}

bool readVfsFile(const char* path, std::string& contents) {
    TVFSStream* stream = openFile(path, vfsModeRead);
    if (!stream) return false;
    contents.clear();
    char block[4096];
    int count;
    while ((count = stream->read(block, sizeof block)) > 0) contents.append(block, count);
    delete stream;
    return true;
}

std::string textToSpeak(const char* text, int flags) {
    std::string bytes;
    if (flags & SPF_IS_FILENAME) {
        if (!readVfsFile(text, bytes)) {
            consolePrint("Error: cannot read %s\n", text);
            return std::string();
        }
    } else {
        bytes = text;
    }
    return toUtf8(bytes);
}

