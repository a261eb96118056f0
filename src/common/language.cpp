#include "common/language.h"

#include <libintl.h>
#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/console.h"
#include "common/settings.h"

// glibc's count of catalog changes: raising it makes gettext look its catalogs up anew,
// which a changed LANGUAGE needs.
extern "C" int _nl_msg_cat_cntr;

namespace {

constexpr const char* gameDomain = "veldo";
constexpr const char* mazeDomain = "veldo-mazes";

const std::vector<LanguageInfo> languages = {
    {"en", "English", "en"},
    {"de", "Deutsch", "de"},
    {"fr", "Français", "fr"},
    {"es", "Español", "es"},
    {"pt_BR", "Português do Brasil", "pt-br"},
};

struct LanguageState {
    std::string folder;  // where the catalogs are; empty before startLanguage
    std::string inUse = "en";
    bool translating = false;
    // gettext follows LANGUAGE; the player's own value is kept here while LANGUAGE
    // holds the one the game set (`gamesLanguageVariable`), so that "auto" still reads
    // the player's.
    std::optional<std::string> gamesLanguageVariable;
    std::optional<std::string> playersLanguageVariable;
};

LanguageState& languageState() {
    static LanguageState state;
    return state;
}

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string raised(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string primaryOf(const std::string& code) { return lowered(code.substr(0, code.find_first_of("_-"))); }

// "pt-br.UTF-8" and "pt_BR@euro" give "pt_BR"; "C" and "POSIX" give "en"; nothing gives "".
std::string normalizedCode(const std::string& text) {
    std::string name = text.substr(0, text.find_first_of(".@:"));
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    name = name.substr(first, name.find_last_not_of(" \t") + 1 - first);
    if (name == "C" || name == "POSIX") return "en";
    const size_t separator = name.find_first_of("_-");
    if (separator == std::string::npos) return lowered(name);
    return lowered(name.substr(0, separator)) + "_" + raised(name.substr(separator + 1));
}

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// LANGUAGE as the player set it.
std::optional<std::string> playersLanguageVariable() {
    LanguageState& state = languageState();
    const std::optional<std::string> now = environmentVariable("LANGUAGE");
    if (!state.gamesLanguageVariable || now != state.gamesLanguageVariable) {
        // Not the game's own value: the player's, changed since the game set its own.
        state.gamesLanguageVariable.reset();
        state.playersLanguageVariable = now;
    }
    return state.playersLanguageVariable;
}

std::string environmentLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = (std::string(name) == "LANGUAGE" ? playersLanguageVariable()
                                                                   : environmentVariable(name))
                                      .value_or("");
        // LANGUAGE lists languages by preference, separated by colons.
        const std::string code = normalizedCode(value.substr(0, value.find(':')));
        if (!code.empty()) return code;
    }
    return "en";
}

bool hasCatalog(const std::string& code) {
    std::error_code error;
    const std::string folder = languageState().folder;
    return !folder.empty() && std::filesystem::is_regular_file(folder + "/" + code + "/LC_MESSAGES/veldo.mo", error);
}

// The catalog's code for `code`: the code itself, its language alone, or the first
// region of its language that has one; empty when none has.
std::string catalogFor(const std::string& code) {
    if (hasCatalog(code)) return code;
    const std::string primary = primaryOf(code);
    if (hasCatalog(primary)) return primary;
    for (const LanguageInfo& language : languages)
        if (primaryOf(language.code) == primary && hasCatalog(language.code)) return language.code;
    return "";
}

// gettext reads the language from LANGUAGE (`code`), or the player's own value again
// when the game speaks English.
void setLanguageVariable(const std::string& code) {
    const std::optional<std::string> players = playersLanguageVariable();
    LanguageState& state = languageState();
    if (!code.empty()) {
        setenv("LANGUAGE", code.c_str(), 1);
        state.gamesLanguageVariable = code;
        return;
    }
    if (players)
        setenv("LANGUAGE", players->c_str(), 1);
    else
        unsetenv("LANGUAGE");
    state.gamesLanguageVariable.reset();
}

}  // namespace

const std::vector<LanguageInfo>& shippedLanguages() { return languages; }

std::string requestedLanguage() {
    const std::string& setting = settingValue(Setting::language);
    if (lowered(setting) == "auto") return environmentLanguage();
    const std::string code = normalizedCode(setting);
    return code.empty() ? "en" : code;
}

void startLanguage(const std::string& localeFolder) {
    languageState().folder = localeFolder;
    for (const char* domain : {gameDomain, mazeDomain}) {
        bindtextdomain(domain, localeFolder.c_str());
        // The voice and the font's text take UTF-8, whatever the locale's character set.
        bind_textdomain_codeset(domain, "UTF-8");
    }
    applyLanguage();
}

void applyLanguage() {
    LanguageState& state = languageState();
    const std::string wanted = requestedLanguage();
    const std::string catalog = primaryOf(wanted) == "en" ? std::string() : catalogFor(wanted);
    if (primaryOf(wanted) != "en" && catalog.empty())
        consolePrint("No translation for the language %s; speaking English.\n", wanted.c_str());
    state.inUse = catalog.empty() ? "en" : catalog;
    state.translating = !catalog.empty();
    setLanguageVariable(catalog);
    // gettext ignores LANGUAGE in the "C" locale; C.UTF-8 is always there and changes
    // nothing else, since only the messages' category is set.
    if (state.translating && !setlocale(LC_MESSAGES, "C.UTF-8")) setlocale(LC_MESSAGES, "");
    ++_nl_msg_cat_cntr;
}

const std::string& languageInUse() { return languageState().inUse; }

std::string spokenVoiceName() {
    const std::string& chosen = settingValue(Setting::voice);
    const std::string& inUse = languageInUse();
    // English is what every voice setting was made for: it is used as it is.
    if (inUse == "en" || primaryOf(chosen) == primaryOf(inUse)) return chosen;
    for (const LanguageInfo& language : languages)
        if (inUse == language.code) return language.espeakVoice;
    std::string voice = lowered(inUse);
    for (char& c : voice)
        if (c == '_') c = '-';
    return voice;
}

std::string speechdLanguage() {
    std::string language = languageInUse();
    for (char& c : language)
        if (c == '_') c = '-';
    return language;
}

const char* tr(const char* text) {
    if (text == nullptr) return "";
    if (!languageState().translating || *text == '\0') return text;
    return dgettext(gameDomain, text);
}

const char* trc(const char* context, const char* text) {
    if (text == nullptr) return "";
    if (!languageState().translating || *text == '\0') return text;
    // gettext's key for a text in a context: the context, byte 4, the text.
    const std::string key = std::string(context) + '\004' + text;
    const char* found = dgettext(gameDomain, key.c_str());
    return found == key.c_str() ? text : found;
}

const char* trn(const char* singular, const char* plural, unsigned long count) {
    if (!languageState().translating) return count == 1 ? singular : plural;
    return dngettext(gameDomain, singular, plural, count);
}

std::string trMaze(const std::string& text) {
    if (!languageState().translating || text.empty()) return text;
    return dgettext(mazeDomain, text.c_str());
}

std::string formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}
