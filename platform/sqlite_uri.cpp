/*
 * Copies the absolute path byte by byte behind "file:", escaping as it goes, then adds the query
 * unescaped.
 */
#include "platform/sqlite_uri.h"

namespace calcora {

std::string SqliteFileUri(const std::filesystem::path& file, std::string_view query) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            // '#' is 0x23: the high four bits give '2', the low four '3', so "%23" is written.
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    if (!query.empty()) {
        uri += '?';
        uri += query;
    }
    return uri;
}

}  // namespace calcora
