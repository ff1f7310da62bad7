/*
 * Reports the first battery entry under the root folder whose capacity can be read as a number,
 * and passes over the others. A file that cannot be opened reads as an empty line, so it counts as
 * no match.
 */
#include "platform/device.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace calcora {

namespace {
std::string ReadLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}
}  // namespace

std::optional<BatteryState> LinuxDevice::Battery() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
        if (ReadLine(entry.path() / "type") != "Battery") continue;
        const std::string capacity = ReadLine(entry.path() / "capacity");
        if (capacity.empty()) continue;
        BatteryState state;
        try {
            // "87" becomes 0.87 and "104" is held to 1; stoi throws when there is no number or it
            // overflows.
            state.level = std::clamp(std::stoi(capacity), 0, 100) / 100.0f;
        } catch (const std::exception&) {
            continue;
        }
        const std::string status = ReadLine(entry.path() / "status");
        state.charging = status == "Charging" || status == "Full";
        return state;
    }
    return std::nullopt;
}

}  // namespace calcora
