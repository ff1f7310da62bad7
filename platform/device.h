#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace calcora {

struct BatteryState {
    float level = 1.0f;  // 0 to 1
    bool charging = false;
};

// The handset around the game: battery and vibration.
class Device {
  public:
    virtual ~Device() = default;
    // Nothing when the machine has no battery.
    virtual std::optional<BatteryState> Battery() const = 0;
    // One short vibration; the desktop shakes the view instead.
    void Vibrate() {
        ++vibrations_;
        if (onVibrate) onVibrate();
    }
    int vibrationCount() const { return vibrations_; }
    std::function<void()> onVibrate;

  private:
    int vibrations_ = 0;
};

// Reads the Linux power-supply files (/sys/class/power_supply/*/type == "Battery").
class LinuxDevice final : public Device {
  public:
    explicit LinuxDevice(std::filesystem::path root = "/sys/class/power_supply")
        : root_(std::move(root)) {}
    std::optional<BatteryState> Battery() const override;

  private:
    std::filesystem::path root_;
};

class FakeDevice final : public Device {
  public:
    std::optional<BatteryState> battery;
    std::optional<BatteryState> Battery() const override { return battery; }
};

}  // namespace calcora
