#pragma once

// One fuzz input for the save-file decoders: the bytes are read as one of the five files
// (chosen by the first byte), then the records are encoded and read back.
// Shared by the libFuzzer target and the suite's mutation test.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/world.h"
#include "progress/save_load.h"

namespace calcora::fuzz {

class SaveFileInput {
  public:
    SaveFileInput() {
        world_ = std::make_unique<World>(QuietWorldOptions());
        copy_ = std::make_unique<World>(QuietWorldOptions());
    }

    // True when the records came out whole: 8 stages per difficulty and 10 endless places,
    // whatever the file held, and what would be written reads back the same. The decoders
    // alone: the disk and the store add nothing an input could change.
    bool Run(const uint8_t* data, size_t size) {
        static const char* const kFiles[] = {SaveLoad::kEasyFile, SaveLoad::kMediumFile,
                                             SaveLoad::kHardFile, SaveLoad::kEndlessFile,
                                             SaveLoad::kMaxStageFile};
        const char* target = kFiles[size > 0 ? data[0] % 5 : 0];
        const std::string_view bytes =
            size > 1 ? std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)
                     : std::string_view();
        SaveLoad::Of(*world_) = SaveLoad();
        SaveLoad::Decode(*world_, target, bytes);
        if (!Whole(*world_)) return false;
        const std::string before = Snapshot(*world_);
        for (const FileImage& image : SaveLoad::Images(*world_)) {
            if (!SaveLoad::Decode(*copy_, image.name, image.bytes)) return false;
        }
        copy_->log().ClearCaptured();
        return Whole(*copy_) && Snapshot(*copy_) == before;
    }

  private:
    static bool Whole(World& world) {
        SaveLoad& s = SaveLoad::Of(world);
        return s.savedHighScoresEasy.size() == 8 && s.savedHighScoresMedium.size() == 8 &&
               s.savedHighScoresHard.size() == 8 && s.savedEndless.size() == 10;
    }
    static std::string Snapshot(World& world) {
        SaveLoad& s = SaveLoad::Of(world);
        SaveFile::Json all = SaveFile::Json::array();
        for (int d = 0; d < 3; ++d) {
            for (const auto& r : *s.HighScores(d)) all.push_back(r.ToJson());
        }
        for (const auto& r : s.savedEndless) all.push_back(r.ToJson());
        all.push_back(s.savedMaxlevel.ToJson());
        const auto bytes = SaveFile::Json::to_cbor(all);
        return std::string(bytes.begin(), bytes.end());
    }

    std::unique_ptr<World> world_;
    std::unique_ptr<World> copy_;
};

}  // namespace calcora::fuzz
