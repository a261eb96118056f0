#include "input/text_entry.h"

namespace {

bool isCharacter(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The length of a UTF-8 character from its first byte; 0 for a byte no character
// begins with (a continuation byte, or one only an over-long form would use).
size_t lengthFromLead(unsigned char byte) {
    if (byte < 0x80) return 1;
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of a complete sequence, or one past the range when it is not a
// character in its shortest form.
char32_t decode(const std::string& bytes) {
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const size_t n = bytes.size();
    char32_t c = static_cast<unsigned char>(bytes[0]) & leadMask[n];
    for (size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return c >= smallest[n] && isCharacter(c) ? c : 0x110000;
}

std::string utf8Of(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

}  // namespace

void appendUtf8(std::string& out, char32_t c) {
    if (!isCharacter(c)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

TextEntry::TextEntry(const std::string& offered) {
    for (unsigned char byte : offered) type(byte);
    TextEntryEvent ignored;
    flushPending(ignored);
}

void TextEntry::insert(char32_t c, TextEntryEvent& event) {
    text_.insert(text_.begin() + static_cast<long>(caret_), c);
    ++caret_;
    event.kind = TextEntryEvent::typed;
    appendUtf8(event.character, c);
}

void TextEntry::flushPending(TextEntryEvent& event) {
    for (unsigned char byte : pending_) insert(byte, event);
    pending_.clear();
    expected_ = 0;
}

TextEntryEvent TextEntry::type(unsigned char byte) {
    TextEntryEvent event;
    if (!pending_.empty()) {
        if (isContinuation(byte)) {
            pending_ += static_cast<char>(byte);
            if (pending_.size() < expected_) return event;
            const char32_t c = decode(pending_);
            if (c <= 0x10FFFF) {
                pending_.clear();
                expected_ = 0;
                insert(c, event);
                return event;
            }
        }
        flushPending(event);
        if (isContinuation(byte)) return event;  // taken with the bytes before it
    }
    const size_t length = lengthFromLead(byte);
    if (length <= 1) {
        insert(byte, event);
    } else {
        pending_ = static_cast<char>(byte);
        expected_ = length;
    }
    return event;
}

TextEntryEvent TextEntry::backspace() {
    TextEntryEvent event;
    flushPending(event);
    event.character.clear();
    if (caret_ == 0) {
        event.kind = TextEntryEvent::nothingRemoved;
        return event;
    }
    --caret_;
    event.kind = TextEntryEvent::removed;
    event.character = utf8Of(text_[caret_]);
    text_.erase(text_.begin() + static_cast<long>(caret_));
    return event;
}

TextEntryEvent TextEntry::caretEvent() const {
    TextEntryEvent event;
    event.kind = TextEntryEvent::caretOn;
    if (caret_ < text_.size()) event.character = utf8Of(text_[caret_]);
    return event;
}

TextEntryEvent TextEntry::left() {
    TextEntryEvent ignored;
    flushPending(ignored);
    if (caret_ > 0) --caret_;
    return caretEvent();
}

TextEntryEvent TextEntry::right() {
    TextEntryEvent ignored;
    flushPending(ignored);
    if (caret_ < text_.size()) ++caret_;
    return caretEvent();
}

TextEntryEvent TextEntry::readAll() const {
    TextEntryEvent event;
    event.kind = TextEntryEvent::whole;
    event.text = text();
    return event;
}

std::string TextEntry::text() const {
    std::string out;
    for (char32_t c : text_) appendUtf8(out, c);
    for (unsigned char byte : pending_) appendUtf8(out, byte);
    return out;
}
