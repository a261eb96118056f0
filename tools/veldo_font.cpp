// veldo-font: renders the game's font image from DejaVu Sans Mono.
//   veldo-font [output.tga] [regular.ttf] [bold.ttf]
//   defaults: base/qfont.tga and the fonts of the Debian package fonts-dejavu-core
#include <cstdio>
#include <fstream>
#include <string>

#include "lib/font_atlas.h"

int main(int argc, char** argv) {
    const std::string output = argc > 1 ? argv[1] : "base/qfont.tga";
    const std::string regular =
        argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    const std::string bold =
        argc > 3 ? argv[3] : "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
    FontAtlas atlas;
    std::string error;
    if (!renderFontAtlas(regular, bold, atlas, error)) {
        std::fprintf(stderr, "veldo-font: %s\n", error.c_str());
        return 1;
    }
    const std::string bytes = encodeAtlasTga(atlas);
    std::ofstream out(output, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "veldo-font: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}
