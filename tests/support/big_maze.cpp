#include "support/big_maze.h"

#include <string>

namespace testsupport {

std::string bigMazeFile() {
    const std::string sideText = std::to_string(bigMazeSide);
    std::string text = "VELDOV.2\n" + sideText + " " + sideText + "\n";
    for (int j = 0; j < bigMazeSide; ++j) {
        std::string row(bigMazeSide, ' ');
        for (int i = 0; i < bigMazeSide; ++i)
            if (j == 0 || i == 0 || j == bigMazeSide - 1 || i == bigMazeSide - 1 ||
                (i % 4 == 0 && j % 7 != 3))
                row[i] = 'X';
        if (j == 1) row[1] = 'S';
        if (j == bigMazeSide - 2) row[bigMazeSide - 2] = 'E';
        text += row + "\n";
    }
    text += "1.0\n" + std::to_string(bigMazeRegions) + "\n";
    for (int r = 0; r < bigMazeRegions; ++r)
        text += std::to_string(r + 1) + " " + std::to_string(r * 12345) + " Region number " +
                std::to_string(r + 1) + "\n";
    for (int j = 0; j < bigMazeSide; ++j) {
        std::string row;
        for (int i = 0; i < bigMazeSide; ++i) {
            if (i) row += ' ';
            row += std::to_string(1 + (i / 50 + j / 50) % bigMazeRegions);
        }
        text += row + "\n";
    }
    text += std::to_string(bigMazeSounds) + "\n";
    for (int s = 0; s < bigMazeSounds; ++s) {
        text += "1 0 " + std::to_string(10 * s + 2.5) + " " + std::to_string(9 * s + 3.5) +
                " 0.5 1 Sound " + std::to_string(s) + "\n";
        text += "128 0 0 sounds\\water.wav\n";
    }
    text += "\nA very large maze.\n";
    return text;
}

}  // namespace testsupport
