#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace calcora {

// One JSON POST and how long it may take.
struct HttpPost {
    std::string schemeHostPort;  // "https://example.org:8443"
    std::string path;
    std::string body;
    std::chrono::milliseconds timeout;   // for connecting and for each read and write
    std::chrono::milliseconds deadline;  // the whole request, however slowly a reply trickles
    size_t maxReplyBytes = 0;            // past it the request fails
};

struct HttpReply {
    bool ok = false;  // a reply with a 2xx status arrived
    int status = 0;
    std::string body;
    std::string error;
};

// Sends it and waits for the reply. The HTTP client and the TLS library under it are not part of
// the core: tests and tools link them in, and the game loads them as a module on the first
// request (most runs make none, and the TLS library costs megabytes from its start).
HttpReply SendHttpPost(const HttpPost& post);

}  // namespace calcora
