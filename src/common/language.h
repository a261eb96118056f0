#pragma once
// The language the game speaks and shows its words in, and the translation of those
// words through GNU gettext: the domain "veldo" for the game's own texts and
// "veldo-mazes" for the words of the shipped mazes. The English texts are the message
// ids, so English needs no catalog and is what any text without a translation reads.
//
// The language setting is "auto" or a language code ("de", "pt_BR"); "auto" takes the
// first language named by LANGUAGE, LC_ALL, LC_MESSAGES or LANG, in that order ("C" and
// "POSIX" are English). Called from the game's thread only.
#include <string>
#include <vector>

// Marks a text for the catalog's template where it is written; it is translated where
// it is said (tr).
#define N_(text) text
// The same for a text translated in a context (trc).
#define NC_(context, text) text

// A language the game ships a catalog for, or English.
struct LanguageInfo {
    const char* code;         // the language setting's value and the catalog's folder name
    const char* ownName;      // as its speakers say it: "Deutsch"
    const char* espeakVoice;  // the espeak-ng voice that reads it
};

// English first, then each shipped catalog's language.
const std::vector<LanguageInfo>& shippedLanguages();

// The language setting resolved, as a code with its region in upper case ("pt_BR",
// "de", "en"); "auto" resolved from the environment.
std::string requestedLanguage();

// Binds both domains to `localeFolder` (the folder holding de/LC_MESSAGES/veldo.mo and
// the others) and applies the language setting.
void startLanguage(const std::string& localeFolder);
// Speaks and shows the language setting's language from the next text on. A language
// with no catalog in the bound folder is English, with one console line.
void applyLanguage();
// The code of the language in use: "en", or the code of the catalog in use.
const std::string& languageInUse();

// The espeak-ng voice to speak with: the voice setting in English and when that voice
// is of the language in use, otherwise the language's own voice.
std::string spokenVoiceName();
// The language in use as Speech Dispatcher names languages: "de", "pt-BR".
std::string speechdLanguage();

// The text in the language in use (the text itself in English, and when the catalog
// has no translation for it). An empty text stays empty.
const char* tr(const char* text) __attribute__((format_arg(1)));
// The same for a text whose translation depends on where it is said (`context`).
const char* trc(const char* context, const char* text) __attribute__((format_arg(2)));
// The singular or plural text for `count`, by the language's plural rule.
const char* trn(const char* singular, const char* plural, unsigned long count)
    __attribute__((format_arg(1), format_arg(2)));
// A shipped maze's word or text (its title, a region's name, its description).
std::string trMaze(const std::string& text);

// printf-style formatting into a string, for translated formats with numbers and
// names in them (translators may move them with %1$d and the like).
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
