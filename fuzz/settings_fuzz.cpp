// settings.json in the data folder is the player's to edit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    calcora::Log log;
    log.SetEchoToStderr(false);
    calcora::Settings settings;
    settings.Set("push_desktop_notify", 1);
    settings.Set("push_app_id", "built-in");
    settings.MergeText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", log);
    // A built-in value keeps its kind whatever the text held: only a value of another kind
    // answers with the fallback, so two different fallbacks both coming back means it changed.
    if (settings.GetString("push_app_id", "a") == "a" &&
        settings.GetString("push_app_id", "b") == "b")
        __builtin_trap();
    if (settings.GetInt("push_desktop_notify", -7) == -7 &&
        settings.GetInt("push_desktop_notify", 8) == 8)
        __builtin_trap();
    return 0;
}
