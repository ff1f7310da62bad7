/*
 * Converts between the stored integer and RoundMode with plain casts, neither checking nor
 * correcting the number.
 */
#include "flow/round_mode.h"

#include "flow/pref_keys.h"
#include "platform/prefs.h"

namespace calcora {

RoundMode ReadRoundMode(const Prefs& prefs) {
    return static_cast<RoundMode>(prefs.GetInt(keys::kMode));
}

void WriteRoundMode(Prefs& prefs, RoundMode mode) {
    prefs.SetInt(keys::kMode, static_cast<int>(mode));
}

}  // namespace calcora
