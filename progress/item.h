#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace calcora {

// One catalogue entry: a skin of the skin shop or a power-up of the power-up shop.
struct Item {
    std::string icon;  // sprite resource path
    std::string name;
    int32_t armor = 0;  // power-ups: strength bonus when equipped
    int32_t price = 0;  // coins
    std::string description;
    int32_t id = 0;     // identity in the bought lists; a skin with id 0 is hidden
    std::string skin;   // skins: material resource path
    int32_t level = 0;  // power-ups: player level required

    // Reads one item object. A missing key keeps its default; a key of the wrong type keeps
    // it too and is named in `problems`. False when the value is not an object at all.
    bool Init(const nlohmann::json& data, std::vector<std::string>* problems = nullptr);

    bool operator==(const Item&) const = default;
};

}  // namespace calcora
