/*
 * Lists the stored preferences, one tab-separated line per key, with enciphered texts shown in
 * plain form. Show reads the store first, then loads the settings from the same data folder, since
 * deciphering depends on them. The type column follows from the stored variant, except that a text
 * counts as "enc" when Deciphered accepts it.
 */
#include "app/tool/prefs_command.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/tool/game_settings.h"
#include "app/tool/store_reader.h"
#include "progress/pref_crypt.h"

namespace calcora::tool {
namespace {

// Keeps one key to one line: line breaks, tabs and backslashes in a text are escaped.
std::string OneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // Escaping the backslash itself keeps the output unambiguous: a real line break prints
            // as \n, while a stored backslash followed by the letter n prints as \\n.
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

// The plain text of a value the game enciphered. Any Base64 text of whole blocks deciphers to
// something; only well-formed UTF-8 (which the decipherer would otherwise have patched with
// replacement characters) is taken for the game's own.
std::optional<std::string> Deciphered(const Settings& settings, const std::string& stored) {
    // An empty text is never tried as a cipher value, so it is listed as "text".
    if (stored.empty()) return std::nullopt;
    const auto plain = PrefCrypt::Decrypt(settings, stored);
    // These three bytes are U+FFFD, the replacement character, in UTF-8. A value whose true plain
    // text contains that character is also turned down and shown as stored.
    if (!plain || plain->find("\xEF\xBF\xBD") != std::string::npos) return std::nullopt;
    return plain;
}

std::string FloatText(float value) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f prints as 0.1. It adds no terminating null, hence the string is built from the two
    // pointers.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "?";
}

int Show(const std::filesystem::path& dataDir) {
    std::string error;
    const auto prefs = ReadStoreReadOnly(dataDir / "prefs.db", error);
    // A store that cannot be read ends the command before any line is printed. An empty one prints
    // nothing and succeeds.
    if (!prefs) {
        std::cerr << "error: cannot read the preference store: " << error << "\n";
        return 1;
    }
    const Settings settings = LoadGameSettings(dataDir);
    for (const StoredPref& pref : *prefs) {
        std::cout << OneLine(pref.key) << "\t";
        if (const auto* number = std::get_if<int32_t>(&pref.value)) {
            std::cout << "int\t" << *number;
        } else if (const auto* real = std::get_if<float>(&pref.value)) {
            std::cout << "float\t" << FloatText(*real);
        } else {
            // Integers and floats are ruled out by now. std::get throws if the variant holds
            // something else, so a new value type needs its own branch above.
            const std::string& text = std::get<std::string>(pref.value);
            if (const auto plain = Deciphered(settings, text)) {
                std::cout << "enc\t" << OneLine(*plain);
            } else {
                std::cout << "text\t" << OneLine(text);
            }
        }
        std::cout << "\n";
    }
    return 0;
}

}  // namespace

void AddPrefsCommand(CLI::App& app, int& exitCode) {
    auto dataDir = std::make_shared<std::filesystem::path>();
    CLI::App* prefs = app.add_subcommand("prefs", "Inspect the preference store");
    prefs->require_subcommand(1);
    CLI::App* show = prefs->add_subcommand(
        "show",
        "Print every stored key as KEY<TAB>TYPE<TAB>VALUE in key order, TYPE int, float, text or "
        "enc (an enciphered text, shown deciphered); line breaks, tabs and backslashes in texts "
        "are escaped. The store is only read, never changed");
    show->add_option("--data-dir", *dataDir, "The game's data folder")->required();
    show->callback([dataDir, &exitCode] { exitCode = Show(*dataDir); });
}

}  // namespace calcora::tool
