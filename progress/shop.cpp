/*
 * Parses the catalogue text into the shop's five lists, with one ReadList call per array. Init
 * fails only on unparsable text or a root that is not an object; trouble inside an array is logged
 * and reading goes on.
 */
#include "progress/shop.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/log.h"

namespace calcora {
namespace {

using nlohmann::json;

void ReadList(const json& catalogue, const char* key, std::vector<Item>& out, Log& log) {
    out.clear();
    auto it = catalogue.find(key);
    if (it == catalogue.end()) return;
    if (!it->is_array()) {
        log.Error(std::string("Catalogue: \"") + key + "\" is not an array");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        Item item;
        std::vector<std::string> problems;
        // Init's result decides whether the entry is kept; field problems are only logged. The log
        // gives the catalogue's index, so if entry 0 is skipped, entry 1 is still reported as [1]
        // although it lands in out[0].
        if (!item.Init((*it)[i], &problems)) {
            log.Error(std::string("Catalogue: ") + key + "[" + std::to_string(i) +
                      "] is not an object");
            continue;
        }
        for (const std::string& problem : problems)
            log.Error(std::string("Catalogue: ") + key + "[" + std::to_string(i) + "] " + problem);
        out.push_back(std::move(item));
    }
}

}  // namespace

bool Shop::Init(std::string_view data, Log& log) {
    *this = Shop{};
    // With exceptions turned off, bad text comes back as a discarded value instead of throwing.
    const json catalogue = json::parse(data, nullptr, false);
    if (catalogue.is_discarded() || !catalogue.is_object()) {
        log.Error("Catalogue unreadable: not a JSON object");
        return false;
    }
    ReadList(catalogue, "MaleSkins", MaleSkins, log);
    ReadList(catalogue, "FemaleSkins", FemaleSkins, log);
    ReadList(catalogue, "PowerUps1", PowerUps1, log);
    ReadList(catalogue, "PowerUps2", PowerUps2, log);
    ReadList(catalogue, "PowerUps3", PowerUps3, log);
    return true;
}

}  // namespace calcora
