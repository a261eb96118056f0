// Cost of the menu's text path: loading the 256 x 256 font image (read, swap, mipmaps),
// one print of a menu line, and one menu frame with the start menu's four lines.
// Needs an X display with GLX: run it as tests/run_with_xvfb.sh build/bench_menu_text.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "gfx/bitmap_font.h"
#include "gfx/texture.h"
#include "menu/gl_test_window.h"
#include "menu/main_menu.h"
#include "menu/menu_system.h"
#include "support/held_keys.h"
#include "vfs/name_list.h"
#include "support/mounted_folder.h"
#include "menu/tga_builder.h"
#include "speech/speech_queue.h"

namespace {

template <typename Work>
double microsecondsEach(int repeats, Work work) {
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work();
    glFinish();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / repeats;
}

testsupport::Rgba glyph(int code) {
    if (code > ' ' && code < 127) return {255, 255, 255, 255};
    return {0, 0, 0, 0};
}

}  // namespace

int main() {
    if (!std::getenv("DISPLAY")) {
        std::printf("bench_menu_text: no X display (run under tests/run_with_xvfb.sh)\n");
        return 0;
    }
    using namespace testsupport;
    useTestWindow();
    MountedFolder base;
    base.dir().write("qfont.tga", fontImage(glyph));

    const double load = microsecondsEach(20, [] {
        clearTextureCache();
        getTexture("qfont.tga");
    });
    const double cached = microsecondsEach(10000, [] { getTexture("QFONT.TGA"); });

    TBitmapFont font("qfont.tga");
    beginPixelFrame();
    const double line = microsecondsEach(2000, [&] {
        font.print(textCentred, 100, 0, "%s", "Use up and down to list choices, and right to select");
    });

    MenuSystem menu(&font, testsupport::menuArrows());
    std::unique_ptr<NameList> mazes;
    buildMainMenu(&menu, mazes, MainMenuCommands{nullptr, nullptr, {}});
    clearSpeechQueue();
    const double frame = microsecondsEach(2000, [&] {
        beginPixelFrame();
        menu.render(nullptr, 1.0f / 60);
    });

    std::printf("font image load (256x256, 32 bits, with mipmaps): %8.1f us\n", load);
    std::printf("cached texture lookup:                           %8.3f us\n", cached);
    std::printf("print of a 52-character line:                    %8.1f us\n", line);
    std::printf("menu frame (clear + 4 lines):                    %8.1f us\n", frame);
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    clearTextureCache();
    return 0;
}
