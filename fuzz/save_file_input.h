#pragma once

// One fuzz input for the save-file loader: the bytes become one of the five files (chosen by
// the first byte) in a scratch data folder, then the files are loaded and written back.
// Shared by the libFuzzer target and the suite's mutation test.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/world.h"
#include "progress/save_load.h"

namespace calcora::fuzz {

class SaveFileInput {
  public:
    SaveFileInput() {
        // Memory-backed where there is one: each input flushes five files to the disk.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "calcora-save-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        WorldOptions options;
        options.logToStderr = false;
        options.dataDir = dir_;
        world_ = std::make_unique<World>(std::move(options));
    }
    ~SaveFileInput() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    SaveFileInput(const SaveFileInput&) = delete;
    SaveFileInput& operator=(const SaveFileInput&) = delete;

    // True when the records came out whole: 8 stages per difficulty and 10 endless places,
    // whatever the file held, and what was written reads back the same.
    bool Run(const uint8_t* data, size_t size) {
        static const char* const kFiles[] = {SaveLoad::kEasyFile, SaveLoad::kMediumFile,
                                             SaveLoad::kHardFile, SaveLoad::kEndlessFile,
                                             SaveLoad::kMaxStageFile};
        if (dir_.empty()) return false;
        std::error_code ec;
        for (const char* file : kFiles) std::filesystem::remove(dir_ / file, ec);
        const char* target = kFiles[size > 0 ? data[0] % 5 : 0];
        {
            std::ofstream out(dir_ / target, std::ios::binary);
            if (size > 1) out.write(reinterpret_cast<const char*>(data + 1), size - 1);
        }
        world_->log().ClearCaptured();
        SaveLoad::Load(*world_);
        if (!Whole()) return false;
        const std::string before = Snapshot();
        if (!SaveLoad::Save(*world_) || !SaveLoad::Load(*world_)) return false;
        return Whole() && Snapshot() == before;
    }

  private:
    bool Whole() {
        SaveLoad& s = SaveLoad::Of(*world_);
        return s.savedHighScoresEasy.size() == 8 && s.savedHighScoresMedium.size() == 8 &&
               s.savedHighScoresHard.size() == 8 && s.savedEndless.size() == 10;
    }
    std::string Snapshot() {
        SaveLoad& s = SaveLoad::Of(*world_);
        SaveFile::Json all = SaveFile::Json::array();
        for (int d = 0; d < 3; ++d) {
            for (const auto& r : *s.HighScores(d)) all.push_back(r.ToJson());
        }
        for (const auto& r : s.savedEndless) all.push_back(r.ToJson());
        all.push_back(s.savedMaxlevel.ToJson());
        const auto bytes = SaveFile::Json::to_cbor(all);
        return std::string(bytes.begin(), bytes.end());
    }

    std::filesystem::path dir_;
    std::unique_ptr<World> world_;
};

}  // namespace calcora::fuzz
