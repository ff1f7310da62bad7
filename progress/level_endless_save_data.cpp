/*
 * Converts one leaderboard place to JSON and back, using the same four field names in both
 * directions.
 */
#include "progress/level_endless_save_data.h"

namespace calcora {

SaveFile::Json LevelEndlessSaveData::ToJson() const {
    SaveFile::Json fields = SaveFile::Json::object();
    fields["Player"] = Player;
    fields["Highscore"] = Highscore;
    fields["Minutes"] = Minutes;
    fields["Seconds"] = Seconds;
    return fields;
}

std::optional<LevelEndlessSaveData> LevelEndlessSaveData::FromJson(const SaveFile::Json& fields,
                                                                   std::string& error) {
    LevelEndlessSaveData r;
    // The reads stop at the first field that fails, and the partly filled record is dropped, so a
    // caller gets a whole record or nothing.
    if (!SaveFile::ReadText(fields, "Player", r.Player, error) ||
        !SaveFile::ReadInt(fields, "Highscore", r.Highscore, error) ||
        !SaveFile::ReadInt(fields, "Minutes", r.Minutes, error) ||
        !SaveFile::ReadInt(fields, "Seconds", r.Seconds, error)) {
        return std::nullopt;
    }
    return r;
}

}  // namespace calcora
