// The settings file, as a player may edit it by hand: loaded, every value in use must
// be one the setting allows, and the values written back read back the same.
#include <cstdlib>
#include <string>
#include <vector>

#include "common/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceConsole();
    fuzzsupport::Workspace::instance();
    for (const SettingInfo& info : allSettings()) unsetenv(info.environment);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::Workspace& workspace = fuzzsupport::Workspace::instance();
    const std::string path = workspace.write("config/settings.ini", data, size);
    resetSettings();
    FUZZ_CHECK(loadSettings(path));
    std::vector<std::string> loaded;
    for (const SettingInfo& info : allSettings()) {
        const std::string& value = settingValue(info.id);
        FUZZ_CHECK(value.find('\n') == std::string::npos && value.find('\r') == std::string::npos);
        if (info.isNumber() || !info.choices.empty()) FUZZ_CHECK(normalizedSetting(info.id, value) == value);
        loaded.push_back(value);
    }
    // The values in use, written back as name = value lines, read back the same
    // (written here, not by saveSettings, whose flush to disk would slow fuzzing).
    std::string text;
    for (const SettingInfo& info : allSettings()) text += std::string(info.fileKey) + " = " + settingValue(info.id) + "\n";
    const std::string again =
        workspace.write("config/again.ini", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    resetSettings();
    FUZZ_CHECK(loadSettings(again));
    for (size_t i = 0; i < loaded.size(); ++i) FUZZ_CHECK(settingValue(allSettings()[i].id) == loaded[i]);
    return 0;
}
