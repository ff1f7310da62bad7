#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/notifier.h"

namespace calcora {

// Shows notifications through the desktop's `notify-send`, started directly (no shell), so the
// message is only ever an argument. Finished children are reaped on later calls.
class DesktopNotifier final : public Notifier {
  public:
    explicit DesktopNotifier(std::string program = "notify-send") : program_(std::move(program)) {}
    ~DesktopNotifier() override;
    void Show(std::string_view title, std::string_view message) override;

  private:
    void Reap();
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace calcora
