/*
 * Converts the best result of a stage to JSON and back under the same four field names.
 */
#include "progress/level_highscore_save_data.h"

namespace calcora {

SaveFile::Json LevelHighscoreSaveData::ToJson() const {
    SaveFile::Json fields = SaveFile::Json::object();
    fields["Highscore"] = Highscore;
    fields["Minutes"] = Minutes;
    fields["Seconds"] = Seconds;
    fields["Stars"] = Stars;
    return fields;
}

std::optional<LevelHighscoreSaveData> LevelHighscoreSaveData::FromJson(const SaveFile::Json& fields,
                                                                       std::string& error) {
    LevelHighscoreSaveData r;
    // The first field that fails ends the chain and the whole record is refused, so a result never
    // comes back with some fields left at their defaults.
    if (!SaveFile::ReadInt(fields, "Highscore", r.Highscore, error) ||
        !SaveFile::ReadInt(fields, "Minutes", r.Minutes, error) ||
        !SaveFile::ReadInt(fields, "Seconds", r.Seconds, error) ||
        !SaveFile::ReadInt(fields, "Stars", r.Stars, error)) {
        return std::nullopt;
    }
    return r;
}

}  // namespace calcora
