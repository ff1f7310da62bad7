#pragma once

#include <cstddef>

namespace calcora {

// A small number for each type, given on first use: the key of per-type tables asked every
// frame, where hashing the type's name (what std::type_index does) was the cost.
size_t NextTypeKey();

template <class T>
size_t TypeKey() {
    static const size_t key = NextTypeKey();
    return key;
}

}  // namespace calcora
