/*
 * Fills an Item from a JSON object, key by key, through two readers that leave the field as it was
 * when a key is missing or unfit. Unfit values are reported in the optional problem list and do
 * not stop the reading.
 */
#include "progress/item.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace calcora {
namespace {

using nlohmann::json;

void ReadText(const json& data, const char* key, std::string& out,
              std::vector<std::string>* problems) {
    auto it = data.find(key);
    if (it == data.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else if (problems) {
        problems->push_back(std::string("\"") + key + "\" is not a text");
    }
}

void ReadInt(const json& data, const char* key, int32_t& out, std::vector<std::string>* problems) {
    auto it = data.find(key);
    if (it == data.end()) return;
    if (it->is_number_unsigned()) {
        // Unsigned numbers are tested first and as 64-bit unsigned, since a value above the signed
        // 64-bit range would wrap if read as int64_t. Numbers with a fraction part, even 1.0,
        // match neither branch and are reported.
        if (it->get<uint64_t>() <= INT32_MAX) {
            out = static_cast<int32_t>(it->get<uint64_t>());
            return;
        }
    } else if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
            out = static_cast<int32_t>(v);
            return;
        }
    }
    if (problems) problems->push_back(std::string("\"") + key + "\" is not a 32-bit whole number");
}

}  // namespace

bool Item::Init(const json& data, std::vector<std::string>* problems) {
    // The only failure; no field has been touched by then. Wrong types inside an object still
    // return true, so callers learn of them only through `problems`.
    if (!data.is_object()) return false;
    ReadText(data, "icon", icon, problems);
    ReadText(data, "name", name, problems);
    ReadInt(data, "armor", armor, problems);
    ReadInt(data, "price", price, problems);
    ReadText(data, "description", description, problems);
    ReadInt(data, "id", id, problems);
    ReadText(data, "skin", skin, problems);
    ReadInt(data, "level", level, problems);
    return true;
}

}  // namespace calcora
