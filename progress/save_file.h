#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace calcora {

// One save file: a CBOR document with a format version, written so that a crash at any moment
// leaves either the old file or the new one.
class SaveFile {
  public:
    using Json = nlohmann::ordered_json;
    static constexpr int kFormat = 1;

    // Newer: written by a later version of the game, which this one must neither read nor
    // write over.
    enum class Status { Missing, Damaged, Newer, Read };
    struct Result {
        Status status = Status::Missing;
        Json document;
        std::string error;  // why a file that is there could not be read
        std::string bytes;  // what the file held, when it could be read at all
    };

    // Reads (a regular file only) and decodes the file.
    static Result Read(const std::filesystem::path& file);
    // Decodes a file's bytes; a document that is not an object with a format this build reads
    // is damaged.
    static Result Decode(std::string_view bytes);
    static std::string Encode(const Json& document);
    // Writes the document to a temporary file beside it, flushes it to the disk and renames it
    // over the old file (WriteFileAtomically). False (and the reason) when any step failed; the old
    // file then stands.
    static bool Write(const std::filesystem::path& file, const Json& document, std::string* error);

    // A document of the given class: {"format", "class", ...rest}.
    static Json Document(const char* className);

    // Field readers for records: false (and the reason) when the field is absent or of another
    // type or range.
    static bool ReadInt(const Json& fields, const char* name, int32_t& out, std::string& error);
    static bool ReadText(const Json& fields, const char* name, std::string& out,
                         std::string& error);
};

}  // namespace calcora
