// The text entry as a table of key sequences: the text they leave and what each key
// tells (the character typed, removed or under the caret, or the whole text).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/text_entry.h"

namespace {

// A key: "<bs>", "<left>", "<right>", "<up>", or bytes typed one after another (each
// byte's event is recorded).
struct EntryCase {
    const char* name;
    const char* offered;
    std::vector<std::string> keys;
    std::vector<std::string> heard;  // one entry per event: "typed a", "removed b", "on c", "on end",
                                     // "whole abc", "nothing removed", "" for none
    const char* text;
    size_t caret;
};

std::string describe(const TextEntryEvent& e) {
    switch (e.kind) {
    case TextEntryEvent::none: return "";
    case TextEntryEvent::typed: return "typed " + e.character;
    case TextEntryEvent::removed: return "removed " + e.character;
    case TextEntryEvent::nothingRemoved: return "nothing removed";
    case TextEntryEvent::caretOn: return e.character.empty() ? "on end" : "on " + e.character;
    case TextEntryEvent::whole: return "whole " + e.text;
    }
    return "?";
}

const EntryCase entryCases[] = {
    {"typing", "", {"Hall"}, {"typed H", "typed a", "typed l", "typed l"}, "Hall", 4},
    {"a space and capitals", "", {"My maze"},
     {"typed M", "typed y", "typed  ", "typed m", "typed a", "typed z", "typed e"}, "My maze", 7},
    {"backspace says what it removed", "", {"Hal", "<bs>", "<bs>", "ll"},
     {"typed H", "typed a", "typed l", "removed l", "removed a", "typed l", "typed l"}, "Hll", 3},
    {"backspace at the start", "ab", {"<left>", "<left>", "<bs>"}, {"on b", "on a", "nothing removed"}, "ab", 0},
    {"left and right say the character under the caret", "cat", {"<left>", "<left>", "<right>", "<right>", "<right>"},
     {"on t", "on a", "on t", "on end", "on end"}, "cat", 3},
    {"left stops at the start", "ok", {"<left>", "<left>", "<left>"}, {"on k", "on o", "on o"}, "ok", 0},
    {"typing in the middle", "ac", {"<left>", "b"}, {"on c", "typed b"}, "abc", 2},
    {"backspace in the middle", "abc", {"<left>", "<bs>"}, {"on c", "removed b"}, "ac", 1},
    {"up reads the whole text", "Garden", {"<up>", "<bs>", "<up>"}, {"whole Garden", "removed n", "whole Garde"},
     "Garde", 5},
    {"up on nothing", "", {"<up>"}, {"whole "}, "", 0},
    {"two-byte character, heard once complete", "", {"Caf\xC3\xA9"}, {"typed C", "typed a", "typed f", "", "typed \xC3\xA9"},
     "Caf\xC3\xA9", 4},
    {"three and four bytes", "", {"\xE2\x82\xAC\xF0\x9F\x94\x94"},
     {"", "", "typed \xE2\x82\xAC", "", "", "", "typed \xF0\x9F\x94\x94"}, "\xE2\x82\xAC\xF0\x9F\x94\x94", 2},
    {"backspace removes a whole character", "\xC3\xA9t\xC3\xA9", {"<bs>", "<bs>"},
     {"removed \xC3\xA9", "removed t"}, "\xC3\xA9", 1},
    {"moving over characters of several bytes", "\xC3\xA9\xE2\x82\xAC", {"<left>", "<left>"},
     {"on \xE2\x82\xAC", "on \xC3\xA9"}, "\xC3\xA9\xE2\x82\xAC", 0},
    {"a lone Latin-1 byte is its character", "", {"\xE9", "t"}, {"", "typed \xC3\xA9t"}, "\xC3\xA9t", 2},
    {"a stray continuation byte", "", {"\xA9"}, {"typed \xC2\xA9"}, "\xC2\xA9", 1},
    {"an over-long form is not a character", "", {"\xE0\x80\x80"},
     {"", "", "typed \xC3\xA0\xC2\x80\xC2\x80"}, "\xC3\xA0\xC2\x80\xC2\x80", 3},
    {"a character begun and left", "", {"\xC3", "<bs>"}, {"", "removed \xC3\x83"}, "", 0},
    {"offered text keeps its characters", "Bell \xE2\x99\xAA", {"<up>"}, {"whole Bell \xE2\x99\xAA"},
     "Bell \xE2\x99\xAA", 6},
};

}  // namespace

TEST(TextEntry, KeySequencesAndWhatTheyTell) {
    for (const EntryCase& c : entryCases) {
        SCOPED_TRACE(c.name);
        TextEntry entry(c.offered);
        std::vector<std::string> heard;
        for (const std::string& key : c.keys) {
            if (key == "<bs>") heard.push_back(describe(entry.backspace()));
            else if (key == "<left>") heard.push_back(describe(entry.left()));
            else if (key == "<right>") heard.push_back(describe(entry.right()));
            else if (key == "<up>") heard.push_back(describe(entry.readAll()));
            else
                for (unsigned char byte : key) heard.push_back(describe(entry.type(byte)));
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(entry.text(), c.text);
        EXPECT_EQ(entry.caret(), c.caret);
    }
}

TEST(TextEntry, Utf8OfCodePoints) {
    const struct {
        char32_t codePoint;
        const char* bytes;
    } cases[] = {
        {U'A', "A"},
        {0xE9, "\xC3\xA9"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x1F514, "\xF0\x9F\x94\x94"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out;
        appendUtf8(out, c.codePoint);
        EXPECT_EQ(out, c.bytes) << static_cast<unsigned long>(c.codePoint);
    }
}
