// veldo-sounds: renders every shipped sound into a base folder.
//   veldo-sounds [base-folder]      (default: base)
#include <cstdio>
#include <filesystem>
#include <string>

#include "lib/sound_assets.h"
#include "lib/wav_file.h"

int main(int argc, char** argv) {
    const std::filesystem::path base = argc > 1 ? argv[1] : "base";
    int failures = 0;
    for (const SoundAsset& asset : soundAssets()) {
        const std::filesystem::path target = base / asset.path;
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        if (!writeWav(target.string(), asset.render())) {
            std::fprintf(stderr, "veldo-sounds: cannot write %s\n", target.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", target.c_str());
    }
    return failures == 0 ? 0 : 1;
}
