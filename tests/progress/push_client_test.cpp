/*
 * Tests push messages from address parsing and local scheduling to desktop display and
 * registration with a service. Scheduled messages and request outcomes surface when Poll is
 * called, so the tests pass in the time and log they want and read the recorded results. Two
 * helpers replace the outside world: a shell script that writes down its arguments, and a local
 * HTTP server with a chosen reply. The last tests put limits on reply size, reply time and the
 * time taken to destroy a Push.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/desktop_notifier.h"
#include "platform/log.h"
#include "platform/push.h"
#include "platform/recording_notifier.h"

namespace calcora {
namespace {

// A usable address is split into scheme, host and port on one side and a path prefix on the other.
// Trailing slashes are dropped, so "/api/v1/" becomes "/api/v1" and a lone "/" becomes empty, and
// a request path starting with a slash can be appended directly. Missing hosts, user names and
// spaces are refused.
TEST(PushEndpoint, OnlyHttpAddressesWithAHost) {
    const struct {
        const char* text;
        bool usable;
        const char* base;
        const char* prefix;
    } cases[] = {
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080", ""},
        {"http://127.0.0.1:8080/", true, "http://127.0.0.1:8080", ""},
        {"https://push.example.org/api/v1/", true, "https://push.example.org", "/api/v1"},
        {"", false, "", ""},
        {"127.0.0.1:8080", false, "", ""},
        {"ftp://files.example.org", false, "", ""},
        {"http://", false, "", ""},
        {"http:///path", false, "", ""},
        {"http://user@host/", false, "", ""},
        {"http://a b/", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto endpoint = Push::ParseEndpoint(c.text);
        ASSERT_EQ(endpoint.has_value(), c.usable);
        if (!endpoint) continue;
        EXPECT_EQ(endpoint->schemeHostPort, c.base);
        EXPECT_EQ(endpoint->pathPrefix, c.prefix);
    }
}

TEST(PushLocal, DueMessagesShowOnceInTheirOrder) {
    auto notifier = std::make_unique<RecordingNotifier>();
    // Taken before the pointer is moved. The object itself stays in place, so the reference is
    // good for as long as push lives.
    RecordingNotifier& shown = *notifier;
    Push push(std::nullopt, std::move(notifier));
    Log log;
    log.SetEchoToStderr(false);
    const DateTime noon = DateTime::FromParts(2026, 3, 1, 12);
    // Scheduled in reverse, 14:00 before 13:00, so showing them in the order they were added would
    // fail.
    push.ScheduleLocal("later", noon.AddHours(2));
    push.ScheduleLocal("sooner", noon.AddHours(1));
    push.Start("app");  // no service: nothing to register with
    bool called = false;
    push.IdsAvailable([&](const PushIds&) { called = true; });
    push.Poll(noon, log);
    EXPECT_TRUE(shown.shown.empty());
    // Polling at exactly 13:00 shows the message due at 13:00: the due time itself counts.
    push.Poll(noon.AddHours(1), log);
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].message, "sooner");
    EXPECT_EQ(shown.shown[0].title, "Calcora");
    push.Poll(noon.AddHours(3), log);
    ASSERT_EQ(shown.shown.size(), 2u);
    EXPECT_EQ(shown.shown[1].message, "later");
    // A later poll adds nothing, so a message is dropped from the schedule once shown.
    push.Poll(noon.AddHours(4), log);
    EXPECT_EQ(shown.shown.size(), 2u);
    EXPECT_FALSE(called);
}

// A stand-in for notify-send that writes each argument it got on a line of its own.
class ArgumentRecorder {
  public:
    ArgumentRecorder() {
        dir_ = std::filesystem::temp_directory_path() /
               ("calcora-notify-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        program_ = dir_ / "notify";
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete before it is made executable and run.
        std::ofstream(program_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                << (dir_ / "args").string() << "\"\n";
        ::chmod(program_.c_str(), 0755);
    }
    ~ArgumentRecorder() { std::filesystem::remove_all(dir_); }
    std::string program() const { return program_.string(); }
    std::filesystem::path dir() const { return dir_; }
    // The arguments, once the program has written them.
    std::string Arguments() const {
        // Looks every 10 ms, up to 500 times, about 5 seconds. A file that is missing or still
        // empty counts as not ready, because the shell creates it before printing into it; after
        // the last try the result is empty.
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(dir_ / "args");
            std::stringstream text;
            text << in.rdbuf();
            if (!text.str().empty()) return text.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }

  private:
    std::filesystem::path dir_;
    std::filesystem::path program_;
};

TEST(DesktopNotifier, TheMessageIsAnArgumentNeverACommand) {
    ArgumentRecorder recorder;
    const std::filesystem::path marker = recorder.dir() / "ran";
    DesktopNotifier notifier(recorder.program());
    // Holds three forms a shell would act on: a semicolon, $( ) and backticks. Any of them would
    // create the marker file.
    const std::string message = "Ready; touch " + marker.string() + " $(touch " + marker.string() +
                                ") `touch " + marker.string() + "`";
    notifier.Show("-t 1", message);
    // The title looks like an option, so "--" has to come before it to end option parsing.
    EXPECT_EQ(recorder.Arguments(), "--app-name=Calcora\n--\n-t 1\n" + message + "\n");
    // Comes after Arguments(), so the program has already run by the time the marker is looked
    // for.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace calcora

namespace calcora {
namespace {

// A push service on this machine that answers as badly as it is told to.
class BadService {
  public:
    explicit BadService(std::function<void(const httplib::Request&, httplib::Response&)> reply) {
        server_.Post("/players", [this, reply](const httplib::Request& q, httplib::Response& r) {
            // Set before the reply runs, so a test can tell that a request has arrived while the
            // answer is still held back.
            reached_ = true;
            reply(q, r);
        });
        // Binding happens here and not on the thread, so the port is known as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~BadService() {
        // Stopping has to come first, since the thread sits in the listen loop and join would
        // otherwise wait on it.
        server_.stop();
        thread_.join();
    }
    Push::Endpoint Endpoint() const { return {"http://127.0.0.1:" + std::to_string(port_), ""}; }
    bool reached() const { return reached_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic because the server writes it while the test thread reads it.
    std::atomic<bool> reached_{false};
};

Log CapturingLog() {
    Log log;
    log.SetEchoToStderr(false);
    log.SetCapture(true);
    return log;
}

// Runs one registration and returns the last log line, or empty text if nothing was logged. The
// deadline must be set before Start, and WaitIdle must come before Poll, which is what hands the
// outcome to the log.
std::string RegistrationOutcome(BadService& service, std::chrono::milliseconds deadline) {
    Log log = CapturingLog();
    Push push(service.Endpoint(), std::make_unique<RecordingNotifier>());
    push.deadline = deadline;
    push.Start("app");
    EXPECT_TRUE(push.WaitIdle(std::chrono::seconds(20)));
    push.Poll(DateTime{}, log);
    return log.captured().empty() ? std::string() : log.captured().back().text;
}

TEST(PushBounds, AReplyTooLargeOrTooSlowFailsTheRequest) {
    BadService huge([](const httplib::Request&, httplib::Response& r) {
        // 1 << 20 is 1,048,576 bytes, sent well within the 10-second deadline, so only the size
        // can fail it.
        r.set_content(std::string(1 << 20, 'x'), "application/json");
    });
    EXPECT_NE(RegistrationOutcome(huge, std::chrono::seconds(10)).find("reply larger than"),
              std::string::npos);

    // One byte every 50 ms: each read is quick, the whole is not.
    BadService slow([](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
            // 60 bytes at 50 ms each take 3 seconds against a deadline of 400 ms. The writable
            // check ends the loop early once the client has gone.
            for (int i = 0; i < 60 && sink.is_writable(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (!sink.write(" ", 1)) return false;
            }
            sink.done();
            return true;
        });
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_NE(RegistrationOutcome(slow, std::chrono::milliseconds(400)).find("no reply within"),
              std::string::npos);
    // Less than the 3 seconds of the full reply, so passing shows the request was cut off, not
    // merely reported late.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(PushBounds, QuittingNeverWaitsOnTheNetwork) {
    BadService stalled([](const httplib::Request&, httplib::Response& r) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        r.set_content("{}", "application/json");
    });
    auto push = std::make_unique<Push>(stalled.Endpoint(), std::make_unique<RecordingNotifier>());
    push->Start("app");
    // Waits up to 200 * 10 ms = 2 seconds for the request to arrive. Destroying Push earlier could
    // miss the case of a request in flight.
    for (int i = 0; i < 200 && !stalled.reached(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(stalled.reached());
    const auto started = std::chrono::steady_clock::now();
    // The reply is held for 2 seconds, so finishing within 200 ms means the destructor did not
    // wait for it.
    push.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
}

}  // namespace
}  // namespace calcora
