/*
 * Enciphers or deciphers one preference value with the settings the game would load. The two
 * subcommands share one options object, and each callback stores its function's result as the exit
 * code. Results go to stdout and errors to stderr, so a script can capture the value alone.
 */
#include "app/tool/crypt_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/tool/game_settings.h"
#include "progress/pref_crypt.h"

namespace calcora::tool {
namespace {

struct CryptOptions {
    std::string text;
    std::filesystem::path dataDir;
};

int Encrypt(const CryptOptions& options) {
    std::string error;
    // An empty dataDir, as when --data-dir is not given, becomes the default folder here.
    const auto value = PrefCrypt::Encrypt(LoadGameSettings(DataDirOrDefault(options.dataDir)),
                                          options.text, &error);
    if (!value) {
        std::cerr << "error: cannot encipher: " << error << "\n";
        return 1;
    }
    std::cout << *value << "\n";
    return 0;
}

int Decrypt(const CryptOptions& options) {
    std::string error;
    const auto text = PrefCrypt::Decrypt(LoadGameSettings(DataDirOrDefault(options.dataDir)),
                                         options.text, &error);
    // An empty result means failure, which is different from a present but empty text: that one is
    // printed as a blank line with exit code 0.
    if (!text) {
        std::cerr << "error: not an enciphered value: " << error << "\n";
        return 1;
    }
    std::cout << *text << "\n";
    return 0;
}

}  // namespace

void AddCryptCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<CryptOptions>();
    CLI::App* crypt = app.add_subcommand(
        "crypt",
        "Encipher or decipher a preference value with the cipher settings the game uses (the "
        "shipped settings.json, overridden by the data folder's)");
    crypt->require_subcommand(1);
    // This has to come before the subcommands are added, because they inherit the setting when
    // created. It lets --data-dir stand after the inner command too, as in "crypt encrypt TEXT
    // --data-dir DIR".
    crypt->fallthrough();
    crypt->add_option("--data-dir", options->dataDir,
                      "The data folder whose settings.json overrides (default: the game's)");

    CLI::App* encrypt = crypt->add_subcommand(
        "encrypt", "Print the Base64 text the game stores for the text's UTF-8 bytes");
    // Both subcommands can bind the same field because exactly one of them is accepted per run.
    encrypt->add_option("TEXT", options->text, "The plain text")->required();
    encrypt->callback([options, &exitCode] { exitCode = Encrypt(*options); });

    CLI::App* decrypt = crypt->add_subcommand(
        "decrypt", "Print the plain text of a stored value; exit code 1 when it is not one");
    decrypt->add_option("BASE64", options->text, "The stored value")->required();
    decrypt->callback([options, &exitCode] { exitCode = Decrypt(*options); });
}

}  // namespace calcora::tool
