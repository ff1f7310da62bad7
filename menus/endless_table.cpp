/*
 * Copies the saved endless records into the rows by position, in the order they are stored,
 * without sorting them here.
 */
#include "menus/endless_table.h"

#include <string>

#include "platform/ui/graphic.h"
#include "platform/world.h"
#include "progress/save_load.h"

namespace calcora {

namespace {

// A row may lack any of its three texts; a missing one is skipped.
void Set(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->text = std::move(value);
}

// "1:05", as a clock shows a run's time.
std::string RunTime(int32_t minutes, int32_t seconds) {
    // Pads only, so 5 becomes "05"; seconds are not carried into minutes.
    std::string s = std::to_string(seconds);
    return std::to_string(minutes) + ":" + (s.size() < 2 ? "0" + s : s);
}

}  // namespace

void EndlessTable::OnEnable() {
    const auto& records = SaveLoad::Of(world()).savedEndless;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Places without a record are blanked, so no earlier text stays; records beyond the last
        // row are not shown.
        if (i >= records.size()) {
            Set(rows[i].player, "");
            Set(rows[i].score, "");
            Set(rows[i].time, "");
            continue;
        }
        const LevelEndlessSaveData& r = records[i];
        Set(rows[i].player, r.Player);
        Set(rows[i].score, std::to_string(r.Highscore));
        Set(rows[i].time, RunTime(r.Minutes, r.Seconds));
    }
}

}  // namespace calcora
