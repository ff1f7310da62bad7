#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/notifier.h"

namespace calcora {

// The headless notifier: keeps what would have been shown.
class RecordingNotifier final : public Notifier {
  public:
    struct Shown {
        std::string title;
        std::string message;
    };
    void Show(std::string_view title, std::string_view message) override {
        shown.push_back({std::string(title), std::string(message)});
    }
    std::vector<Shown> shown;
};

}  // namespace calcora
