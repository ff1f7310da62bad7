/*
 * Converts the three furthest stages to JSON and back under the same field names.
 */
#include "progress/max_stage.h"

namespace calcora {

SaveFile::Json MaxStage::ToJson() const {
    SaveFile::Json fields = SaveFile::Json::object();
    fields["nMaxStageEasy"] = nMaxStageEasy;
    fields["nMaxStageMedium"] = nMaxStageMedium;
    fields["nMaxStageHard"] = nMaxStageHard;
    return fields;
}

std::optional<MaxStage> MaxStage::FromJson(const SaveFile::Json& fields, std::string& error) {
    MaxStage r;
    // All three must be readable; one failure gives nothing, not a record with a 0 in its place.
    if (!SaveFile::ReadInt(fields, "nMaxStageEasy", r.nMaxStageEasy, error) ||
        !SaveFile::ReadInt(fields, "nMaxStageMedium", r.nMaxStageMedium, error) ||
        !SaveFile::ReadInt(fields, "nMaxStageHard", r.nMaxStageHard, error)) {
        return std::nullopt;
    }
    return r;
}

}  // namespace calcora
