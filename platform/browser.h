#pragma once

#include <string_view>

namespace calcora {

// Opens a web address in the desktop's browser. Only http and https addresses are opened, and
// the opener is started directly, never through a shell, so an address cannot run a command.
class Browser {
  public:
    virtual ~Browser() = default;
    // False when the address was refused or the opener could not be started.
    virtual bool Open(std::string_view url) = 0;
};

// An address is opened only when it is plain http(s) with no control characters or spaces.
bool IsOpenableUrl(std::string_view url);

// Starts xdg-open (or $CALCORA_OPENER) with the address as its one argument.
class DesktopBrowser final : public Browser {
  public:
    bool Open(std::string_view url) override;
};

}  // namespace calcora
