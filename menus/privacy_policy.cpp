/*
 * Looks the address up in the settings on each call and hands it to the browser; an empty address,
 * an absent browser or a failed opening each end in a log line.
 */
#include "menus/privacy_policy.h"

#include <string>

#include "platform/browser.h"
#include "platform/world.h"

namespace calcora {

void PrivacyPolicy::OpenPrivacyPolicy() {
    World& w = world();
    const std::string address = w.settings().GetString(kAddressSetting);
    if (address.empty()) {
        w.log().Warning(std::string(kAddressSetting) + " is null");
        return;
    }
    Browser* browser = w.browser();
    if (!browser) {
        w.log().Info("No browser to open " + address);
        return;
    }
    if (!browser->Open(address)) w.log().Warning("The browser did not open " + address);
}

}  // namespace calcora
