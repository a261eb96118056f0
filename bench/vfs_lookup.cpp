// Cost of the folder provider's lookups in a large folder: exact hits, names that
// need the letter-case scan, misses (which always scan), and a full listing.
#include <chrono>
#include <cstdio>
#include <string>

#include "support/paths.h"
#include "vfs/vfs.h"

namespace {

template <typename Work>
double microsecondsEach(int repeats, Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work(i);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / repeats;
}

void measure(int fileCount) {
    constexpr int repeats = 2000;
    testsupport::TempDir dir;
    for (int i = 0; i < fileCount; ++i) dir.write("base/speech/message" + std::to_string(i) + ".wav", "x");
    providerList().clear();
    mountFolder((dir.path() + "/base").c_str());

    const double exact = microsecondsEach(repeats, [&](int i) {
        delete openFile(("speech\\message" + std::to_string(i % fileCount) + ".wav").c_str(), vfsModeRead);
    });
    const double folded = microsecondsEach(repeats, [&](int i) {
        delete openFile(("SPEECH\\Message" + std::to_string(i % fileCount) + ".WAV").c_str(), vfsModeRead);
    });
    const double miss = microsecondsEach(repeats, [](int i) {
        fileExists(("speech\\absent" + std::to_string(i) + ".mp3").c_str());
    });
    const double list = microsecondsEach(20, [](int) {
        listFolder("\\speech\\");
    });
    printf("folder of %d files\n", fileCount);
    printf("  open, exact name:         %9.1f us\n", exact);
    printf("  open, name in other case: %9.1f us\n", folded);
    printf("  exists, missing name:     %9.1f us\n", miss);
    printf("  list whole folder:        %9.1f us\n", list);
    providerList().clear();
}

}  // namespace

int main() {
    // A few dozen files is what the game's folders hold; 2000 shows the growth.
    for (int fileCount : {50, 2000}) measure(fileCount);
    return 0;
}
