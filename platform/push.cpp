/*
 * Posts JSON requests from a detached worker thread and brings the replies back to the main
 * thread. Enqueue adds a job under the shared mutex, WorkerLoop sends it with the lock released
 * and stores the reply beside its callback, and Poll runs those callbacks. Registration state and
 * waiting callbacks therefore need no lock. The worker owns a share of the queue state, so that
 * state outlives the client when a request is still under way.
 */
#include "platform/push.h"

#include "platform/log.h"

namespace calcora {

std::optional<Push::Endpoint> Push::ParseEndpoint(std::string_view text) {
    size_t schemeEnd = 0;
    if (text.starts_with("http://")) {
        schemeEnd = 7;
    } else if (text.starts_with("https://")) {
        schemeEnd = 8;
    } else {
        return std::nullopt;
    }
    const size_t slash = text.find('/', schemeEnd);
    const std::string_view host = text.substr(schemeEnd, slash - schemeEnd);
    if (host.empty() || host.find_first_of("?#@ ") != std::string_view::npos) return std::nullopt;
    Endpoint endpoint;
    endpoint.schemeHostPort = std::string(text.substr(0, slash));
    if (slash != std::string_view::npos) {
        // Paths such as "/players" are appended later, so trailing slashes go; a bare "/" becomes
        // the empty prefix.
        std::string_view path = text.substr(slash);
        while (path.ends_with('/')) path.remove_suffix(1);
        endpoint.pathPrefix = std::string(path);
    }
    return endpoint;
}

Push::Push(std::optional<Endpoint> endpoint, std::unique_ptr<Notifier> notifier)
    : endpoint_(std::move(endpoint)), notifier_(std::move(notifier)) {}

Push::~Push() {
    {
        // The flag and the clearing share one lock, so the worker cannot add a reply in between;
        // it checks stop again before storing one.
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        shared_->jobs.clear();
        // Replies hold callbacks into this client: they must never run now.
        shared_->done.clear();
    }
    shared_->wake.notify_all();
}

void Push::Start(std::string_view appId) {
    // Pending blocks a second request; a failure sets None again, which lets a later call retry.
    if (!endpoint_ || registration_ != Registration::None) return;
    if (appId.empty()) return;
    registration_ = Registration::Pending;
    const nlohmann::json request = {{"app_id", appId}, {"device_type", "desktop"}};
    Enqueue("/players", request.dump(),
            [this](const Reply& reply, Log& log) { Registered(reply, log); });
}

void Push::Registered(const Reply& reply, Log& log) {
    std::optional<PushIds> ids;
    if (reply.ok) {
        // With exceptions off, malformed text gives a discarded value, which fails the is_object
        // test.
        const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
        if (body.is_object() && body.contains("id") && body["id"].is_string()) {
            ids = PushIds{body["id"].get<std::string>(), ""};
            if (auto token = body.find("push_token"); token != body.end() && token->is_string())
                ids->pushToken = token->get<std::string>();
        }
    }
    if (!ids) {
        log.Warning(reply.ok ? "Push registration: unreadable reply"
                             : "Push registration failed: " + reply.error);
        registration_ = Registration::None;
        waiting_.clear();
        return;
    }
    ids_ = std::move(*ids);
    // Done is set before the callbacks run, so one that calls IdsAvailable again is answered at
    // once.
    registration_ = Registration::Done;
    auto callbacks = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : callbacks) callback(ids_);
}

// Once registered, the callback runs inside this call. Before Start it is neither kept nor called.
void Push::IdsAvailable(std::function<void(const PushIds&)> callback) {
    if (registration_ == Registration::Done) {
        callback(ids_);
    } else if (registration_ == Registration::Pending) {
        waiting_.push_back(std::move(callback));
    }
}

void Push::PostNotification(nlohmann::json notification) {
    if (!endpoint_) return;
    Enqueue("/notifications", notification.dump(), [](const Reply& reply, Log& log) {
        if (!reply.ok) log.Warning("Push notification not sent: " + reply.error);
    });
}

void Push::ScheduleLocal(std::string message, DateTime dueUtc) {
    local_.push_back({std::move(message), dueUtc});
}

void Push::Poll(DateTime utcNow, Log& log) {
    std::vector<Finished> finished;
    {
        // The swap keeps the lock short: a callback that queues a request takes this same mutex
        // and would deadlock if it were still held.
        std::lock_guard lock(shared_->mutex);
        finished.swap(shared_->done);
    }
    for (Finished& f : finished) f.onReply(f.reply, log);

    std::vector<Local> due;
    std::erase_if(local_, [&](Local& l) {
        if (utcNow < l.dueUtc) return false;
        due.push_back(std::move(l));
        return true;
    });
    for (const Local& l : due) notifier_->Show("Calcora", l.message);
}

// Idle means sent, not handled: the callbacks of finished requests still wait for Poll.
bool Push::WaitIdle(std::chrono::milliseconds wait) {
    std::unique_lock lock(shared_->mutex);
    return shared_->idle.wait_for(lock, wait,
                                  [this] { return shared_->jobs.empty() && !shared_->busy; });
}

// Needs an endpoint, which both callers check first. The first request starts the thread.
void Push::Enqueue(std::string path, std::string body, OnReply onReply) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back({endpoint_->schemeHostPort, endpoint_->pathPrefix + path,
                                 std::move(body), timeout, deadline, std::move(onReply)});
        if (!shared_->started) {
            shared_->started = true;
            std::thread(WorkerLoop, shared_).detach();
        }
    }
    shared_->wake.notify_one();
}

void Push::WorkerLoop(std::shared_ptr<Shared> shared) {
    std::unique_lock lock(shared->mutex);
    while (true) {
        shared->wake.wait(lock, [&] { return shared->stop || !shared->jobs.empty(); });
        if (shared->stop) return;
        Job job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
        // Set before unlocking, as the queue may already be empty while the request is still being
        // sent.
        shared->busy = true;
        lock.unlock();
        Reply reply = Send(job);
        lock.lock();
        shared->busy = false;
        if (shared->stop) return;
        shared->done.push_back({std::move(reply), std::move(job.onReply)});
        shared->idle.notify_all();
    }
}

Push::Reply Push::Send(const Job& job) {
    return SendHttpPost(
        {job.schemeHostPort, job.path, job.body, job.timeout, job.deadline, kMaxReplyBytes});
}

}  // namespace calcora
