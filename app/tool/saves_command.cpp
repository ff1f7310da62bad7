/*
 * Adds the `saves show` command, which gathers the save files of a data folder into one JSON
 * object on stdout. Registration only binds the option and a callback; the files are read when
 * CLI11 runs that callback, after it has filled in the folder. Reasons for unreadable files also
 * go to stderr, which keeps stdout parseable.
 */
#include "app/tool/saves_command.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "progress/save_file.h"
#include "progress/save_load.h"

namespace calcora::tool {
namespace {

// Carries on past a bad file so that one failure does not hide the rest. One damaged and four
// missing files give one reason, four nulls and exit code 1; five missing files give 0.
int Show(const std::filesystem::path& dataDir) {
    SaveFile::Json out = SaveFile::Json::object();
    bool damaged = false;
    for (const char* name : {SaveLoad::kEasyFile, SaveLoad::kMediumFile, SaveLoad::kHardFile,
                             SaveLoad::kEndlessFile, SaveLoad::kMaxStageFile}) {
        SaveFile::Result file = SaveFile::Read(dataDir / name);
        switch (file.status) {
            case SaveFile::Status::Read:
                out[name] = std::move(file.document);
                break;
            case SaveFile::Status::Missing:
                out[name] = nullptr;
                break;
            case SaveFile::Status::Damaged:
                out[name] = {{"damaged", file.error}};
                std::cerr << "error: " << name << " is damaged: " << file.error << "\n";
                damaged = true;
                break;
            case SaveFile::Status::Newer:
                // Not this version's to read; the game leaves it as it is, and so does this.
                out[name] = {{"newer", file.error}};
                std::cerr << "error: " << name << " " << file.error << "\n";
                damaged = true;
                break;
        }
    }
    // A stored text that is not UTF-8 shows with replacement characters instead of ending the
    // listing.
    std::cout << out.dump(2, ' ', false, SaveFile::Json::error_handler_t::replace) << "\n";
    return damaged ? 1 : 0;
}

}  // namespace

void AddSavesCommand(CLI::App& app, int& exitCode) {
    // CLI11 holds a reference to this path, which must therefore outlive the function; the
    // callback's copy of the pointer keeps it alive.
    auto dataDir = std::make_shared<std::filesystem::path>();
    CLI::App* saves = app.add_subcommand("saves", "Inspect the save files");
    saves->require_subcommand(1);
    CLI::App* show = saves->add_subcommand(
        "show",
        "Print the five save files as one JSON object by file name: a file's document, null for "
        "a missing file, {\"damaged\": REASON} for one that cannot be read and {\"newer\": REASON} "
        "for "
        "one a newer version wrote (exit code 1 for either)");
    show->add_option("--data-dir", *dataDir, "The game's data folder")->required();
    show->callback([dataDir, &exitCode] { exitCode = Show(*dataDir); });
}

}  // namespace calcora::tool
