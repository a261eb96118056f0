// The translation catalogs as they are shipped: every po file compiles with
// msgfmt --check, translates every message of a template made afresh from today's
// sources and shipped mazes (so a sentence added without its translations fails here
// at once), has no fuzzy message, and keeps every placeholder of each message. The
// checker is shown a po file with each of these faults planted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/paths.h"

using testsupport::commandOutput;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

struct Message {
    std::string context;
    bool hasContext = false;
    std::string id, plural;
    std::vector<std::string> translations;
    bool fuzzy = false;
    std::string key() const { return (hasContext ? context + '\004' : std::string()) + id; }
};

std::string unquoted(const std::string& line) {
    const size_t open = line.find('"'), close = line.rfind('"');
    std::string text;
    for (size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        const char next = line[++i];
        text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return text;
}

// The messages of a po or pot file, its header (the empty id) left out.
std::vector<Message> parsePo(const std::string& text) {
    std::vector<Message> messages;
    Message current;
    std::string* field = nullptr;
    bool started = false;
    auto finish = [&] {
        if (started && !current.id.empty()) messages.push_back(current);
        current = Message();
        field = nullptr;
        started = false;
    };
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) {
            finish();
        } else if (line.rfind("#,", 0) == 0) {
            if (started) finish();
            current.fuzzy = current.fuzzy || line.find("fuzzy") != std::string::npos;
        } else if (line[0] == '#') {
            if (started) finish();
        } else if (line.rfind("msgctxt ", 0) == 0) {
            started = true;
            current.hasContext = true;
            field = &current.context;
            *field = unquoted(line);
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            field = &current.plural;
            *field = unquoted(line);
        } else if (line.rfind("msgid ", 0) == 0) {
            started = true;
            field = &current.id;
            *field = unquoted(line);
        } else if (line.rfind("msgstr", 0) == 0) {
            current.translations.push_back(unquoted(line));
            field = &current.translations.back();
        } else if (line[0] == '"' && field) {
            *field += unquoted(line);
        }
    }
    finish();
    return messages;
}

// The printf conversions of a text, in order, without their argument numbers:
// "%2$lld" is "%lld".
std::vector<std::string> placeholders(const std::string& text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        if (j < text.size() && text[j] == '%') {
            i = j;
            continue;
        }
        size_t digits = j;
        while (digits < text.size() && isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
        if (digits < text.size() && text[digits] == '$') j = digits + 1;
        std::string conversion = "%";
        while (j < text.size() && std::string("hlLqjzt").find(text[j]) != std::string::npos) conversion += text[j++];
        if (j < text.size()) conversion += text[j];
        found.push_back(conversion);
        i = j;
    }
    std::sort(found.begin(), found.end());
    return found;
}

// What is wrong with `po` against `pot`, one line each.
std::vector<std::string> catalogProblems(const std::string& po, const std::string& pot) {
    std::vector<std::string> problems;
    const std::string check = commandOutput("msgfmt --check -o /dev/null '" + po + "' 2>&1; echo status $?");
    if (check.find("status 0\n") == std::string::npos) problems.push_back("msgfmt --check: " + check);
    std::map<std::string, Message> translated;
    for (const Message& message : parsePo(readFile(po))) translated[message.key()] = message;
    for (const Message& wanted : parsePo(readFile(pot))) {
        auto found = translated.find(wanted.key());
        if (found == translated.end()) {
            problems.push_back("missing: " + wanted.id);
            continue;
        }
        const Message& message = found->second;
        if (message.fuzzy) problems.push_back("fuzzy: " + wanted.id);
        bool empty = message.translations.empty();
        for (const std::string& translation : message.translations) empty = empty || translation.empty();
        if (empty) problems.push_back("untranslated: " + wanted.id);
        for (const std::string& translation : message.translations) {
            // Each plural form keeps the placeholders of the plural id (the singular's
            // are the same in every message here).
            if (!translation.empty() && placeholders(translation) != placeholders(wanted.id))
                problems.push_back("placeholders: " + wanted.id + " -> " + translation);
        }
    }
    return problems;
}

std::vector<std::string> poFiles(const std::string& folder) {
    std::vector<std::string> files;
    const std::string listing = commandOutput("ls '" + folder + "'/*.po 2>/dev/null");
    for (size_t at = 0; at < listing.size();) {
        const size_t end = listing.find('\n', at);
        files.push_back(listing.substr(at, end - at));
        at = end == std::string::npos ? listing.size() : end + 1;
    }
    return files;
}

// Templates made from the sources and the shipped mazes as they are now.
class Catalogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        templates = new TempDir;
        made = commandOutput("'" + testsupport::sourceDir() + "/scripts/catalogs.sh' templates '" +
                             templates->path() + "' '" + testsupport::buildDir() + "' 2>&1; echo status $?");
    }
    static void TearDownTestSuite() {
        delete templates;
        templates = nullptr;
    }
    void SetUp() override { ASSERT_NE(made.find("status 0\n"), std::string::npos) << made; }

    static TempDir* templates;
    static std::string made;
};
TempDir* Catalogs::templates = nullptr;
std::string Catalogs::made;

const std::set<std::string> shippedLanguages = {"de", "es", "fr", "pt_BR"};

TEST_F(Catalogs, EveryLanguageTranslatesEveryMessageOfBothDomains) {
    struct Domain {
        const char* folder;
        const char* pot;
        size_t fewestMessages;  // the template is made from the sources, not empty
    };
    for (const Domain& domain : {Domain{"/po", "veldo.pot", 80}, Domain{"/po/mazes", "veldo-mazes.pot", 40}}) {
        const std::string pot = templates->file(domain.pot);
        ASSERT_GE(parsePo(readFile(pot)).size(), domain.fewestMessages) << readFile(pot);
        std::set<std::string> languages;
        for (const std::string& po : poFiles(testsupport::sourceDir() + domain.folder)) {
            SCOPED_TRACE(po);
            const std::string name = po.substr(po.rfind('/') + 1);
            languages.insert(name.substr(0, name.size() - 3));
            for (const std::string& problem : catalogProblems(po, pot)) ADD_FAILURE() << problem;
        }
        EXPECT_EQ(languages, shippedLanguages) << domain.folder;
    }
}

// The checker itself: a copy of the German catalog with one fault at a time.
TEST_F(Catalogs, TheCheckReportsEachKindOfFault) {
    const std::string german = readFile(testsupport::sourceDir() + "/po/de.po");
    const std::string pot = templates->file("veldo.pot");
    ASSERT_TRUE(catalogProblems(testsupport::sourceDir() + "/po/de.po", pot).empty());
    struct Case {
        const char* name;
        std::string from, to;
        const char* expected;
    } cases[] = {
        {"untranslated", "msgstr \"Ende der Liste\"", "msgstr \"\"", "untranslated: End of List"},
        {"missing", "msgid \"End of List\"\nmsgstr \"Ende der Liste\"\n", "", "missing: End of List"},
        {"fuzzy", "msgid \"End of List\"", "#, fuzzy\nmsgid \"End of List\"", "fuzzy: End of List"},
        {"placeholder lost", "msgstr \"Labyrinthgeräusche %s\"", "msgstr \"Labyrinthgeräusche\"",
         "placeholders: Maze sounds %s"},
        {"placeholder of another type", "msgstr \"Tasten im Menü: %s.\"", "msgstr \"Tasten im Menü: %d.\"",
         "msgfmt --check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t at = german.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        TempDir dir;
        dir.write("de.po", std::string(german).replace(at, c.from.size(), c.to));
        const std::vector<std::string> problems = catalogProblems(dir.file("de.po"), pot);
        bool reported = false;
        for (const std::string& problem : problems) reported = reported || problem.rfind(c.expected, 0) == 0;
        EXPECT_TRUE(reported) << ::testing::PrintToString(problems);
    }
}

TEST(Placeholders, AreComparedWithoutTheirArgumentNumbers) {
    EXPECT_EQ(placeholders("lines 2 to %2$lld have more than %1$d"), placeholders("more than %d in 2 and %lld"));
    EXPECT_NE(placeholders("%s, now %s"), placeholders("%s, jetzt"));
    EXPECT_TRUE(placeholders("100%% sure").empty());
}

// Every text written in the phrases and in the command table's F1 words is marked for
// the catalogs: a sentence added there without tr or N_ would be spoken in English in
// every language.
TEST(CatalogMarks, EveryTextOfThePhrasesAndTheCommandTableIsMarked) {
    TempDir dir;
    const std::string source = testsupport::sourceDir();
    std::string files;
    for (const char* pattern : {"src/phrases/*.cpp", "src/app/commands.cpp"})
        files += commandOutput("cd '" + source + "' && ls " + pattern + " | tr '\\n' ' '");
    const std::string run = commandOutput(
        "cd '" + source + "' && xgettext --language=C++ --from-code=UTF-8 --extract-all -o '" + dir.file("all.pot") +
        "' " + files + " && xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=trc:1c,2 " +
        "--keyword=trn:1,2 --keyword=N_ --keyword=NC_:1c,2 -o '" + dir.file("marked.pot") + "' " + files +
        " 2>&1; echo status $?");
    ASSERT_NE(run.find("status 0\n"), std::string::npos) << run;
    std::set<std::string> marked;
    for (const Message& message : parsePo(readFile(dir.file("marked.pot")))) {
        marked.insert(message.id);
        marked.insert(message.plural);
        marked.insert(message.context);
    }
    size_t texts = 0;
    for (const Message& literal : parsePo(readFile(dir.file("all.pot")))) {
        // Words, not separators or names of other things: two letters in a row.
        bool words = false;
        for (size_t i = 0; i + 1 < literal.id.size(); ++i)
            words = words || (isalpha(static_cast<unsigned char>(literal.id[i])) &&
                              isalpha(static_cast<unsigned char>(literal.id[i + 1])));
        if (!words) continue;
        ++texts;
        EXPECT_TRUE(marked.count(literal.id)) << "not marked for translation: \"" << literal.id << "\"";
    }
    EXPECT_GT(texts, 50u);
}

}  // namespace
