/*
 * Splits a typed address at its last colon into host and port.
 */
#include "platform/net/net_address.h"

#include <charconv>

namespace calcora {

std::optional<NetAddress> ParseAddress(const std::string& text, uint16_t defaultPort) {
    NetAddress address;
    const size_t colon = text.rfind(':');
    address.host = text.substr(0, colon);
    address.port = defaultPort;
    if (address.host.empty()) return std::nullopt;
    if (colon == std::string::npos) return address;
    const std::string port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // Parsing stops at the first character that is no digit, so the end check refuses "80x"; an
    // empty port or one too big for unsigned comes back as an error.
    if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
        return std::nullopt;
    address.port = static_cast<uint16_t>(value);
    return address;
}

}  // namespace calcora
