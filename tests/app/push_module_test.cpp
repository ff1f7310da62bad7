// The shipped game reaches a push service through the HTTP client it loads on its first request.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/scratch_dir.h"

namespace calcora {
namespace {

// A local server plays the push service and the real game runs as a child process pointed at it
// through settings.json. The handler runs on a server thread, so appId is shared under the mutex.
TEST(PushModule, TheGameRegistersWithTheServiceItIsGiven) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::string appId;
    httplib::Server server;
    server.Post("/api/players", [&](const httplib::Request& request, httplib::Response& response) {
        // With exceptions turned off, a body that is not JSON parses to a discarded value, which
        // is_object() then rejects.
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        std::lock_guard lock(mutex);
        if (body.is_object() && body.contains("app_id")) appId = body["app_id"].get<std::string>();
        arrived.notify_all();
        response.set_content(R"({"id": "player-1"})", "application/json");
    });
    // Bound before the thread starts, because the port number has to go into the settings file.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });

    test_support::ScratchDir dir;
    std::ofstream(dir.path() / "settings.json")
        << R"({"push_endpoint": "http://127.0.0.1:)" << port << R"(/api"})";
    // The headless game runs until the request has arrived (or long enough to say it never did).
    const pid_t game = fork();
    if (game == 0) {
        const std::string program = std::string(CALCORA_BIN_DIR) + "/calcora";
        const std::string dataDir = dir.path().string();
        execl(program.c_str(), program.c_str(), "--headless", "--frames", "100000000", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed; _exit keeps the child from running the test program's own
        // exit handlers.
        _exit(127);
    }
    ASSERT_GT(game, 0);
    {
        std::unique_lock lock(mutex);
        // The predicate also covers a request that arrived before the wait began.
        arrived.wait_for(lock, std::chrono::seconds(30), [&] { return !appId.empty(); });
    }
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    server.stop();
    listener.join();
    // Needs no lock: the listener thread has been joined.
    EXPECT_EQ(appId, "5d2a7c3e-8f41-4b6a-9e0d-1c7b3f9a2e64");
}

}  // namespace
}  // namespace calcora
