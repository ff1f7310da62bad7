#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace calcora {

// One save file: a CBOR document with a format version, written so that a crash at any moment
// leaves either the old file or the new one.
class SaveFile {
  public:
    using Json = nlohmann::ordered_json;
    static constexpr int kFormat = 1;

    enum class Status { Missing, Damaged, Read };
    struct Result {
        Status status = Status::Missing;
        Json document;
        std::string error;  // why a damaged file could not be read
    };

    // Reads and decodes the file; a document that is not an object with a format this build
    // reads is damaged.
    static Result Read(const std::filesystem::path& file);
    // Writes the document to a temporary file beside it, flushes it to the disk and renames it
    // over the old file. False (and the reason) when any step failed; the old file then stands.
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
