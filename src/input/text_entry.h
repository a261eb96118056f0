#pragma once
// A line of text typed key by key: the characters arrive as bytes of UTF-8 and are
// collected into characters (code points); Backspace removes the character before the
// caret; left and right move the caret. Each call answers what the player should hear
// of it: the character typed, removed or now under the caret, or the whole text.
// Accepting and cancelling are the caller's.
#include <string>

// Appends the UTF-8 bytes of one code point (U+FFFD for one that is not a character).
void appendUtf8(std::string& out, char32_t codePoint);

struct TextEntryEvent {
    enum Kind {
        none,     // nothing to hear: the first bytes of a character not yet complete
        typed,    // `character` was typed (with the bytes of a character left
                  // incomplete before it, as their own characters)
        removed,  // Backspace removed `character`
        nothingRemoved,  // Backspace at the start of the text
        caretOn,  // the caret moved, or could not go further: `character` is the one
                  // under it now, empty past the end of the text
        whole,    // the whole text, `text` (empty when nothing is typed)
    };
    Kind kind = none;
    std::string character;  // UTF-8 of one code point (typed: of those typed)
    std::string text;
};

class TextEntry {
public:
    // The text offered (UTF-8), with the caret after its end.
    explicit TextEntry(const std::string& offered = "");

    // One byte as the keyboard gives it. A byte that cannot begin or continue a UTF-8
    // character stands for the character of that number (as Latin-1 reads it).
    TextEntryEvent type(unsigned char byte);
    TextEntryEvent backspace();
    TextEntryEvent left();
    TextEntryEvent right();
    TextEntryEvent readAll() const;

    std::string text() const;  // UTF-8
    size_t caret() const { return caret_; }  // in characters from the start

private:
    void insert(char32_t codePoint, TextEntryEvent& event);
    TextEntryEvent caretEvent() const;
    // Takes the bytes of a character not completed as Latin-1 characters.
    void flushPending(TextEntryEvent& event);

    std::u32string text_;
    size_t caret_ = 0;
    std::string pending_;  // the bytes of a character begun
    size_t expected_ = 0;  // how many bytes that character has
};
