// The game's words in each shipped language through the catalogs the build compiled:
// the sentences with numbers and names in them and the plural forms as a table per
// language, the language resolved from the setting and the environment, the fallback
// to English, the voice of the language, the Settings menu's language list and the
// menu remade at once in the language chosen, the shipped mazes' words, and the
// letters the font draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/loopback.h"
#include "common/console.h"
#include "common/language.h"
#include "common/settings.h"
#include "gfx/font_text.h"
#include "maze/lesson_script.h"
#include "maze/maze.h"
#include "maze/maze_loader.h"
#include "menu/main_menu.h"
#include "menu/menu_item.h"
#include "menu/menu_system.h"
#include "menu/menu_test_support.h"
#include "menu/settings_menu.h"
#include "phrases/editor_phrases.h"
#include "phrases/maze_words.h"
#include "phrases/phrases.h"
#include "speech/voice.h"
#include "support/key_codes.h"
#include "support/mounted_folder.h"
#include "support/paths.h"
#include "vfs/vfs.h"

using namespace testsupport;

namespace {

// The environment variables the language follows, unset while a test runs.
const char* const localeVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

class Languages : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : localeVariables) {
            if (const char* value = std::getenv(name)) saved_.push_back({name, value});
            unsetenv(name);
        }
        resetSettings();
        startLanguage(buildDir() + "/locale");
    }
    void TearDown() override {
        setSetting(Setting::language, "en");
        applyLanguage();
        resetSettings();
        for (const char* name : localeVariables) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }
    // The game in `code`, as the Settings menu sets it.
    static void speakIn(const char* code) {
        ASSERT_TRUE(setSetting(Setting::language, code));
        applyLanguage();
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

PlaceFacts place(const std::string* region, bool north, bool east, bool south, bool west) {
    PlaceFacts facts;
    facts.column = 2;
    facts.row = 6;
    facts.region = region;
    facts.open[0] = north;
    facts.open[1] = east;
    facts.open[2] = south;
    facts.open[3] = west;
    return facts;
}

std::vector<std::string> sentences() {
    const std::string hall = "Hall";
    const double east = M_PI / 2, southWest = 5 * M_PI / 4;
    MazeLoadResult longRow;
    longRow.status = MazeLoadStatus::rowTooLong;
    longRow.width = 9;
    longRow.height = 3;
    MazeProblem noExit;
    noExit.kind = MazeProblem::noExit;
    return {
        percentWords(1),
        percentWords(70),
        wordsPerMinute(1),
        wordsPerMinute(175),
        mazeSoundsAt(71),
        settingNow(Said::speechVolume, percentWords(40)),
        loadingMaze("Big Cave"),
        keysHelp(false, {tr("right chooses"), tr("left goes back"), tr("Escape quits")}),
        whereYouAre(place(&hall, true, true, false, false), &east),
        whereYouAre(place(nullptr, true, false, true, true), &southWest),
        whereYouAre(place(&hall, false, false, false, false), nullptr),
        // The translation takes the width and the height in the other order.
        mazeNotLoaded(longRow),
        bumpsWords(0),
        bumpsWords(1),
        bumpsWords(3),
        durationWords(12340),
        durationWords(125000),
        durationWords(60000),
        // The size word and the number, in the other order in each translation.
        randomMazeName("small", 4821),
        mazeSaved("Hall", {noExit}),
    };
}

TEST_F(Languages, SentencesWithNumbersAndPluralsInEachLanguage) {
    struct Table {
        const char* language;
        std::vector<std::string> said;
    } tables[] = {
        {"en",
         {"1 percent", "70 percent", "1 word per minute", "175 words per minute", "Maze sounds 71 percent",
          "Speech volume, now 40 percent. Use up and down to list the choices, and right to select",
          "loading maze named Big Cave", "Menu keys: right chooses, left goes back, Escape quits.",
          "Open to the north and east. Hall, column 3, row 7, facing east.",
          "Open to the north, south and west. No region, column 3, row 7, facing south-west.",
          "No way open. Hall, column 3, row 7.",
          "Found unexpected character.  There must be more than 9 characters in of the lines between 2 and 4.  ",
          "no bumps", "1 bump", "3 bumps", "12.3 seconds", "2 minutes 5 seconds", "1 minute", "Random small maze 4821", "Saved Hall as a draft, 1 problem. No exit."}},
        {"de",
         {"1 Prozent", "70 Prozent", "1 Wort pro Minute", "175 Wörter pro Minute", "Labyrinthgeräusche 71 Prozent",
          "Lautstärke der Stimme, jetzt 40 Prozent. Mit hoch und runter gehst du die Möglichkeiten durch, mit "
          "rechts wählst du aus",
          "Lade das Labyrinth Big Cave", "Tasten im Menü: rechts wählt aus, links geht zurück, Escape beendet das Spiel.",
          "Offen nach Norden und Osten. Hall, Spalte 3, Reihe 7, Blick nach Osten.",
          "Offen nach Norden, Süden und Westen. Kein Bereich, Spalte 3, Reihe 7, Blick nach Südwesten.",
          "Kein Weg ist offen. Hall, Spalte 3, Reihe 7.",
          "Unerwartetes Zeichen gefunden. Eine der Zeilen 2 bis 4 hat mehr als 9 Zeichen.  ",
          "kein Anstoßen", "1 Anstoß", "3 Anstöße", "12,3 Sekunden", "2 Minuten 5 Sekunden", "1 Minute", "Zufallslabyrinth 4821, klein", "Hall als Entwurf gespeichert, 1 Problem. Kein Ausgang."}},
        {"fr",
         {"1 pour cent", "70 pour cent", "1 mot par minute", "175 mots par minute", "Sons du dédale à 71 pour cent",
          "Volume de la voix, actuellement 40 pour cent. Haut et bas pour parcourir les choix, droite pour choisir",
          "Chargement du dédale Big Cave",
          "Touches du menu : droite choisit, gauche revient en arrière, Échap quitte le jeu.",
          "Ouvert au nord et à l'est. Hall, colonne 3, rangée 7, tourné vers l'est.",
          "Ouvert au nord, au sud et à l'ouest. Aucune zone, colonne 3, rangée 7, tourné vers le sud-ouest.",
          "Aucun passage ouvert. Hall, colonne 3, rangée 7.",
          "Caractère inattendu. Une des lignes 2 à 4 a plus de 9 caractères.  ",
          "aucun choc", "1 choc", "3 chocs", "12,3 secondes", "2 minutes 5 secondes", "1 minute", "Dédale au hasard 4821, petit", "Hall enregistré comme brouillon, 1 problème. Aucune sortie."}},
        {"es",
         {"1 por ciento", "70 por ciento", "1 palabra por minuto", "175 palabras por minuto",
          "Sonidos del laberinto al 71 por ciento",
          "Volumen de la voz, ahora 40 por ciento. Usa arriba y abajo para recorrer las opciones, y derecha para "
          "elegir",
          "Cargando el laberinto Big Cave",
          "Teclas del menú: derecha elige, izquierda vuelve atrás, Escape sale del juego.",
          "Abierto hacia el norte y el este. Hall, columna 3, fila 7, mirando al este.",
          "Abierto hacia el norte, el sur y el oeste. Sin zona, columna 3, fila 7, mirando al suroeste.",
          "Ningún camino abierto. Hall, columna 3, fila 7.",
          "Carácter inesperado. Una de las líneas 2 a 4 tiene más de 9 caracteres.  ",
          "ningún choque", "1 choque", "3 choques", "12,3 segundos", "2 minutos y 5 segundos", "1 minuto", "Laberinto aleatorio 4821, pequeño", "Hall guardado como borrador, 1 problema. No hay salida."}},
        {"pt_BR",
         {"1 por cento", "70 por cento", "1 palavra por minuto", "175 palavras por minuto",
          "Sons do labirinto em 71 por cento",
          "Volume da voz, agora 40 por cento. Use para cima e para baixo para percorrer as opções, e direita para "
          "escolher",
          "Abrindo o labirinto Big Cave", "Teclas do menu: direita escolhe, esquerda volta, Escape sai do jogo.",
          "Aberto para o norte e o leste. Hall, coluna 3, linha 7, virado para o leste.",
          "Aberto para o norte, o sul e o oeste. Sem área, coluna 3, linha 7, virado para o sudoeste.",
          "Nenhum caminho aberto. Hall, coluna 3, linha 7.",
          "Caractere inesperado. Uma das linhas 2 a 4 tem mais de 9 caracteres.  ",
          "nenhuma batida", "1 batida", "3 batidas", "12,3 segundos", "2 minutos e 5 segundos", "1 minuto", "Labirinto aleatório 4821, pequeno", "Hall salvo como rascunho, 1 problema. Não há saída."}},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.language);
        speakIn(table.language);
        EXPECT_EQ(languageInUse(), table.language);
        const std::vector<std::string> said = sentences();
        ASSERT_EQ(said.size(), table.said.size());
        for (size_t i = 0; i < said.size(); ++i) EXPECT_EQ(said[i], table.said[i]) << i;
    }
}

TEST_F(Languages, ChosenFromTheSettingOrTheEnvironment) {
    struct Case {
        const char* setting;
        std::vector<std::pair<const char*, const char*>> environment;
        const char* inUse;
    } cases[] = {
        {"auto", {}, "en"},
        {"auto", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"auto", {{"LANG", "C.UTF-8"}}, "en"},
        {"auto", {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        {"auto", {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "es"},
        // LANGUAGE first, its first language; a Portuguese without region gets Brazil's.
        {"auto", {{"LANGUAGE", "pt:de"}, {"LC_ALL", "es_ES.UTF-8"}}, "pt_BR"},
        {"auto", {{"LANGUAGE", "pt_BR"}, {"LANG", "C"}}, "pt_BR"},
        {"pt-br", {}, "pt_BR"},
        {"de_AT", {{"LANGUAGE", "fr"}}, "de"},
        {"en", {{"LANGUAGE", "fr"}}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + (c.environment.empty() ? "" : c.environment[0].second));
        for (const char* name : localeVariables) unsetenv(name);
        for (const auto& [name, value] : c.environment) setenv(name, value, 1);
        // Resolved afresh each time: the LANGUAGE the game sets for gettext is its own.
        speakIn(c.setting);
        EXPECT_EQ(languageInUse(), c.inUse);
        EXPECT_EQ(std::string(phrase(Said::yes)),
                  std::string(c.inUse) == "en"   ? "Yes"
                  : std::string(c.inUse) == "de" ? "Ja"
                  : std::string(c.inUse) == "fr" ? "Oui"
                  : std::string(c.inUse) == "es" ? "Sí"
                                                 : "Sim");
    }
}

TEST_F(Languages, ALanguageWithoutCatalogIsEnglishWithOneLine) {
    speakIn("de");
    ConsoleCapture console;
    speakIn("it");
    EXPECT_EQ(languageInUse(), "en");
    EXPECT_STREQ(phrase(Said::endOfList), "End of List");
    EXPECT_EQ(console.text(), "No translation for the language it; speaking English.\n");
    EXPECT_EQ(spokenVoiceName(), "en");

    // No catalogs at all: every language falls back the same way.
    startLanguage(buildDir() + "/no-such-locale-folder");
    ConsoleCapture again;
    speakIn("fr");
    EXPECT_EQ(languageInUse(), "en");
    EXPECT_EQ(again.text(), "No translation for the language fr; speaking English.\n");
    startLanguage(buildDir() + "/locale");
}

TEST_F(Languages, TheVoiceIsTheLanguagesUnlessThePlayerChoseOneOfIt) {
    struct Case {
        const char* language;
        const char* voiceSetting;
        const char* voice;
        const char* speechd;
    } cases[] = {
        {"en", "en", "en", "en"},          {"en", "en-us", "en-us", "en"},   {"en", "fr-fr", "fr-fr", "en"},
        {"de", "en", "de", "de"},
        {"fr", "en-us", "fr", "fr"},    {"fr", "fr-be", "fr-be", "fr"},   {"es", "es-419", "es-419", "es"},
        {"pt_BR", "en", "pt-br", "pt-BR"}, {"pt_BR", "pt", "pt", "pt-BR"},   {"de", "de", "de", "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.voiceSetting);
        ASSERT_TRUE(setSetting(Setting::voice, c.voiceSetting));
        speakIn(c.language);
        EXPECT_EQ(spokenVoiceName(), c.voice);
        EXPECT_EQ(speechdLanguage(), c.speechd);
    }
}

// Each language's own voice, and every voice the Voice menu lists first for it, is one
// espeak-ng takes (an unknown one would be read by the English voice, with a line).
TEST_F(Languages, EveryVoiceOfTheLanguagesIsOneEspeakTakes) {
    LoopbackAudio audio(false);
    std::unique_ptr<Voice> voice(openEspeakVoice());
    ASSERT_TRUE(audio.isOpen() && voice) << "a loopback device and espeak-ng";
    for (const LanguageInfo& language : shippedLanguages()) {
        SCOPED_TRACE(language.code);
        speakIn(language.code);
        std::vector<std::string> voices = {"en"};
        const std::string primary = std::string(language.code).substr(0, 2);
        for (const VoiceChoice& choice : espeakVoiceChoices(primary))
            if (choice.value.compare(0, primary.size(), primary) == 0) voices.push_back(choice.value);
        ASSERT_GT(voices.size(), 1u);
        for (const std::string& name : voices) {
            ASSERT_TRUE(setSetting(Setting::voice, name));
            ConsoleCapture console;
            voice->applySettings();
            EXPECT_EQ(console.text(), "") << name << " as " << spokenVoiceName();
        }
    }
    voice.reset();
}

TEST_F(Languages, TheSettingsMenuListsEachLanguageByItsOwnName) {
    for (const char* code : {"en", "de", "pt_BR"}) {
        SCOPED_TRACE(code);
        speakIn(code);
        std::vector<std::string> words, values;
        for (const SettingChoice& choice : settingChoices(Setting::language)) {
            words.push_back(choice.words);
            values.push_back(choice.value);
        }
        EXPECT_EQ(values, (std::vector<std::string>{"auto", "en", "de", "fr", "es", "pt_BR"}));
        EXPECT_EQ(std::vector<std::string>(words.begin() + 1, words.end()),
                  (std::vector<std::string>{"English", "Deutsch", "Français", "Español", "Português do Brasil"}));
        EXPECT_EQ(words.front(), tr("The system's language"));
        EXPECT_EQ(currentSettingWords(Setting::language), std::string(code) == "en"   ? "English"
                                                          : std::string(code) == "de" ? "Deutsch"
                                                                                      : "Português do Brasil");
    }
}

// Choosing "Français" in Settings, Language: the setting is saved, "Saved" and
// everything after it is French, and the menu tree is French with the player on the
// same entry.
TEST_F(Languages, ChoosingALanguageRemakesTheMenuInItAtOnce) {
    MenuState state;
    MountedFolder base;
    base.dir().write("mazes/1_First_steps.maze", readFile(sourceDir() + "/base/mazes/1_First_steps.maze"));
    TempDir config;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    dropMazeList();
    speakIn("en");
    MenuSystem menu(nullptr, menuArrows());
    static MenuSystem* remade = nullptr;
    whenLanguageChosen([](MenuSystem* system) {
        remade = system;
        remakeMainMenu(system, mazeList(), testMenuCommands());
    });
    buildTestMainMenu(menu);

    // Settings (the entry before "Quit Korvath", the last), then its last entry: Language.
    pressKey(menu, keyUp);
    pressKey(menu, keyUp);
    pressKey(menu, keyRight);
    pressKey(menu, keyUp);
    EXPECT_EQ(menu.selectedItem->title, "Language");
    pressKey(menu, keyRight);
    EXPECT_EQ(queuedSpeech(), (std::vector<std::string>{"Language, now English. Use up and down to list the "
                                                        "choices, and right to select",
                                                        "The system's language"}));
    for (int i = 0; i < 3; ++i) pressKey(menu, keyDown);
    EXPECT_EQ(queuedSpeech(), std::vector<std::string>{"Français"});
    pressKey(menu, keyRight);

    EXPECT_EQ(remade, &menu);
    EXPECT_EQ(languageInUse(), "fr");
    EXPECT_EQ(queuedSpeech(), (std::vector<std::string>{"", "Enregistré",
                                                        "Haut et bas pour parcourir les réglages, droite pour en "
                                                        "changer un",
                                                        "Langue"}));
    EXPECT_NE(readFile(config.file("veldo/settings.ini")).find("language = fr\n"), std::string::npos);
    ASSERT_EQ(menu.menuPath.size(), 1u);
    EXPECT_EQ(menu.currentMenu->title, "Réglages");
    EXPECT_EQ(menu.selectedItem->title, "Langue");
    EXPECT_EQ(menu.rootMenu->childAt(0)->title, "Charger un dédale");
    EXPECT_EQ(menu.rootMenu->childAt(0)->childAt(0)->title, "1 Premiers pas");
    EXPECT_EQ(menu.rootMenu->childAt(0)->childAt(0)->helpText, "Chargement du dédale 1 Premiers pas");
    EXPECT_EQ(menu.currentMenu->helpText, "Haut et bas pour parcourir les réglages, droite pour en changer un");

    // The menu goes on working in the new tree.
    pressKey(menu, keyLeft);
    EXPECT_EQ(queuedSpeech(),
              (std::vector<std::string>{"Haut et bas pour parcourir les choix, droite pour choisir",
                                        "Charger un dédale"}));
    whenLanguageChosen(nullptr);
    dropMazeList();
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Languages, ReplacingTheTreeKeepsThePlacesByPosition) {
    MenuState state;
    MenuSystem menu(nullptr, menuArrows());
    auto tree = [](const char* word) {
        auto root = std::make_unique<jMenuItem>("root", word);
        for (const char* name : {"a", "b", "c"}) {
            jMenuItem* child = root->appendChild(std::make_unique<jMenuItem>((std::string(word) + name).c_str(), ""));
            child->addChild((std::string(word) + name + "1").c_str(), nullptr, 0, "");
            child->addChild((std::string(word) + name + "2").c_str(), nullptr, 0, "");
        }
        return root;
    };
    menu.setRoot(tree("old "));
    pressKey(menu, keyDown);
    pressKey(menu, keyRight);
    pressKey(menu, keyDown);
    ASSERT_EQ(menu.selectedItem->title, "old b2");
    clearSpeechQueue();
    menu.replaceRoot(tree("new "));
    EXPECT_TRUE(queuedSpeech().empty()) << "replaced without a word";
    EXPECT_EQ(menu.currentMenu->title, "new b");
    EXPECT_EQ(menu.selectedItem->title, "new b2");
    ASSERT_EQ(menu.menuPath.size(), 1u);
    EXPECT_EQ(menu.menuPath[0]->title, "new b");
    pressKey(menu, keyLeft);
    EXPECT_EQ(queuedSpeech(), (std::vector<std::string>{"new ", "new a"}));

    // A tree without the place: the nearest menu that exists, its first entry.
    pressKey(menu, keyDown);
    pressKey(menu, keyDown);
    pressKey(menu, keyRight);
    auto small = std::make_unique<jMenuItem>("root", "small");
    small->appendChild(std::make_unique<jMenuItem>("only", ""));
    menu.replaceRoot(std::move(small));
    EXPECT_TRUE(menu.menuPath.empty());
    EXPECT_EQ(menu.currentMenu, menu.rootMenu.get());
    EXPECT_EQ(menu.selectedItem->title, "only");
}

// A shipped maze's words in the language in use; a player's own file of the same
// words, as written. A lesson is shipped: its maze, its title and its steps are translated.
TEST_F(Languages, ShippedMazesAreSaidInTheLanguageAndOwnMazesAsWritten) {
    TempDir data, base;
    const std::string first = readFile(sourceDir() + "/base/mazes/1_First_steps.maze");
    base.write("mazes/1_First_steps.maze", first);
    data.write("veldo/mazes/9_My_hall.maze", first);
    // Mounted as the game mounts them: the player's folder at "mazes", then the base.
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    providerList().clear();
    mountFolderAt("mazes", data.file("veldo/mazes").c_str());
    mountFolder(base.path().c_str());
    struct Case {
        const char* file;
        bool shipped;
    } cases[] = {{"1_First_steps.maze", true}, {"9_My_hall.maze", false}};
    speakIn("es");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Maze maze;
        ConsoleCapture quiet;
        ASSERT_TRUE(loadMaze(maze, (std::string("mazes\\") + c.file).c_str(), c.file).loaded());
        sayMazeInLanguage(maze, c.file);
        const std::string title = mazeTitle(c.file, c.shipped ? "1 First steps" : "9 My hall");
        if (c.shipped) {
            EXPECT_EQ(title, "1 Primeros pasos");
            EXPECT_EQ(maze.regions[0]->name, "Pasillo");
            EXPECT_EQ(maze.description.rfind("Bienvenido a Veldo, un laberinto", 0), 0u) << maze.description;
            EXPECT_EQ(maze.description.back(), '\n');
        } else {
            EXPECT_EQ(title, "9 My hall");
            EXPECT_EQ(maze.regions[0]->name, "Corridor");
            EXPECT_EQ(maze.description.rfind("Welcome to Veldo, a maze you find by ear.", 0), 0u);
        }
    }

    // A lesson: its maze's words, its title and what its steps say.
    base.write("lessons/1_Walking.maze", readFile(sourceDir() + "/base/lessons/1_Walking.maze"));
    Maze lesson;
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(loadMaze(lesson, "lessons\\1_Walking.maze", "1_Walking.maze").loaded());
    }
    sayMazeInLanguage(lesson, "1_Walking.maze", "lessons");
    EXPECT_EQ(mazeTitle("1_Walking.maze", "1 Walking", "lessons"), "1 Caminar");
    EXPECT_EQ(lesson.regions[0]->name, "Pasillo");
    EXPECT_EQ(lesson.description.rfind("Lección 1, caminar.", 0), 0u) << lesson.description;
    LessonScript steps = readLessonScript(readFile(sourceDir() + "/base/lessons/1_Walking.steps"));
    ASSERT_TRUE(steps.usable());
    sayLessonInLanguage(steps);
    EXPECT_EQ(steps.steps[0].say.rfind("Mantén pulsada la flecha arriba", 0), 0u) << steps.steps[0].say;
    EXPECT_EQ(steps.steps[2].say, "Una campana suena al este, en la salida. Mantén pulsada la flecha derecha y camina hacia ella.");
    unsetenv("XDG_DATA_HOME");
    providerList().clear();
}

TEST(FontText, LettersTheFontLacksAreDrawnAsTheirNearestAscii) {
    struct Case {
        const char* text;
        const char* drawn;
    } cases[] = {
        {"Load Maze", "Load Maze"},
        {"Français", "Francais"},
        {"Português do Brasil", "Portugues do Brasil"},
        {"Lautstärke für Kopfhörer, Größe", "Lautstarke fur Kopfhorer, Grosse"},
        {"¿Seguro que quieres salir?", "?Seguro que quieres salir?"},
        {"Œuvre – l’été", "OEuvre - l'ete"},
        {"Ñandú", "Nandu"},
        {"漢", "?"},
        {"cut \xC3", "cut ?"},
        {"lone \x80 byte", "lone ? byte"},
        {"100% sure", "100% sure"},
        {"tab\there\x7F", "tab?here?"},
    };
    for (const Case& c : cases) EXPECT_EQ(fontText(c.text), c.drawn) << c.text;
}

}  // namespace
