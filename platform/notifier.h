#pragma once

#include <string_view>

namespace calcora {

// Shows a notification to the person at this machine.
class Notifier {
  public:
    virtual ~Notifier() = default;
    virtual void Show(std::string_view title, std::string_view message) = 0;
};

}  // namespace calcora
