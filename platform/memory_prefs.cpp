/*
 * Creates the in-memory preference store behind the general Prefs interface.
 */
#include "platform/memory_prefs.h"

namespace calcora {

std::unique_ptr<Prefs> MakeMemoryPrefs() {
    return std::make_unique<MemoryPrefs>();
}

}  // namespace calcora
