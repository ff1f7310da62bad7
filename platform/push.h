#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/http_post.h"
#include "platform/notifier.h"

namespace calcora {

class Log;

// This device at the push service. Without a push token it cannot be reached.
struct PushIds {
    std::string userId;
    std::string pushToken;
};

// The push-notification client of one World.
//
// With an endpoint (an http or https address) it talks JSON to the service:
//   POST <endpoint>/players        {"app_id": ..., "device_type": "desktop"}
//                                  -> {"id": user id, "push_token": token}
//   POST <endpoint>/notifications  the notification object as given
// Requests run on a worker thread with short timeouts, an overall deadline and a bound on the
// reply, so a frame never waits on the network;
// their outcome is handed back to the main thread by Poll. Replies to notifications are not
// looked at. Without an endpoint nothing leaves the machine: ScheduleLocal shows the message on
// this desktop once it is due.
class Push {
  public:
    struct Endpoint {
        std::string schemeHostPort;  // "http://127.0.0.1:8080"
        std::string pathPrefix;      // "" or "/api/v1", no trailing slash
    };
    // Nothing for a text that is not an http(s) address with a host.
    static std::optional<Endpoint> ParseEndpoint(std::string_view text);

    Push(std::optional<Endpoint> endpoint, std::unique_ptr<Notifier> notifier);
    ~Push();
    Push(const Push&) = delete;
    Push& operator=(const Push&) = delete;

    bool HasEndpoint() const { return endpoint_.has_value(); }

    // Registers the device under the application id, once per run (again after a failure).
    void Start(std::string_view appId);
    // Calls back from Poll once the device is registered; callbacks waiting on a registration
    // that failed are dropped.
    void IdsAvailable(std::function<void(const PushIds&)> callback);
    void PostNotification(nlohmann::json notification);
    void ScheduleLocal(std::string message, DateTime dueUtc);

    // Main thread, each frame: finished requests and due desktop notifications.
    void Poll(DateTime utcNow, Log& log);
    // Waits (at most the timeout) until the worker has no request left; for tests and exit.
    bool WaitIdle(std::chrono::milliseconds timeout);

    Notifier& notifier() { return *notifier_; }
    void SetNotifier(std::unique_ptr<Notifier> notifier) { notifier_ = std::move(notifier); }
    // Per request, for connecting and for each read and write; taken when a request is queued.
    std::chrono::milliseconds timeout{3000};
    // A whole request, however slowly a server trickles its reply; taken when it is queued.
    std::chrono::milliseconds deadline{10000};
    // The most of a reply that is read: past it the request fails.
    static constexpr size_t kMaxReplyBytes = 64 * 1024;

  private:
    using Reply = HttpReply;
    // Runs on the main thread, from Poll.
    using OnReply = std::function<void(const Reply&, Log&)>;

    void Enqueue(std::string path, std::string body, OnReply onReply);
    void Registered(const Reply& reply, Log& log);

    std::optional<Endpoint> endpoint_;
    std::unique_ptr<Notifier> notifier_;

    // Main thread only.
    enum class Registration { None, Pending, Done } registration_ = Registration::None;
    PushIds ids_;
    std::vector<std::function<void(const PushIds&)>> waiting_;
    struct Local {
        std::string message;
        DateTime dueUtc;
    };
    std::vector<Local> local_;

    // Shared with the worker, which may outlive the client: quitting never waits on a slow
    // server, the worker finishes its request on its own and drops the answer.
    struct Job {
        std::string schemeHostPort;
        std::string path;
        std::string body;
        std::chrono::milliseconds timeout;
        std::chrono::milliseconds deadline;
        OnReply onReply;
    };
    struct Finished {
        Reply reply;
        OnReply onReply;
    };
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<Job> jobs;
        std::vector<Finished> done;
        bool busy = false;
        bool stop = false;
        bool started = false;
    };
    static void WorkerLoop(std::shared_ptr<Shared> shared);
    static Reply Send(const Job& job);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace calcora
