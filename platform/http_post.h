#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace calcora {

// One JSON POST to a web service, and what came of it.
struct HttpPost {
    std::string schemeHostPort;  // "https://push.example.org"
    std::string path;
    std::string body;
    // For connecting and for each read and write.
    std::chrono::milliseconds timeout{3000};
    // The whole request, however slowly a server trickles its reply.
    std::chrono::milliseconds deadline{10000};
    // The most of a reply that is read: past it the request fails.
    size_t maxReplyBytes = 64 * 1024;
};

struct HttpReply {
    bool ok = false;  // a reply with a 2xx status arrived
    int status = 0;
    std::string body;
    std::string error;
};

// Sends a POST and waits for its reply (certificates checked for https). The HTTP client and
// its TLS libraries sit in a module beside the executable, loaded by the first call: a run that
// never posts (most of them; a headless one always) neither maps nor starts them, which was a
// fifth of a headless start. A module that cannot be loaded fails each request, saying why.
HttpReply SendHttpPost(const HttpPost& post);

// The symbol the module exports its sender under, and its file beside the executable.
inline constexpr const char* kHttpModuleEntry = "calcora_http_post";
inline constexpr const char* kHttpModuleFile = "calcora_http.so";
using HttpPostEntry = void (*)(const HttpPost& post, HttpReply& reply);

}  // namespace calcora
