/*
 * Formats the World's clock as five characters, hour and minute zero-padded, and assigns the text
 * only when the minute has changed it.
 */
#include "menus/device_clock.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/ui/graphic.h"
#include "platform/world.h"

namespace calcora {

void DeviceClock::Update() {
    Text* shown = text.get();
    if (!shown) return;
    const DateTime now = world().clock().Now();
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", now.hour() % 100, now.minute());
    if (shown->text != time) shown->text = time;
}

}  // namespace calcora
