/*
 * Turns save documents into CBOR bytes and back, and refuses anything that is not a record with a
 * known format version. Read fetches a file's bytes and hands them to Decode, which parses them
 * through DepthLimitedSax and then checks the shape and version. Encode and Write go the other
 * way, starting from the header that Document makes. ReadInt and ReadText then take single fields
 * out of a decoded record, reporting failure by a false return and a reason instead of an
 * exception.
 */
#include "progress/save_file.h"

#include <limits>
#include <vector>

#include "platform/data_file.h"

namespace calcora {

namespace {

// The records of a save file nest three levels deep; the decoder recurses once per level, so a
// file nested far deeper is refused before it can exhaust the stack.
constexpr size_t kMaxDepth = 16;
// Far above the few hundred bytes the five files take.
constexpr size_t kMaxFileSize = 1 << 20;

// Passes each parse event on to the library's tree builder while counting the open objects and
// arrays. Returning false from an event stops the parse, so a document that nests too deeply ends
// at the first level over the limit.
class DepthLimitedSax {
  public:
    using Json = SaveFile::Json;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // The false turns off the builder's exceptions for parse errors; they arrive through
    // parse_error instead.
    explicit DepthLimitedSax(Json& result) : dom_(result, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
    bool string(string_t& v) { return dom_.string(v); }
    bool binary(binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
    bool key(string_t& v) { return dom_.key(v); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        failed_ = true;
        return false;
    }
    bool failed() const { return failed_ || tooDeep_; }
    bool tooDeep() const { return tooDeep_; }

  private:
    // Counts the level before the builder sees it: the 16th nested container is still accepted,
    // the 17th is refused. The matching end event takes the level off again, so siblings do not
    // add up.
    bool Enter() {
        if (++depth_ > kMaxDepth) tooDeep_ = true;
        return !tooDeep_;
    }
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    size_t depth_ = 0;
    bool failed_ = false;
    bool tooDeep_ = false;
};

}  // namespace

SaveFile::Result SaveFile::Read(const std::filesystem::path& file) {
    const FileRead read = ReadRegularFile(file, kMaxFileSize);
    Result result;
    if (read.status == FileRead::Status::Missing) return result;
    if (read.status == FileRead::Status::Failed) {
        result.status = Status::Damaged;
        // The size error is recognised by its exact text, here "is larger than 1048576 bytes", so
        // this string must stay in step with the one ReadRegularFile produces.
        result.error = read.error == "is larger than " + std::to_string(kMaxFileSize) + " bytes"
                           ? "is too large to be a save file"
                           : read.error;
        return result;
    }
    return Decode(read.bytes);
}

// Starts out as Damaged, and only the last step changes that to Read, so each early return just
// has to give its reason. The bytes are kept in every case, while the document is filled only on
// success.
SaveFile::Result SaveFile::Decode(std::string_view bytes) {
    Result result;
    result.status = Status::Damaged;
    result.bytes = std::string(bytes);
    if (bytes.empty()) {
        result.error = "is empty";
        return result;
    }
    // Checked here as well as in Read, because Decode also receives bytes that did not come
    // through Read, such as the copy in the preferences store.
    if (bytes.size() > kMaxFileSize) {
        result.error = "is too large to be a save file";
        return result;
    }
    Json document;
    DepthLimitedSax sax(document);
    bool parsed = false;
    try {
        // The final true makes the parse strict: extra bytes after the document count as damage.
        parsed = Json::sax_parse(bytes, &sax, nlohmann::detail::input_format_t::cbor, true) &&
                 !sax.failed();
    } catch (const nlohmann::json::exception&) {
        // The tree builder throws for sizes it cannot hold, whatever the parse was told.
        parsed = false;
    }
    if (!parsed) {
        result.error = sax.tooDeep() ? "nests too deeply to be a save file"
                                     : "is not a CBOR document (damaged or cut short)";
        return result;
    }
    if (!document.is_object()) {
        result.error = "holds no record";
        return result;
    }
    const auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer()) {
        result.error = "has no format version";
        return result;
    }
    const auto version = format->get<int64_t>();
    // With kFormat at 1, a version of 2 gives Newer, which callers must leave alone, while 0 or a
    // negative version is plain damage.
    if (version > kFormat) {
        result.status = Status::Newer;
        result.error =
            "was written by a newer version of the game (format " + std::to_string(version) + ")";
        return result;
    }
    if (version < 1) {
        result.error = "has an unknown format " + std::to_string(version);
        return result;
    }
    result.status = Status::Read;
    result.document = std::move(document);
    return result;
}

// The ordered Json type keeps keys in the order they were added, so equal documents built the same
// way give equal bytes. SaveLoad relies on this to tell whether a file changed.
std::string SaveFile::Encode(const Json& document) {
    const std::vector<uint8_t> bytes = Json::to_cbor(document);
    return std::string(bytes.begin(), bytes.end());
}

bool SaveFile::Write(const std::filesystem::path& file, const Json& document, std::string* error) {
    return WriteFileAtomically(file, Encode(document), error);
}

SaveFile::Json SaveFile::Document(const char* className) {
    Json document = Json::object();
    document["format"] = kFormat;
    document["class"] = className;
    return document;
}

// Leaves out untouched on failure. A fields value that is not an object has no members to find, so
// it reports the field as missing.
bool SaveFile::ReadInt(const Json& fields, const char* name, int32_t& out, std::string& error) {
    const auto it = fields.find(name);
    if (it == fields.end()) {
        error = std::string("field ") + name + " is missing";
        return false;
    }
    // Unsigned values are tested first because is_number_integer is true for them too. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range check below.
    if (it->is_number_unsigned()) {
        if (it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            error = std::string("field ") + name + " is out of range";
            return false;
        }
    } else if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            error = std::string("field ") + name + " is out of range";
            return false;
        }
    } else {
        error = std::string("field ") + name + " is not a whole number";
        return false;
    }
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

bool SaveFile::ReadText(const Json& fields, const char* name, std::string& out,
                        std::string& error) {
    const auto it = fields.find(name);
    if (it == fields.end()) {
        error = std::string("field ") + name + " is missing";
        return false;
    }
    if (!it->is_string()) {
        error = std::string("field ") + name + " is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace calcora
