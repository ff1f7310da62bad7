/*
 * Performs one blocking JSON POST through cpp-httplib and turns the outcome into an HttpReply. The
 * body is gathered by a receiver callback rather than by the library, so the size cap and the
 * deadline can stop a transfer midway. The flags set by the callbacks are checked before the
 * library's own result, and the HTTP status comes last.
 */
#include <httplib.h>

#include "platform/http_post.h"

namespace calcora {

HttpReply SendHttpPost(const HttpPost& post) {
    HttpReply reply;
    httplib::Client client(post.schemeHostPort);
    if (!client.is_valid()) {
        reply.error = "endpoint not usable";
        return reply;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(post.timeout);
    // Only what is left after the whole seconds: a timeout of 2500 ms becomes 2 s and 500000 us.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(post.timeout - seconds);
    client.set_connection_timeout(seconds.count(), micros.count());
    client.set_read_timeout(seconds.count(), micros.count());
    client.set_write_timeout(seconds.count(), micros.count());
    client.enable_server_certificate_verification(true);

    const auto deadline = std::chrono::steady_clock::now() + post.deadline;
    bool tooLarge = false;
    bool late = false;
    std::string received;
    httplib::Request request;
    request.method = "POST";
    request.path = post.path;
    request.body = post.body;
    request.set_header("Content-Type", "application/json");
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        if (std::chrono::steady_clock::now() > deadline) {
            late = true;
            return false;
        }
        // Tested before the append, so received never grows past the cap; a reply of exactly
        // maxReplyBytes still passes.
        if (received.size() + length > post.maxReplyBytes) {
            tooLarge = true;
            return false;
        }
        received.append(data, length);
        return true;
    };
    request.progress = [&](uint64_t, uint64_t) {
        late = late || std::chrono::steady_clock::now() > deadline;
        return !late;
    };
    const httplib::Result result = client.send(request);
    // A callback that returns false makes send fail as cancelled, so the flags are read first to
    // report the real cause.
    if (tooLarge || late) {
        reply.error = tooLarge
                          ? "reply larger than " + std::to_string(post.maxReplyBytes) + " bytes"
                          : "no reply within " + std::to_string(post.deadline.count()) + " ms";
        return reply;
    }
    if (!result) {
        reply.error = httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    // A status such as 404 still fills status and body; only ok stays false.
    reply.body = std::move(received);
    reply.ok = result->status >= 200 && result->status < 300;
    if (!reply.ok) reply.error = "status " + std::to_string(result->status);
    return reply;
}

}  // namespace calcora
