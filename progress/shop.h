#pragma once

#include <string_view>
#include <vector>

#include "progress/item.h"

namespace calcora {

class Log;

// The catalogue: skins per character and the power-ups of the three equip slots. The text is
// a JSON object with up to five arrays of item objects ("MaleSkins", "FemaleSkins",
// "PowerUps1", "PowerUps2", "PowerUps3"); a missing array reads empty.
struct Shop {
    std::vector<Item> MaleSkins;
    std::vector<Item> FemaleSkins;
    std::vector<Item> PowerUps1;
    std::vector<Item> PowerUps2;
    std::vector<Item> PowerUps3;

    // Replaces the lists with the catalogue's. A text that is not a JSON object leaves the shop
    // empty; an array that is not an array, or an entry that is not an object, is left out; a
    // field of the wrong type keeps its default. Each of these is logged. False when the text
    // was not a catalogue at all.
    bool Init(std::string_view data, Log& log);
};

}  // namespace calcora
