#include "mazegame_fixture.h"

#include <cstdio>
#include <regex>

#include "app/game.h"
#include "app/game_state.h"
#include "maze/maze_records.h"
#include "menu/main_menu.h"
#include "menu/menu_system.h"
#include "speech/speech_queue.h"
#include "vfs/name_list.h"

SaidWords::SaidWords() : previous_(setConsoleSink(this)) {}

SaidWords::~SaidWords() { setConsoleSink(previous_); }

void SaidWords::write(const char* text, size_t length) {
    static const std::string prefix = "speech event: ";
    partial_.append(text, length);
    // A message holding a line end is kept up to it.
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        const std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        // The cane's console answer ("Yes", "No") ends without a line end.
        const size_t at = line.find(prefix);
        if (at != std::string::npos) messages.push_back(line.substr(at + prefix.size()));
    }
}

int SaidWords::find(const std::string& text, size_t from) const {
    for (size_t k = from; k < messages.size(); ++k)
        if (messages[k].rfind(text, 0) == 0) return static_cast<int>(k);
    return -1;
}

void MazeGameTest::SetUp() {
    ShellTest::SetUp();
    gameState().records = std::make_unique<RecordBook>(data.file("veldo/records"));
}

void MazeGameTest::TearDown() {
    if (HasFailure()) {
        std::string all;
        for (const std::string& m : said.messages) all += "  said: " + m + "\n";
        std::fputs(all.c_str(), stderr);
    }
    {
        ConsoleCapture quiet;
        releaseGame();
        clearSpeechQueue();
        if (gameState().mazeList != nullptr) {
            gameState().mazeList->clear();
            gameState().mazeList.reset();
        }
        gameState().menuSystem.reset();
    }
    ShellTest::TearDown();
}

void MazeGameTest::openMenu() {
    GameState& state = gameState();
    state.menuSystem = std::make_unique<MenuSystem>(nullptr, state.commands);
    buildMainMenu(state.menuSystem.get(), state.mazeList, mainMenuCommands());
    frames(1);
}

void MazeGameTest::menuKey(int code) {
    keyPressed(code);
    keyReleased(code);
    frames(30);  // 0.6 s: past the menu's lock-out
}

void MazeGameTest::chooseFromRoot(int downs) {
    for (int k = 0; k < downs; ++k) menuKey(keyDown);
    menuKey(keyRight);
}

void MazeGameTest::frames(int count) {
    for (int k = 0; k < count; ++k) frameAfter(frameMs);
}

std::string MazeGameTest::selectedTitle() const {
    const jMenuItem* item = gameState().menuSystem->selectedItem;
    return item ? item->title : "";
}

std::vector<Ear::Start> Ear::listen() {
    static const std::regex load(R"(loadSample\(-?\d+, (.*), 0x[0-9a-f]+, -?\d+, -?\d+\))");
    static const std::regex play(R"(playSound(?:Ex)?\(-?\d+, sample(\d+).*)");
    static const std::regex place(R"(set3dAttributes\((\d+), \(([-0-9.e+]+), [-0-9.e+]+, ([-0-9.e+]+)\).*)");
    std::vector<Start> started;
    std::map<int, size_t> startedHere;  // handle -> its place in `started`
    std::smatch m;
    for (const std::string& call : library_.calls()) {
        if (std::regex_match(call, m, load)) {
            samples_.push_back(m[1]);
        } else if (std::regex_match(call, m, play)) {
            const size_t sample = std::stoul(m[1]);
            const int handle = nextHandle_++;
            handleFile_[handle] = sample >= 1 && sample <= samples_.size() ? samples_[sample - 1] : "";
            startedHere[handle] = started.size();
            started.push_back({handleFile_[handle]});
        } else if (std::regex_match(call, m, place)) {
            const int handle = std::stoi(m[1]);
            const double x = std::stod(m[2]), z = std::stod(m[3]);
            lastPlace_[handleFile_[handle]] = {x, z};
            if (placedHandles_.insert(handle).second && startedHere.count(handle)) {
                Start& start = started[startedHere[handle]];
                start.placed = true;
                start.x = x;
                start.z = z;
            }
        }
    }
    library_.clearCalls();
    return started;
}

bool Ear::heardAt(const std::string& file, double& x, double& z) const {
    for (const auto& [name, at] : lastPlace_) {
        if (name.size() < file.size() || name.compare(name.size() - file.size(), file.size(), file) != 0) continue;
        x = at.first;
        z = at.second;
        return true;
    }
    return false;
}
