#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace calcora {

struct NetAddress {
    std::string host;
    uint16_t port = 0;
};

// Reads "ADDRESS" (with the default port) or "ADDRESS:PORT"; nothing for an empty address or
// a port that is no number from 1 to 65535.
std::optional<NetAddress> ParseAddress(const std::string& text, uint16_t defaultPort);

}  // namespace calcora
