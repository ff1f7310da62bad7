#pragma once

#include <string_view>

#include "platform/behaviour.h"

namespace calcora {

// Opens the game's privacy-policy page, an address of the settings, in the device's browser.
class PrivacyPolicy : public Behaviour {
  public:
    static constexpr std::string_view kAddressSetting = "privacy_policy_url";

    void OpenPrivacyPolicy();
};

}  // namespace calcora
